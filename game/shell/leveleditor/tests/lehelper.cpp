// The game with the real menu and options dialog under a scenario, for the level
// editor's whole-program test. The game's start is a stand-in that records what it got.
// Its own steps:
//   menupress NAME | menurelease NAME   the pointer pressed / released over the menu's
//                         button (optionen, start, ...)
//   otab N                the options' tab bar set to N, as by a click
//   osub N                the level editor's sub-tab bar set to N
//   olist NAME LINE       the list's line LINE chosen
//   opress NAME           the button NAME pressed
//   ofocus NAME           the keyboard focus to the page's element NAME
//   endgame               the game ends: the player's lock removed, back to the menu
//   failstart             the next game's start fails
//   lockother             another computer's lock of the level editor, written now
//   signalinsave NAME     the signal (TERM, HUP, INT) sent again during the editor's next
//                         save of a file, once it is written and before its rename: a
//                         second end signal while the first one's end saves
//   infobar LABEL         LABEL_infobar: a sum of the menu picture's info bar
//   ostate LABEL          into the report: LABEL_tab (options tab, -1 while the dialog
//                         is closed), _sub (the editor's sub-tab), _set (the chosen
//                         set's folder|name), _tabLE (the sub-tab bar is on the page),
//                         _locked (another computer's lock found), _variants
//                         (lbVariante's lines), _export (btSave's caption), _boxes
// The report also gets "startedN NAME|DIR|SET|LEVEL|DIFFICULTY|SETNAME" for the Nth
// game start, "openings N" (the options dialog's openings so far) and "boxN TEXT" per
// message box.
#include "game/shell/boxes.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/menu/menu.h"
#include "game/shell/menu/menureturn.h"
#include "game/shell/options/options.h"
#include "game/shell/players/playerlock.h"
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
#include "vexa/core/platform/window.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/listbox.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

int g_boxes = 0;
int g_openings = 0;
int g_starts = 0;
bool g_failStart = false;
bool g_dialogOpen = false;

const std::map<std::string, int> MenuButtonNames = {
    {"ende", ButtonEnd}, {"optionen", ButtonOptions}, {"start", ButtonStart}, {"neu", ButtonNewPlayer}};

void recordBox(const char* text)
{
    ScenarioReport("box" + std::to_string(++g_boxes), text);
}

bool startGameStandIn(bool)
{
    ScenarioReport("started" + std::to_string(++g_starts),
                   std::string(PlayerName) + "|" + PlayerDir + "|" + spielerstufenvz + "|" +
                       std::to_string(Level.load()) + "|" + std::to_string(Difficulty.load()) + "|" + LevelSetName);
    if (g_failStart) {
        g_failStart = false;
        return false;
    }
    GameRunning = true;
    return true;
}

void runOptions()
{
    ScenarioReport("openings", std::to_string(++g_openings));
    g_dialogOpen = true;
    RunOptionsDialog();
    g_dialogOpen = false;
}

// The menu button's centre in the window (the picture unscaled at ScreenOrigin).
void menuPointer(const std::string& name, int kind)
{
    auto it = MenuButtonNames.find(name);
    if (it == MenuButtonNames.end() || it->second >= MenuButtonCount.load())
        return;
    const MenuButton& b = MenuButtons[it->second];
    int x = ScreenOrigin.x.load() + b.x + b.xs / 2, y = ScreenOrigin.y.load() + b.y + b.ys / 2;
    ScenarioPost(vxmsg_mousemove, x, y);
    ScenarioPost(kind, x, y, vxbutton_left);
}

std::string listLines(const char* name)
{
    auto* list = static_cast<vxListBox*>(GamePage->element(name));
    std::string lines;
    for (int i = 0; list && i < list->count; i++)
        lines += (i ? "|" : "") + list->lines[size_t(i)];
    return lines;
}

void optionsState(const std::string& label)
{
    auto put = [&](const char* name, const std::string& value) { ScenarioReport(label + "_" + name, value); };
    bool shown = g_dialogOpen && GamePage && GamePage->built;
    put("tab", shown ? std::to_string(OptionsTab.load()) : "-1");
    put("sub", std::to_string(LeSubTab));
    int set = LeChosenSet;
    const char* name = set >= 0 && set < LevelSets.count ? LevelSets.rows[set].name : "";
    put("set", std::string(LeChosenFolder()) + "|" + name);
    put("tabLE", shown && GamePage->element("tabLE") ? "1" : "0");
    put("locked", LeLockedElsewhere ? "1" : "0");
    put("variants", shown ? listLines("lbVariante") : "");
    auto* save = shown ? static_cast<vxButton*>(GamePage->element("btSave")) : nullptr;
    put("export", save ? save->label : "");
    put("boxes", std::to_string(g_boxes));
}

void lockOther()
{
    char text[100];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\nother-pc\n", vxgetday(), vxgetmonth(), vxgetyear(),
                  vxgethour(), vxgetminute(), vxgetsecond());
    vxfile_writetext(text, (std::string(DataDir) + "/le-d_lock").c_str());
}

// The element's main code posted, as a click or a change of its value gives it.
void postElement(const char* name, int codeIndex = 0)
{
    if (auto* head = static_cast<vxElementHeader*>(GamePage->element(name)))
        vxevent_post(head->codes[codeIndex]);
}

// A sum of the menu picture's info bar (930 x 50 at 45, 690): equal sums, equal bars.
std::string infoBarSum()
{
    uint64_t sum = 1469598103934665603ull;
    for (int y = 690; y < 740; y++)
        for (int x = 45; x < 975; x++)
            sum = (sum ^ uint32_t(MenuPicture.getPixel(x, y) & 0xFFFFFF)) * 1099511628211ull;
    return std::to_string(sum);
}

bool steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    bool page = g_dialogOpen && GamePage && GamePage->built;
    if ((what == "menupress" || what == "menurelease") && w.size() > 1) {
        menuPointer(w[1], what == "menupress" ? vxmsg_buttondown : vxmsg_buttonup);
    } else if ((what == "otab" || what == "osub") && w.size() > 1 && page) {
        const char* bar = what == "otab" ? "tab" : "tabLE";
        GamePage->setValue(bar, std::atoi(w[1].c_str()));
        postElement(bar);
    } else if (what == "olist" && w.size() > 2 && page) {
        GamePage->setValue(w[1].c_str(), std::atoi(w[2].c_str()));
        postElement(w[1].c_str(), 14);
    } else if (what == "opress" && w.size() > 1 && page) {
        postElement(w[1].c_str());
    } else if (what == "ofocus" && w.size() > 1 && page) {
        GamePage->setFocus(w[1].c_str());
    } else if (what == "endgame") {
        GameRunning = false;
        UnlockPlayer(PlayerDir);
        PrepareReturnToMenu();
    } else if (what == "failstart") {
        g_failStart = true;
    } else if (what == "lockother") {
        lockOther();
    } else if (what == "signalinsave" && w.size() > 1) {
        static int signal = 0;
        signal = w[1] == "HUP" ? SIGHUP : w[1] == "INT" ? SIGINT : SIGTERM;
        SetLeSaveTestHook([] { raise(signal); });
    } else if (what == "ostate" && w.size() > 1) {
        optionsState(w[1]);
    } else if (what == "infobar" && w.size() > 1) {
        ScenarioReport(w[1] + "_infobar", infoBarSum());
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

void LeHelperMain()
{
    EditionRules rules{};
    rules.startGame = startGameStandIn;
    SetScenarioSteps(steps);
    SetScenarioMenu(loadMenu, HandleMenuEvent);
    SetMenuFrameFunctions(MenuTick, DrawMenu, StepAvatarEffect);
    SetOptionsDialog(runOptions);
    RunScenario(EditionD1, &rules);
}

} // namespace

VXPROGRAM_MAIN(LeHelperMain);
