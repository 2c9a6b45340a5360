// The scenario driver of the game helper programs.
#include "game/shell/tests/helpers/scenario.h"

#include "game/shell/boxes.h"
#include "game/shell/fatal.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/round/round.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The middle of the start button in the back buffer.
PanelPoint startButtonMiddle()
{
    // Integer halves are used, so a button at x 100 with width 51 gives a middle x of 125.
    FieldRect s = StartButtonRect();
    return {s.x + s.w / 2, s.y + s.h / 2};
}

// A timed step from an "at MS WORDS..." line: at counts milliseconds from loopAt, and done keeps
// runDueSteps from firing it a second time.
struct Step {
    uint32_t at;
    std::vector<std::string> words;
    bool done = false;
};

struct Scenario {
    std::string file;
    std::vector<Step> steps;
    bool menuPicture = false;
    bool recordBoxes = false;
    bool looping = false;       // the main loop has taken its first code
    uint32_t loopAt = 0;        // when
    // Codes seen by the menu and game handlers; the _InCurtain counts are the ones that came while
    // CurtainRunning was set.
    int menuEvents = 0, menuEventsInCurtain = 0;
    int gameEvents = 0, gameEventsInCurtain = 0;
    int deferredRuns = 0;
    int64_t dateBase = 0;   // the real date when the virtual clock was at 0
    std::map<std::string, std::string> values;   // recorded at the menu's build
    vxImage* gamePicture = nullptr;   // kept to the process's end
    // Asked only after every built-in step name has failed to match.
    ScenarioSteps ownSteps = nullptr;
    void (*loadMenu)() = nullptr;
    void (*handleMenuEvent)(int) = nullptr;
    // Each entry keeps the whole line: [0] is "when", [1] the condition, the rest the step to run.
    std::deque<std::vector<std::string>> whens;   // "when" steps not fired yet, in turn
    int whensFired = 0;
    bool whenTimer = false;
    uint32_t lastWhenAt = 0;   // when the last "when" step fired (or was queued first)
};
Scenario g_s;

// Only these names work for "key"; any other name falls through to ownSteps and then to the
// unknown-step message.
const std::map<std::string, int> KeyNames = {
    {"f1", vxvk_f1},   {"f2", vxvk_f2},   {"f3", vxvk_f3},         {"f4", vxvk_f4},         {"f5", vxvk_f5},
    {"f6", vxvk_f6},   {"f7", vxvk_f7},   {"f8", vxvk_f8},         {"f9", vxvk_f9},         {"f10", vxvk_f10},
    {"f11", vxvk_f11}, {"f12", vxvk_f12}, {"left", vxvk_left},     {"right", vxvk_right},   {"up", vxvk_up},
    {"down", vxvk_down}, {"space", vxvk_space}, {"escape", vxvk_escape}, {"return", vxvk_return},
};
const std::map<std::string, int> Signals = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}};
const std::map<std::string, int> Buttons = {{"left", vxbutton_left}, {"right", vxbutton_right},
                                            {"middle", vxbutton_middle}};

// The handle is 0 while there is no main window yet.
void post(int kind, int a = 0, int b = 0, int c = 0)
{
    ScenarioFilePost(MainWindow ? MainWindow->platformWindow.hwnd : 0, kind, a, b, c);
}

// A character as the keyboard gives it: the blank as its key, the others typed.
void typeFocused(unsigned char c)
{
    // A blank goes as a space key down and up; every other byte goes as a char code followed by a
    // keyup of vxvk_other.
    if (c == ' ') {
        ScenarioPostFocused(vxmsg_keydown, vxvk_space);
        ScenarioPostFocused(vxmsg_keyup, vxvk_space);
    } else {
        ScenarioPostFocused(vxmsg_char, c);
        ScenarioPostFocused(vxmsg_keyup, vxvk_other);
    }
}

// A "+N" condition holds N ms after the last fired "when" (or after the first was queued), even
// during a curtain. Any other condition is false while the curtain runs. A plain number must equal
// GamePhase while a game is active, so "when 20 key f1" waits for phase 20.
bool whenHolds(const std::string& condition)
{
    if (condition[0] == '+')
        return vxplat_clock_ms() - g_s.lastWhenAt >= uint32_t(std::atoi(condition.c_str() + 1));
    if (CurtainRunning.load())
        return false;
    if (condition == "menu")
        return MenuRunning.load() && !GameRunning.load();
    if (condition == "dialog") {
        int focus = vxplat_getfocus();
        return MainWindow && focus != 0 && focus != MainWindow->platformWindow.hwnd;
    }
    if (condition.rfind("title=", 0) == 0) {
        int focus = vxplat_getfocus();
        return focus != 0 && vxplat_window_title(focus).rfind(condition.substr(6), 0) == 0;
    }
    return GameActive.load() && GamePhase.load() == std::atoi(condition.c_str());
}

void act(const std::vector<std::string>& w);

// Runs every 10 ms. At most one "when" fires per tick, strictly in queue order, so a later step
// whose condition already holds still waits for the front one.
void runWhens(int)
{
    if (g_s.whens.empty() || !whenHolds(g_s.whens.front()[1]))
        return;
    // "when menu key f10" becomes the step {"key", "f10"}; the copy and the pop come before act,
    // so a step that queues another "when" only appends to the deque.
    std::vector<std::string> step(g_s.whens.front().begin() + 2, g_s.whens.front().end());
    g_s.whens.pop_front();
    // Set before act, so a following "+N" counts from this firing; when_K records the time since
    // loopAt.
    g_s.lastWhenAt = vxplat_clock_ms();
    g_s.values["when_" + std::to_string(++g_s.whensFired)] = std::to_string(g_s.lastWhenAt - g_s.loopAt);
    act(step);
}

// Only the last box's text is kept under "messagebox".
void recordMessageBox(const char* text)
{
    g_s.values["messagebox"] = text;
}

// Stands in as DeferredCallback for "gamestart"; its call count goes out as deferred_runs.
void deferredStandIn()
{
    g_s.deferredRuns++;
}

// The crash step ends the process by writing to address 16; volatile keeps the write from being
// dropped.
void crash()
{
    int* volatile place = reinterpret_cast<int*>(16);
    *place = 1;
}

// Built-in steps are matched first, then ownSteps. Coordinates of "move", "down", "up" and
// "double" go to the window as given, while "tap" adds ScreenOrigin.
void act(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "key" && w.size() > 1 && KeyNames.count(w[1])) {
        post(vxmsg_keydown, KeyNames.at(w[1]));
        post(vxmsg_keyup, KeyNames.at(w[1]));
    } else if (what == "char" && w.size() > 1) {
        // Only the first byte of the word is sent; the unsigned cast keeps bytes above 0x7F
        // positive.
        post(vxmsg_char, (unsigned char)w[1][0]);
    } else if (what == "close") {
        post(vxmsg_close);
    } else if (what == "activate") {
        post(vxmsg_activate, ScenarioNumber(w, 1));
    } else if (what == "move") {
        post(vxmsg_mousemove, ScenarioNumber(w, 1), ScenarioNumber(w, 2));
    } else if ((what == "down" || what == "up" || what == "double") && w.size() > 3 && Buttons.count(w[1])) {
        int kind = what == "down" ? vxmsg_buttondown : what == "up" ? vxmsg_buttonup : vxmsg_buttondouble;
        post(kind, ScenarioNumber(w, 2), ScenarioNumber(w, 3), Buttons.at(w[1]));
    } else if (what == "stopfile") {
        // StopFilePath is held in cp1252 and converted to UTF-8 to name the file.
        std::ofstream(vxplat_cp1252_to_utf8(StopFilePath)) << ".";
    } else if (what == "restart") {
        RestartRequested = true;
    } else if (what == "end") {
        EndRequested = true;
    } else if (what == "gamestart") {
        // The green 1024x768 picture is made on the first "gamestart" and reused later. The step
        // only hides the menu and runs the curtain to that picture at speed 8; no game is started.
        if (!g_s.gamePicture) {
            g_s.gamePicture = new vxImage();
            g_s.gamePicture->load("xs=1024,ys=768,directx,bgcolor=00FF00,nostdout");
        }
        MenuRunning = false;
        DeferredCallback = deferredStandIn;
        CurtainNextPicture = g_s.gamePicture;
        CurtainSpeed = 8;
        CurtainRunning = true;
    } else if (what == "fatal") {
        // The hook goes in first so the fatal error's text ends up in "messagebox".
        SetMessageBoxHook(recordMessageBox);
        FatalError("Testfehler");
    } else if (what == "crash") {
        crash();
    } else if (what == "touch" && w.size() > 1) {
        // The name is the rest of the line joined with blanks, so it may contain spaces.
        std::ofstream(ScenarioWords(w, 1)) << ".";
    } else if (what == "waitfile" && w.size() > 1) {
        std::string file = ScenarioWords(w, 1);
        // It waits at most 6000 × 20 ms = 120 s and then goes on whether or not the file exists,
        // blocking its caller meanwhile.
        for (int i = 0; i < 6000 && !std::filesystem::exists(file); i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (what == "datejump" && w.size() > 1 && vxplat_is_headless()) {
        // The base moves by N seconds and the date is set at once; runDueSteps then keeps adding
        // elapsed clock seconds to the new base.
        g_s.dateBase += std::atoll(w[1].c_str());
        vxdate_setnow(g_s.dateBase + int64_t(vxplat_clock_ms() / 1000));
    } else if (what == "signal" && w.size() > 1 && Signals.count(w[1])) {
        kill(getpid(), Signals.at(w[1]));
    } else if (what == "ftype" && w.size() > 1) {
        // "ftype ab c" types "ab c", with the blank sent as the space key.
        for (unsigned char c : ScenarioWords(w, 1))
            typeFocused(c);
    } else if (what == "fkey" && w.size() > 1) {
        if (w[1] == "selectall") {
            // vxkey_selectall is not a blank, so it goes out as a char code.
            typeFocused(vxkey_selectall);
        } else {
            // Any name other than escape or tab gives return.
            int key = w[1] == "escape" ? vxvk_escape : w[1] == "tab" ? vxvk_tab : vxvk_return;
            ScenarioPostFocused(vxmsg_keydown, key);
            ScenarioPostFocused(vxmsg_keyup, key);
        }
    } else if (what == "tap" && w.size() > 2 && w[1].find_first_not_of("-0123456789") == std::string::npos) {
        ScenarioTap(ScenarioNumber(w, 1), ScenarioNumber(w, 2));
    } else if (what == "tapstart") {
        PanelPoint m = startButtonMiddle();
        ScenarioTap(m.x, m.y);
    } else if (what == "pressstart" || what == "releasestart") {
        ScenarioPostStart(what == "pressstart" ? vxmsg_buttondown : vxmsg_buttonup);
    } else if (what == "when" && w.size() > 2) {
        // The first "when" starts the timer and the clock for "+N". If the timer cannot be set,
        // the next "when" tries again.
        if (!g_s.whenTimer) {
            g_s.whenTimer = vxplat_wtimer_set(10, runWhens) != 0;
            g_s.lastWhenAt = vxplat_clock_ms();
        }
        g_s.whens.push_back(w);
    } else if (!g_s.ownSteps || !g_s.ownSteps(w)) {
        std::fprintf(stderr, "scenario: unknown step %s\n", what.c_str());
    }
}

} // namespace

// Empty words are skipped because act reads words[0].
void ScenarioAct(const std::vector<std::string>& words)
{
    if (!words.empty())
        act(words);
}

namespace {

// With dateBase still 0 (no "date" line), it is set so that clock 0 maps to the real time now:
// real 1000000 s with 5 s elapsed gives base 999995.
void runDueSteps(int)
{
    // On the virtual clock the date moves with it, as it would in a real game: what the
    // game seeds from the date (the next falling letter, a word group) changes.
    if (vxplat_is_headless()) {
        int64_t elapsed = int64_t(vxplat_clock_ms() / 1000);
        if (g_s.dateBase == 0)
            g_s.dateBase = int64_t(time(nullptr)) - elapsed;
        vxdate_setnow(g_s.dateBase + elapsed);
    }
    // At-steps wait for the first menu code to set loopAt. Every step that is due fires in the
    // same tick, in file order.
    if (!g_s.looping)
        return;
    uint32_t now = vxplat_clock_ms() - g_s.loopAt;
    for (Step& s : g_s.steps) {
        if (!s.done && s.at <= now) {
            s.done = true;
            act(s.words);
        }
    }
}

// The window as the menu's build finds it: "Laden..." in red on colour 1.
void recordLoadingScreen()
{
    // Pixels count as red when the red channel is above 0x80 and green and blue are below 0x40.
    // With none found on a 1024x768 screen, loading_box reads "1024 768 -1024 -768".
    int hwnd = MainWindow->platformWindow.hwnd;
    int w = 0, h = 0;
    vxplat_screen_size(hwnd, &w, &h);
    std::vector<uint32_t> screen(size_t(w) * size_t(h));
    vxplat_screen_read(hwnd, 0, 0, w, h, screen.data(), w);
    int red = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t p = screen[size_t(y) * size_t(w) + size_t(x)];
            if ((p >> 16 & 0xFF) > 0x80 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40) {
                red++;
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    g_s.values["loading_red"] = std::to_string(red);
    g_s.values["loading_box"] = std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1 - x0 + 1) +
                                " " + std::to_string(y1 - y0 + 1);
    // Counts the 200x25 presents to this window; loading_present_at keeps the position of the last
    // one.
    if (vxplat_is_headless()) {
        int n = 0;
        for (const vxheadless_present& p : vxheadless_presents())
            if (p.win == hwnd && p.w == 200 && p.h == 25)
                n++, g_s.values["loading_present_at"] = std::to_string(p.x) + " " + std::to_string(p.y);
        g_s.values["loading_present"] = std::to_string(n);
    }
}

// Replaces the menu's load. The real load runs first, then the screen is measured; the blue menu
// picture, the box hook, MenuRunning and the step timer follow.
void loadMenuStandIn()
{
    if (g_s.loadMenu)
        g_s.loadMenu();
    g_s.values["loadmenu_ms"] = std::to_string(vxplat_clock_ms());
    recordLoadingScreen();
    if (g_s.menuPicture && MenuPicture.load("xs=1024,ys=768,directx,bgcolor=0000FF,nostdout")) {
        ScreenPicture = &MenuPicture;
        PauseDrawing = false;
    }
    if (g_s.recordBoxes)
        SetMessageBoxHook(recordMessageBox);
    MenuRunning = true;
    vxplat_wtimer_set(10, runDueSteps);
}

// The first menu code marks the start of the main loop, the zero for at-steps and "when" times.
void menuEventStandIn(int code)
{
    if (!g_s.looping) {
        g_s.looping = true;
        g_s.loopAt = vxplat_clock_ms();
    }
    g_s.menuEvents++;
    if (CurtainRunning.load())
        g_s.menuEventsInCurtain++;
    if (g_s.handleMenuEvent)
        g_s.handleMenuEvent(code);
}

void gameEventStandIn(int)
{
    g_s.gameEvents++;
    if (CurtainRunning.load())
        g_s.gameEventsInCurtain++;
}

// The counters go out together with every value recorded by name.
void writeReport()
{
    std::ostringstream r;
    r << "menu_events " << g_s.menuEvents << "\n";
    r << "menu_events_in_curtain " << g_s.menuEventsInCurtain << "\n";
    r << "game_events " << g_s.gameEvents << "\n";
    r << "game_events_in_curtain " << g_s.gameEventsInCurtain << "\n";
    r << "deferred_runs " << g_s.deferredRuns << "\n";
    ScenarioFileReport(g_s.file, g_s.values, r.str());
}

// A program-folder line is checked before the other words. The headless-only words are ignored
// under a real display, and "at MS WORDS..." queues a timed step.
void readScenario()
{
    for (const ScenarioLine& line : ScenarioFileLines("GAME_SCENARIO", &g_s.file)) {
        const std::vector<std::string>& words = line.words;
        if (std::string dir = ScenarioProgramDir(line); !dir.empty())
            FixProgramDirForTests(vxplat_utf8_to_cp1252(dir.c_str()).c_str());
        else if (words[0] == "display" && words.size() > 2 && vxplat_is_headless()) {
            vxplat_display d;
            d.width = ScenarioNumber(words, 1);
            d.height = ScenarioNumber(words, 2);
            // "display 1024 768" gives a work area of 1024x738.
            d.work = vxplat_rect{0, 0, d.width, d.height - 30};
            vxheadless_set_display(d);
        } else if (words[0] == "nobeam" && vxplat_is_headless()) {
            vxheadless_set_beam_readable(false);
        } else if (words[0] == "startfails" && vxplat_is_headless()) {
            vxheadless_set_start_result(false);
        } else if (words[0] == "computer" && words.size() > 1 && vxplat_is_headless()) {
            vxheadless_set_computername(words[1].c_str());
        } else if (words[0] == "date" && words.size() > 1) {
            g_s.dateBase = std::atoll(words[1].c_str());
        } else if (words[0] == "recordboxes") {
            g_s.recordBoxes = true;
        } else if (words[0] == "menu")
            g_s.menuPicture = true;
        else if (words[0] == "at" && words.size() > 2)
            g_s.steps.push_back(Step{uint32_t(std::atoi(words[1].c_str())),
                                     std::vector<std::string>(words.begin() + 2, words.end())});
    }
}

} // namespace

void SetScenarioMenu(void (*loadMenu)(), void (*handleMenuEvent)(int code))
{
    g_s.loadMenu = loadMenu;
    g_s.handleMenuEvent = handleMenuEvent;
}

void SetScenarioSteps(ScenarioSteps steps)
{
    g_s.ownSteps = steps;
}

void ScenarioPost(int kind, int a, int b, int c)
{
    post(kind, a, b, c);
}

void ScenarioReport(const std::string& name, const std::string& value)
{
    g_s.values[name] = value;
}

// The scenario is read before RunGame, so the program folder and display are set first; vxatexit
// also writes the report when the process ends on an exit path.
void RunScenario(const GameEdition& edition, const EditionRules* rules)
{
    readScenario();
    vxatexit(writeReport);
    SetMenuEntries(loadMenuStandIn, menuEventStandIn);
    SetGameEventHandler(gameEventStandIn);
    if (rules)
        SetEditionRules(*rules);
    RunGame(edition);
    writeReport();
}

// Picture to window coordinates: with ScreenOrigin (32, 0), (10, 20) becomes (42, 20). A mouse
// move comes before the button code.
void ScenarioPostButton(int kind, int x, int y)
{
    int wx = x + ScreenOrigin.x.load(), wy = y + ScreenOrigin.y.load();
    ScenarioPost(vxmsg_mousemove, wx, wy, vxbutton_left);
    ScenarioPost(kind, wx, wy, vxbutton_left);
}

// Down and up go out at once, with no preceding move.
void ScenarioTap(int x, int y)
{
    int wx = x + ScreenOrigin.x.load(), wy = y + ScreenOrigin.y.load();
    post(vxmsg_buttondown, wx, wy, vxbutton_left);
    post(vxmsg_buttonup, wx, wy, vxbutton_left);
}

void ScenarioPostStart(int kind)
{
    PanelPoint m = startButtonMiddle();
    ScenarioPostButton(kind, m.x, m.y);
}

void ScenarioPostFocused(int kind, int a)
{
    ScenarioFilePost(vxplat_getfocus(), kind, a);
}

void ScenarioPostKey(int key)
{
    ScenarioPost(vxmsg_keydown, key);
    ScenarioPost(vxmsg_keyup, key);
}

// {"touch", "a", "b"} with i 1 gives "a b"; an i at or past the end gives "".
std::string ScenarioWords(const std::vector<std::string>& words, size_t i)
{
    std::string text;
    for (size_t at = i; at < words.size(); at++)
        text += (at > i ? " " : "") + words[at];
    return text;
}

// MenuBusy stays set across the timer waits and the start. The player is locked before startGame
// and unlocked only if it fails, and MenuRunning is cleared only on success.
bool ScenarioStartGame(const char* player, const char* folder, const char* levelSet)
{
    std::snprintf(PlayerName, sizeof PlayerName, "%s", player);
    std::snprintf(PlayerDir, sizeof PlayerDir, "%s", folder);
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "%s", levelSet);
    std::snprintf(WordSetName, sizeof WordSetName, "%s", "Standard");
    std::snprintf(LevelSetName, sizeof LevelSetName, "%s", "Standard");
    MenuBusy = true;
    WaitTimerTicks();
    WaitTimerTicks();
    LoadGraphicsOnStart = true;
    LockPlayer(PlayerDir);
    bool started = CurrentEditionRules().startGame(false);
    if (started)
        MenuRunning = false;
    else
        UnlockPlayer(PlayerDir);
    MenuBusy = false;
    return started;
}

void ScenarioReportState(const std::string& label)
{
    auto put = [&](const char* name, long value) { ScenarioReport(label + "_" + name, std::to_string(value)); };
    put("phase", GamePhase);
    put("level", Level);
    put("difficulty", Difficulty);
    put("game", GameRunning);
    put("active", GameActive);
    put("menu", MenuRunning);
}

// After ChdirDataDir the folder is relative to the data folder; without words[2] it is the player
// folder followed by "/". Words 3 and 4 set Level and Difficulty.
std::string ScenarioPlayer(const std::vector<std::string>& words)
{
    std::string players = CurrentEdition().playerFolder;
    std::string folder = players + "/" + (words.size() > 2 ? words[2] : "");
    ChdirDataDir();
    vxdir_create(players.c_str());
    vxdir_create(folder.c_str());
    Level = ScenarioNumber(words, 3);
    Difficulty = ScenarioNumber(words, 4);
    return folder;
}

bool ScenarioWaitsForStart()
{
    return GameActive.load() && GamePhase.load() == PhaseWaitForStart && !CurtainRunning.load();
}

uint32_t ScenarioPressStart()
{
    ScenarioPostStart(vxmsg_buttondown);
    return vxplat_clock_ms();
}

// Returns false until the button has been held 150 ms, so the caller tries again on a later tick.
bool ScenarioReleaseStart(uint32_t pressedAt)
{
    if (vxplat_clock_ms() - pressedAt < 150)
        return false;
    ScenarioPostStart(vxmsg_buttonup);
    return true;
}

// F10 goes out only once the menu runs with no curtain.
bool ScenarioQuitInMenu()
{
    if (!MenuRunning.load() || CurtainRunning.load())
        return false;
    ScenarioPostKey(vxvk_f10);
    return true;
}

// exchange keeps the earlier pause state, so the caller's own pause survives the read.
void ScenarioWhilePaused(const std::function<void()>& read)
{
    bool paused = PauseDrawing.exchange(true);
    WaitTimerTicks();
    read();
    PauseDrawing = paused;
}

void ScenarioReportWatched(const std::string& file)
{
    ScenarioReport("watched_phase", std::to_string(GamePhase.load()));
    ScenarioReport("watched_word", CurrentWord);
    ScenarioReport("watched_saved", BackBuffer.save("%s", file.c_str()) ? "1" : "0");
}
