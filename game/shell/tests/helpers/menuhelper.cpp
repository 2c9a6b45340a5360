// The game with the real main menu under a scenario, for the menu's whole-program
// tests. The game's start is a stand-in that records what it got. Its own steps:
//   ftype TEXT            characters typed into the window that has the focus (a dialog)
//   fkey NAME             a key (return, escape) pressed there
//   wheel up|down         a step of the mouse wheel over the main window
//   endgame               the game ends: the player's lock removed, back to the menu
//   failstart             the next game starts fail
//   lockother MINUTES     another computer's lock of the selected player, MINUTES old
//   state LABEL           LABEL_rows, _first, _last, _selected, _menu, _lock (of the
//                         selected player), _boxes into the report
// The report also gets "started NAME|DIR|LOCKLINES" per game start and "boxN TEXT"
// per message box.
#include "game/shell/boxes.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/menu/menu.h"
#include "game/shell/menu/menureturn.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

int g_boxes = 0;
int g_starts = 0;
bool g_failStart = false;

void postFocused(int kind, int a)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = vxplat_getfocus();
    m.a = a;
    m.time = vxplat_clock_ms();
    vxplat_post(m);
}

void recordBox(const char* text)
{
    ScenarioReport("box" + std::to_string(++g_boxes), text);
}

std::string lockFile()
{
    return std::string(DataDir) + "/" + GetSelectedPlayerDir() + "/lock";
}

bool startGameStandIn(bool)
{
    std::string lock;
    vxfile_readall((std::string(DataDir) + "/" + PlayerDir + "/lock").c_str(), lock);
    int lines = 0;
    for (char c : lock)
        lines += c == '\n';
    ScenarioReport("started" + std::to_string(++g_starts),
                   std::string(PlayerName) + "|" + PlayerDir + "|" + std::to_string(lines));
    if (g_failStart) {
        g_failStart = false;
        return false;
    }
    GameRunning = true;
    return true;
}

void state(const std::string& label)
{
    auto put = [&](const char* name, const std::string& value) { ScenarioReport(label + "_" + name, value); };
    MenuTimerPause pause = StopMenuTimerWork();   // the timer thread moves the selection
    int32_t n = PlayerCount;
    put("rows", std::to_string(n));
    put("first", n > 0 ? PlayerTable[0].name : "");
    put("last", n > 0 ? PlayerTable[n - 1].name : "");
    put("selected", GetSelectedPlayerName() + "|" + GetSelectedPlayerDir());
    put("menu", MenuRunning.load() ? "1" : "0");
    put("lock", n > 0 && vxfile_exists(lockFile().c_str()) ? "1" : "0");
    put("boxes", std::to_string(g_boxes));
    ResumeMenuTimerWork(pause);
}

void lockOther(int minutes)
{
    int64_t now = vxdate_now();
    vxdate_setnow(now - minutes * 60);
    char text[100];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\nother-pc\n", vxgetday(), vxgetmonth(),
                  vxgetyear(), vxgethour(), vxgetminute(), vxgetsecond());
    vxdate_setnow(0);
    vxfile_writetext(text, lockFile().c_str());
}

bool steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "ftype" && w.size() > 1) {
        for (unsigned char c : w[1])
            postFocused(vxmsg_char, c);
    } else if (what == "fkey" && w.size() > 1) {
        int key = w[1] == "escape" ? vxvk_escape : vxvk_return;
        postFocused(vxmsg_keydown, key);
        postFocused(vxmsg_keyup, key);
    } else if (what == "wheel" && w.size() > 1) {
        ScenarioPost(vxmsg_wheel, 100, 100, w[1] == "up" ? 120 : -120);
    } else if (what == "endgame") {
        GameRunning = false;
        UnlockPlayer(PlayerDir);
        PrepareReturnToMenu();
    } else if (what == "failstart") {
        g_failStart = true;
    } else if (what == "lockother" && w.size() > 1) {
        lockOther(std::atoi(w[1].c_str()));
    } else if (what == "state" && w.size() > 1) {
        state(w[1]);
    } else {
        return false;
    }
    return true;
}

void loadMenu()
{
    LoadMenu();
    SetMessageBoxHook(recordBox);
}

void MenuHelperMain()
{
    EditionRules rules{};
    rules.startGame = startGameStandIn;
    SetScenarioSteps(steps);
    SetScenarioMenu(loadMenu, HandleMenuEvent);
    SetMenuFrameFunctions(MenuTick, DrawMenu, StepAvatarEffect);
    RunScenario(EditionD1, &rules);
}

} // namespace

VXPROGRAM_MAIN(MenuHelperMain);
