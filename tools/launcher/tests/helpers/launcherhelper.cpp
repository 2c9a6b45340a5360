// The launcher under a scenario, for tests that run it in its own process
// (tools/launcher/tests/support/launcher_run.h starts it and reads what it leaves).
//
// The scenario file, named by the environment variable LAUNCHER_SCENARIO, holds one line
// per instruction:
//   programdir FOLDER     the program folder (a fixture folder; the rest of the line,
//                         blanks and all); without it the
//                         program's own folder
//   keepboxes             the message boxes stay open (noted, not answered)
//   at N MS WHAT ...      WHAT happens MS milliseconds after the window's N-th opening:
//     move X Y            the pointer moved to (X, Y) of the window
//     press X Y           the left button pressed and released at (X, Y)
//     down X Y, up X Y    the left button pressed, released at (X, Y), with no move
//     key escape|f10      a key pressed and released
//     stopfile            "." written to "stop" in the tools' data folder
//     stopnote [NAME]     the stop tool's note to the launchers written there (by the
//                         computer NAME)
//     mark NAME           the report gets "area_NAME" with the current area
//     save NAME           the window's screen saved as NAME.ppm beside the scenario file
//                         (headless only)
//     flag NAME           an empty file NAME beside the scenario file (a sign to a test
//                         that watches from outside)
//
// The report, LAUNCHER_SCENARIO + ".report", written when the program ends, holds
// "name value" lines:
//   opens N               times the window opened
//   window X Y W H        its client rectangle at the first opening
//   styles S              its platform styles then
//   end_ms T              the clock at the end, from the first opening on
//   stopfile_ms T         when the stop file was written, from the first opening on
//   stopnote_ms T         when the stop note was written, from the first opening on
//   message TEXT          the texts of the message boxes shown, '|' for each line end and
//                         between texts (each box is answered at once unless kept)
//   area_NAME N           see "mark"
//   start KIND ARG...     each start of the headless record, arguments tab-separated
//   closed_ms T, closed_wakeups N   the time from the first look that found the window
//                         closed (an edition runs) to the first that found it open again,
//                         and the program's wake-ups (vxplat_wakeups) meanwhile. While
//                         the window is closed the driver looks once a second only.
#include "game/common/controlfiles.h"
#include "tools/launcher/start/launcher.h"
#include "tools/launcher/tooldir/stopnote.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/files.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/scenario_file.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Step {
    int opening;
    uint32_t at;
    std::vector<std::string> words;
    bool done = false;
};

struct Scenario {
    std::string file;
    int timer = 0;                    // the driver's window timer
    bool closedSeen = false;          // the window found closed (an edition runs)
    uint32_t closedAt = 0;
    uint64_t closedWakeups = 0;
    std::vector<Step> steps;
    std::vector<uint32_t> openedAt;   // clock of each opening the driver saw
    std::map<std::string, std::string> values;
    bool keepBoxes = false;
};
Scenario g_s;

int windowHandle()
{
    return Launcher.window ? Launcher.window->platformWindow.hwnd : 0;
}

void post(int kind, int a = 0, int b = 0, int c = 0)
{
    ScenarioFilePost(windowHandle(), kind, a, b, c);
}

std::string sinceFirstOpening()
{
    return std::to_string(g_s.openedAt.empty() ? 0 : vxplat_clock_ms() - g_s.openedAt[0]);
}

void act(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "move") {
        post(vxmsg_mousemove, ScenarioNumber(w, 1), ScenarioNumber(w, 2));
    } else if (what == "press") {
        post(vxmsg_mousemove, ScenarioNumber(w, 1), ScenarioNumber(w, 2));
        post(vxmsg_buttondown, ScenarioNumber(w, 1), ScenarioNumber(w, 2), vxbutton_left);
        post(vxmsg_buttonup, ScenarioNumber(w, 1), ScenarioNumber(w, 2), vxbutton_left);
    } else if (what == "down" || what == "up") {
        post(what == "down" ? vxmsg_buttondown : vxmsg_buttonup, ScenarioNumber(w, 1), ScenarioNumber(w, 2), vxbutton_left);
    } else if (what == "key" && w.size() > 1) {
        int key = w[1] == "f10" ? vxvk_f10 : vxvk_escape;
        post(vxmsg_keydown, key);
        post(vxmsg_keyup, key);
    } else if (what == "stopfile") {
        ChdirToolDataDir();
        std::ofstream(vxplat_cp1252_to_utf8((std::string(ToolDataDir()) + "/stop").c_str())) << ".";
        g_s.values["stopfile_ms"] = sinceFirstOpening();
        ChdirToolProgramDir();
    } else if (what == "stopnote" && w.size() > 1) {
        // Another computer's note.
        std::string text = w[1] + "\r\n" + sinceFirstOpening() + "\r\n";
        std::string name = std::string(LauncherStopNoteName) + (ToolNetworkMode() ? "-" + w[1] : "");
        vxfile_writetext(text.c_str(), (std::string(ToolDataDir()) + "/" + name).c_str());
    } else if (what == "stopnote") {
        WriteLauncherStopNote(ToolDataDir(), ToolNetworkMode());
        g_s.values["stopnote_ms"] = sinceFirstOpening();
    } else if (what == "mark" && w.size() > 1) {
        g_s.values["area_" + w[1]] = std::to_string(Launcher.currentArea);
    } else if (what == "save" && w.size() > 1 && vxplat_is_headless()) {
        vxheadless_save_screen(windowHandle(), (g_s.file + "." + w[1] + ".ppm").c_str());
    } else if (what == "flag" && w.size() > 1) {
        std::ofstream(g_s.file + "." + w[1]);
    } else {
        std::fprintf(stderr, "scenario: unknown step %s\n", what.c_str());
    }
}

void noteFirstWindow()
{
    int hwnd = windowHandle();
    vxplat_rect r;
    if (vxplat_window_client(hwnd, &r))
        g_s.values["window"] = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " +
                               std::to_string(r.h);
    g_s.values["styles"] = std::to_string(vxplat_window_styles(hwnd));
    g_s.values["title"] = vxplat_window_title(hwnd);
}

void runDueSteps(int);

// The driver's looks: every 10 ms, once a second while the window is closed (so that
// the driver adds little to the launcher's wake-ups while an edition runs).
void lookEvery(int ms)
{
    if (g_s.timer)
        vxplat_wtimer_kill(g_s.timer);
    g_s.timer = vxplat_wtimer_set(ms, runDueSteps);
}

void noteClosedSpan(bool open)
{
    if (!open && !g_s.closedSeen && Launcher.windowOpens > 0) {
        g_s.closedSeen = true;
        g_s.closedAt = vxplat_clock_ms();
        g_s.closedWakeups = vxplat_wakeups();
        lookEvery(1000);
    } else if (open && g_s.closedSeen) {
        g_s.closedSeen = false;
        g_s.values["closed_ms"] = std::to_string(vxplat_clock_ms() - g_s.closedAt);
        g_s.values["closed_wakeups"] = std::to_string(vxplat_wakeups() - g_s.closedWakeups);
        lookEvery(10);
    }
}

void runDueSteps(int)
{
    bool open = Launcher.window && Launcher.window->head.isOpen;
    noteClosedSpan(open);
    if (open && (int)g_s.openedAt.size() < Launcher.windowOpens) {
        g_s.openedAt.push_back(vxplat_clock_ms());
        if (g_s.openedAt.size() == 1)
            noteFirstWindow();
    }
    for (Step& s : g_s.steps) {
        if (s.done || !open || (int)g_s.openedAt.size() < s.opening ||
            Launcher.windowOpens != s.opening || vxplat_clock_ms() - g_s.openedAt[s.opening - 1] < s.at)
            continue;
        s.done = true;
        act(s.words);
    }
}

void writeReport()
{
    g_s.values["opens"] = std::to_string(Launcher.windowOpens);
    g_s.values["end_ms"] = sinceFirstOpening();
    ScenarioFileReport(g_s.file, g_s.values, "");
}

void readScenario()
{
    for (const ScenarioLine& l : ScenarioFileLines("LAUNCHER_SCENARIO", &g_s.file)) {
        const std::vector<std::string>& words = l.words;
        if (std::string dir = ScenarioProgramDir(l); !dir.empty())
            FixToolProgramDirForTests(vxplat_utf8_to_cp1252(dir.c_str()).c_str());
        else if (words[0] == "keepboxes")
            g_s.keepBoxes = true;
        else if (words.size() > 3 && words[0] == "at")
            g_s.steps.push_back(Step{ScenarioNumber(words, 1), uint32_t(ScenarioNumber(words, 2)),
                                     std::vector<std::string>(words.begin() + 3, words.end())});
    }
}

// A message box: its text noted, and answered by a Return typed as it opens (sent to the
// window that has the keyboard now; the box takes it once it holds the keyboard).
void noteMessage(const char* text)
{
    std::string& all = g_s.values["message"];
    std::string t = text;
    for (char& c : t)
        if (c == '\n')
            c = '|';
    all += (all.empty() ? "" : "|") + t;
    if (g_s.keepBoxes)
        return;
    ScenarioFilePost(vxplat_getfocus(), vxmsg_keydown, vxvk_return);
    ScenarioFilePost(vxplat_getfocus(), vxmsg_keyup, vxvk_return);
}

void LauncherUnderScenario()
{
    readScenario();
    LauncherMessageRecorder = noteMessage;
    vxatexit(writeReport);
    lookEvery(10);
    LauncherMain();
}

} // namespace

VXPROGRAM_MAIN(LauncherUnderScenario);
