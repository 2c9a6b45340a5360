// The demo program on the platform windows runs headless, feeding itself input: the
// key, click, wheel and close reach it as library codes. Run with chosen environments,
// it shows how a program picks its backend.
#include "vexa/core/app/services.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"

#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

TEST(WinDemo, RunsHeadlessAndSeesItsInputAsCodes)
{
    vxplat_start();
    ASSERT_TRUE(vxplat_is_headless());
    vxllgui_init();
    char out[4000];
    ASSERT_EQ(vxrunoutput(out, sizeof out - 1, "%s selftest", VEXA_WINDEMO), 0);
    EXPECT_STREQ(out,
                 "window headless\n"
                 "key 113\n"
                 "key 306\n"
                 "key 818\n"
                 "click 10 20\n"
                 "wheel -1 46 36\n"
                 "close\n"
                 "screen ffffff\n");
}

namespace {

struct demo_run {
    int code = -1;
    std::string out, err;
};

// Runs the demo with this process's environment less every variable that picks a display,
// a driver or a backend, plus the given ones: as on a machine without a screen.
demo_run run_demo(const std::vector<std::string>& vars)
{
    static const char* const dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=",
                                          "VEXA_BACKEND=", "VEXA_DEMO_SECONDS="};
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        bool drop = false;
        for (const char* d : dropped)
            drop = drop || strncmp(*e, d, strlen(d)) == 0;
        if (!drop)
            env.push_back(*e);
    }
    // Under the sanitizer build, leaks of the desktop's libraries are not ours.
    // (and the list of the suppressions used stays out of the program's own output).
    env.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" + std::string(VEXA_SOURCE_DIR) +
                  "/vexa/core/tests/helpers/lsan_desktop.supp");
    env.insert(env.end(), vars.begin(), vars.end());
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    ScratchDir dir;
    std::string out = dir / "out", err = dir / "err";
    demo_run r;
    pid_t pid = fork();
    if (pid < 0)
        return r;
    if (pid == 0) {
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
            _exit(120);
        char* argv[] = {const_cast<char*>(VEXA_WINDEMO), const_cast<char*>("selftest"), nullptr};
        execve(VEXA_WINDEMO, argv, envp.data());
        _exit(121);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    r.out = ScratchDir::read(out);
    r.err = ScratchDir::read(err);
    return r;
}

}  // namespace

TEST(WinDemo, TheBackendFollowsTheEnvironment)
{
    // Without VEXA_BACKEND and without a display the program runs headless, quietly.
    demo_run plain = run_demo({});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out.substr(0, 16), "window headless\n");
    EXPECT_EQ(plain.err, "");

    // Asked for the sdl backend without a display, it ends at once with one line that says why.
    demo_run nodisplay = run_demo({"VEXA_BACKEND=sdl"});
    EXPECT_EQ(nodisplay.code, 1);
    EXPECT_EQ(nodisplay.out, "");
    EXPECT_EQ(std::count(nodisplay.err.begin(), nodisplay.err.end(), '\n'), 1) << nodisplay.err;
    EXPECT_NE(nodisplay.err.find("windemo: VEXA_BACKEND=sdl, but no display"), std::string::npos) << nodisplay.err;

    // A driver named explicitly is tried; one that does not open ends the same way.
    demo_run baddriver = run_demo({"VEXA_BACKEND=sdl", "SDL_VIDEODRIVER=nosuchdriver"});
    EXPECT_EQ(baddriver.code, 1);
    EXPECT_EQ(std::count(baddriver.err.begin(), baddriver.err.end(), '\n'), 1) << baddriver.err;
    EXPECT_NE(baddriver.err.find("the display does not open"), std::string::npos) << baddriver.err;

    // A display that is named but does not answer ends it as well, asked for or not: SDL
    // would otherwise take a driver that shows nothing and the program would run unseen.
    for (std::vector<std::string> env : {std::vector<std::string>{"DISPLAY=:97"},
                                         std::vector<std::string>{"DISPLAY=:97", "VEXA_BACKEND=sdl"}}) {
        demo_run dead = run_demo(env);
        EXPECT_EQ(dead.code, 1) << env.size();
        EXPECT_EQ(dead.out, "");
        EXPECT_EQ(std::count(dead.err.begin(), dead.err.end(), '\n'), 1) << dead.err;
        EXPECT_NE(dead.err.find("no display: "), std::string::npos) << dead.err;
    }

    // A backend that does not exist is an error, not the headless one.
    demo_run unknown = run_demo({"VEXA_BACKEND=sld"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "windemo: VEXA_BACKEND=sld names no backend (sdl or headless)\n");

    // On the dummy video driver it runs on sdl. No audio driver is named: the sound output is
    // not opened before a sound plays, so a machine without one hears and reads nothing.
    demo_run dummy = run_demo({"VEXA_BACKEND=sdl", "SDL_VIDEODRIVER=dummy", "VEXA_DEMO_SECONDS=1"});
    EXPECT_EQ(dummy.code, 0);
    EXPECT_EQ(dummy.out.substr(0, 11), "window sdl\n");
    EXPECT_EQ(dummy.err, "");

    // Without VEXA_BACKEND, a named driver counts as a display.
    demo_run chosen = run_demo({"SDL_VIDEODRIVER=dummy", "VEXA_DEMO_SECONDS=1"});
    EXPECT_EQ(chosen.code, 0);
    EXPECT_EQ(chosen.out.substr(0, 11), "window sdl\n");
}
