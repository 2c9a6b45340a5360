// The report tools run whole under a user's steps.
#include "tool_driver.h"

#include "tools/reports/common/notice.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/fresh_process.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"

#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <deque>

// Filled by the recorder that in_fresh_process hooks up, one entry per box in the order the boxes
// came; MessageBoxOpen reads only its last entry.
std::vector<std::string> Notices;
// Set by onTick when the run gives up, or by ToolClickElement when no element matches;
// in_fresh_process reports it before any other failure.
std::string DriverFailure;

namespace {

// Virtual milliseconds between ticks: with the default gapMs of 100 a step waits at least ten
// ticks, and the default limitMs of 120000 is 12000 ticks.
constexpr int TickMs = 10;
// Together with &g_driver, names the timer that drivenMain adds and removes.
constexpr intptr_t TimerKey = 0x746f6f6c;

struct Driver {
    const ToolRun* run = nullptr;
    vxProgramMain main = nullptr;
    // Index of the step to take next; after the run, a value below the step count means the tool
    // ended before that step.
    size_t next = 0;
    // Milliseconds since the last step was taken, counted only on ticks that typed no key.
    int waited = 0;
    bool busy = false;
    // Once set, every later tick returns at once.
    bool gaveUp = false;
    // Keys still to type, one a tick: the program's loop takes each key's codes before
    // the next (its queue of codes is bounded).
    std::deque<int> keys;
    // The window the queued keys go to, captured when ToolType was called.
    int keysTo = 0;
};
Driver g_driver;

void record(const char* kind, const char* text)
{
    Notices.push_back(std::string(kind) + ": " + text);
}

// Each tick either types one queued key or advances the step clock, so a step can only be taken
// once no keys are pending: a step after ToolType waits for its last key.
intptr_t onTick(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    Driver& d = g_driver;
    if (d.busy || d.gaveUp)
        return 0;   // a step's own waits pump the timers again
    d.busy = true;
    // Pending keys leave waited untouched, so the gap before the next step counts from the tick
    // after the last key.
    if (!d.keys.empty()) {
        vxtest_target(d.keysTo);
        int key = d.keys.front();
        d.keys.pop_front();
        vxtest_key(key);
        vxtest_target(0);
        d.busy = false;
        return 0;
    }
    d.waited += TickMs;
    const std::vector<ToolStep>& steps = d.run->steps;
    if (d.next < steps.size()) {
        const ToolStep& s = steps[d.next];
        if (d.waited >= d.run->gapMs && (!s.ready || s.ready())) {
            vxtest_target(ToolTopWindow());
            // next and waited move before act runs, so a step whose action ends the tool still
            // counts as taken.
            d.next++;
            d.waited = 0;
            s.act();
            vxtest_target(0);
        } else if (d.waited >= d.run->limitMs) {
            vxplat_rect r = {};
            vxplat_window_client(ToolTopWindow(), &r);
            DriverFailure = "step \"" + s.what + "\" never became ready (the topmost window: " +
                            std::to_string(r.w) + " x " + std::to_string(r.h) + ")";
            // Up to 16 windows in z-order follow the message, each as its id and client size.
            int z[16];
            int n = vxplat_window_zorder(z, 16);
            for (int i = 0; i < n; i++) {
                vxplat_window_client(z[i], &r);
                DriverFailure += " " + std::to_string(z[i]) + ":" + std::to_string(r.w) + "x" + std::to_string(r.h);
            }
            d.gaveUp = true;
            vxstoprunning();   // every wait of the tool and its boxes ends
        }
    } else if (d.waited >= d.run->limitMs) {
        // Every step taken and the tool still runs: a run that went wrong ends too.
        DriverFailure = "the tool still runs after its last step";
        d.gaveUp = true;
        vxstoprunning();
    }
    d.busy = false;
    return 0;
}

void drivenMain()
{
    // The timer exists only while the tool's main runs, so its ticks come from that main's waits.
    vxtimer_add(onTick, &g_driver, TickMs, TimerKey);
    g_driver.main();
    vxtimer_remove(&g_driver, TimerKey);
}

} // namespace

void ToolRun::in_fresh_process(vxProgramMain main)
{
    ::in_fresh_process([this, main]() -> std::string {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        // An empty output leaves standard output as it is; a file that cannot be opened fails the
        // run before the tool starts.
        if (!output.empty() && !freopen(output.c_str(), "w", stdout))
            return "no output file " + output;
        ReportNoticeRecorder = record;
        g_driver.run = this;
        g_driver.main = main;
        // argv[0] is "tool", then args, then a null pointer; the pointers point into strings,
        // which lives until vxentry_run returns.
        std::vector<std::string> strings = {"tool"};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& s : strings)
            argv.push_back(s.data());
        argv.push_back(nullptr);
        vxentry_run(int(strings.size()), argv.data(), drivenMain);
        // Flushed so the output file is complete before check reads it.
        fflush(stdout);
        std::string failed = DriverFailure;
        // Failures take precedence in this order: the driver's own, an untaken step, then check;
        // only the first is reported.
        if (failed.empty() && g_driver.next < steps.size())
            failed = "the tool ended before step \"" + steps[g_driver.next].what + "\"";
        if (failed.empty() && check)
            failed = check();
        // A failing run gets the recorded program starts and box texts appended.
        if (!failed.empty()) {
            failed += "\nstarts:";
            for (const vxheadless_start& st : vxheadless_starts()) {
                failed += "\n  " + st.kind;
                for (const std::string& a : st.argv)
                    failed += " " + a;
            }
            failed += "\nboxes:";
            for (const std::string& n : Notices)
                failed += "\n  " + n;
        }
        return failed;
    }, remove);
}

int ToolTopWindow()
{
    return vxtest_topwindow();
}

bool ToolTopWindowSized(int w, int h)
{
    vxplat_rect r;
    return vxplat_window_client(ToolTopWindow(), &r) && r.w == w && r.h == h;
}

void ToolClick(int x, int y)
{
    vxtest_click(x, y);
}

void ToolKey(int code)
{
    vxtest_key(code);
}

void ToolType(const std::string& text)
{
    // Captures the current target, which onTick set to the topmost window while the step runs.
    g_driver.keysTo = vxtest_targetwindow();
    for (char c : text)
        g_driver.keys.push_back(c == '\n' ? int(vxkey_return) : (unsigned char)c);
}

void ToolCloseBox()
{
    vxtest_close();
}

void ToolClickElement(vxGUIScript* page, const char* name)
{
    int i = page ? page->findElement(name) : -1;
    // A null page, an unknown name or an element without a class sets DriverFailure and clicks
    // nothing.
    if (i < 0 || !page->elements[size_t(i)].cls) {
        DriverFailure = std::string("no element ") + name;
        return;
    }
    const vxGUIScriptElement& e = page->elements[size_t(i)];
    const vxElementHeader* h = e.cls->header(e.widget);
    // Example: geometry x 10 and xs 40 clicks at x 30.
    vxtest_click(h->geometry.x + h->geometry.xs / 2, h->geometry.y + h->geometry.ys / 2);
}

bool FileDialogOpen()
{
    // The dialog is recognised only by its 500 x 360 client size.
    return ToolTopWindowSized(500, 360);
}

void AnswerFileDialog(const std::string& name)
{
    // Select all first, so the typed name replaces any text already in the line.
    vxtest_key(vxkey_selectall);
    ToolType(name + "\n");
}

bool MessageBoxOpen(int toolWindow)
{
    int top = ToolTopWindow();
    // rfind with position 0 tests that the last notice starts with "message: ".
    return top && top != toolWindow && !Notices.empty() && Notices.back().rfind("message: ", 0) == 0;
}

void ToolScreenshot(const std::string& file)
{
    vxheadless_save_screen(ToolTopWindow(), file.c_str());
}

int ToolClosedPort()
{
    // Binding to port 0 lets the system pick a free loopback port; closing the socket at once
    // leaves that port with no listener.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    bind(s, (sockaddr*)&a, n);
    getsockname(s, (sockaddr*)&a, &n);
    close(s);
    return ntohs(a.sin_port);
}
