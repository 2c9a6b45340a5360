// The game with the real main menu under a scenario, for the menu's whole-program
// tests. The game's start is a stand-in that records what it got. Its own steps:
//   wheel up|down         a step of the mouse wheel over the main window
//   endgame               the game ends: the player's lock removed, back to the menu
//   failstart             the next game starts fail
//   loadstart             the next game starts load the player's level table and word
//                         file as a game's start does; a failed load fails the start
//   damagetable SET       the data folder's SET/levels01.dbf (the folder made when missing)
//                         written with bytes that are no table
//   lockother MINUTES     another computer's lock of the selected player, MINUTES old
//   state LABEL           LABEL_rows, _first, _last, _selected, _menu, _lock (of the
//                         selected player), _boxes into the report
//   raise                 the game's player passes a level (RaiseLevel)
//   refresh               the game's refresh of the player's lock (once a minute)
//   signalincopy N NAME   the signal (TERM, HUP, INT) sent to the program itself after
//                         the N-th file of the next copy to the stick, as a logout sends it
//   level LABEL           LABEL_level: Level/Difficulty held in memory
//   tap PLACE             the left button pressed and released at once (a touchpad's
//                         tap), with no move before, in the middle of PLACE: a menu
//                         button (end, homepage, options, new, start, delete) or "row N"
//                         of the player list
//   down PLACE, up PLACE  the press and the release of a hand's click there
// The options dialog is the real one; steps on its page:
//   otab N                the tab bar set to N, as by a click
//   olist NAME LINE       the list's line LINE chosen
//   opress NAME           the button (or link) NAME pressed
//   oclose                Escape in the dialog
//   ostate LABEL          LABEL_tab, _sound1 (SoundSet of role 1), _sounds (sounds played:
//                         slot:bytes ...), _has_about (the about page's link and close
//                         button are on the page), _stick (the stick's mount point),
//                         _ejects, _boxes, _restart into the report
// The report also gets "started NAME|DIR|LOCKLINES" per game start and "boxN TEXT"
// per message box.
#include "game/shell/boxes.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/menu/menu.h"
#include "game/shell/menu/menureturn.h"
#include "game/shell/options/options.h"
#include "game/shell/options/usbstick.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/players/players.h"
#include "game/shell/round/round.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/volumes.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/widgets/tabbar.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

namespace {

int g_boxes = 0;
int g_starts = 0;
bool g_failStart = false;
bool g_loadStart = false;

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
    static int32_t picks[WordTableSize];
    if (g_loadStart) {
        g_loadStart = false;
        if (!LoadLevelTableAndWords([](vxXBase&, int) {}, picks))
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

void optionsState(const std::string& label)
{
    auto put = [&](const char* name, const std::string& value) { ScenarioReport(label + "_" + name, value); };
    put("tab", std::to_string(OptionsTab.load()));
    put("sound1", std::to_string(SoundSet[0].load()));
    std::string sounds;
    for (const vxheadless_sound& s : vxheadless_sounds())
        sounds += std::to_string(s.tag) + ":" + std::to_string(s.length) + " ";
    put("sounds", sounds);
    put("has_about", GamePage->element("liWWW") && GamePage->element("btClose") && !GamePage->element("lbTon1") ? "1" : "0");
    put("stick", UsbStickPath);
    std::string ejects;
    for (const std::string& e : vxheadless_ejects())
        ejects += e + " ";
    put("ejects", ejects);
    put("boxes", std::to_string(g_boxes));
    put("restart", RestartRequested.load() ? "1" : "0");
}

bool optionsSteps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "otab" && w.size() > 1) {
        GamePage->setValue("tab", std::atoi(w[1].c_str()));
        if (auto* tab = static_cast<vxTabBar*>(GamePage->element("tab")))
            vxevent_post(tab->head.codes[0]);
    } else if (what == "olist" && w.size() > 2) {
        GamePage->setValue(w[1].c_str(), std::atoi(w[2].c_str()));
        if (auto* list = static_cast<vxListBox*>(GamePage->element(w[1].c_str())))
            vxevent_post(list->head.codes[14]);
    } else if (what == "opress" && w.size() > 1) {
        if (auto* button = static_cast<vxButton*>(GamePage->element(w[1].c_str())))
            vxevent_post(button->head.codes[0]);
    } else if (what == "oclose") {
        vxevent_post(vxkey_escape);
    } else if (what == "ostate" && w.size() > 1) {
        optionsState(w[1]);
    } else {
        return false;
    }
    return true;
}

// The middle of a place of the menu; false when there is no such place.
bool placeOf(const std::vector<std::string>& w, int* x, int* y)
{
    static const char* const names[] = {"end", "homepage", "options", "new", "start", "delete"};
    if (w.size() > 2 && w[1] == "row") {
        int32_t rowHeight = ListH / PlayerListRows;
        *x = ListX + ListW / 2;
        *y = ListY + 4 + std::atoi(w[2].c_str()) * rowHeight + rowHeight / 2;
        return true;
    }
    for (int i = 0; i < int(std::size(names)) && w.size() > 1; i++)
        if (w[1] == names[i] && i < MenuButtonCount.load()) {
            const MenuButton& b = MenuButtons[i];
            *x = b.x + b.xs / 2;
            *y = b.y + b.ys / 2;
            return true;
        }
    return false;
}

bool steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    int x = 0, y = 0;
    if ((what == "tap" || what == "down" || what == "up") && placeOf(w, &x, &y)) {
        x += ScreenOrigin.x.load();   // in the window
        y += ScreenOrigin.y.load();
        if (what != "up")
            ScenarioPost(vxmsg_buttondown, x, y, vxbutton_left);
        if (what != "down")
            ScenarioPost(vxmsg_buttonup, x, y, vxbutton_left);
        return true;
    }
    if (what == "wheel" && w.size() > 1) {
        ScenarioPost(vxmsg_wheel, 100, 100, w[1] == "up" ? 120 : -120);
    } else if (what == "endgame") {
        GameRunning = false;
        UnlockPlayer(PlayerDir);
        PrepareReturnToMenu();
    } else if (what == "failstart") {
        g_failStart = true;
    } else if (what == "loadstart") {
        g_loadStart = true;
    } else if (what == "damagetable" && w.size() > 1) {
        vxdir_create((std::string(DataDir) + "/" + w[1]).c_str());
        vxfile_writetext("keine Tabelle", (std::string(DataDir) + "/" + w[1] + "/levels01.dbf").c_str());
    } else if (what == "lockother" && w.size() > 1) {
        lockOther(std::atoi(w[1].c_str()));
    } else if (what == "state" && w.size() > 1) {
        state(w[1]);
    } else if (what == "raise") {
        RaiseLevel();
    } else if (what == "refresh") {
        RefreshPlayerLock();
    } else if (what == "signalincopy" && w.size() > 2) {
        static int after = 0, signal = 0;
        after = std::atoi(w[1].c_str());
        signal = w[2] == "HUP" ? SIGHUP : w[2] == "INT" ? SIGINT : SIGTERM;
        SetUsbCopyTestHook([](int files) {
            if (files == after)
                raise(signal);
        });
    } else if (what == "level" && w.size() > 1) {
        ScenarioReport(w[1] + "_level", std::to_string(Level.load()) + "/" + std::to_string(Difficulty.load()));
    } else {
        return optionsSteps(w);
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
    SetOptionsDialog(RunOptionsDialog);
    RunScenario(EditionD1, &rules);
}

} // namespace

VXPROGRAM_MAIN(MenuHelperMain);
