// The program entry: main function, main-loop fallback, vxquit and the exit functions.
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/hooks.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int g_timer_calls = 0;
int g_obj = 0;

intptr_t quit_after_a_while(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    if (++g_timer_calls == 5)
        vxquit();   // the main loop has polled, so this only clears the run flag
    return 0;
}

void exit_fn_a() { std::fprintf(stderr, "exit a\n"); }
void exit_fn_calls() { std::fprintf(stderr, "timer calls %d at %u ms\n", g_timer_calls, (unsigned)vxplat_clock_ms()); }
void exit_fn_b() { std::fprintf(stderr, "exit b\n"); }

void window_program()
{
    vxatexit(exit_fn_a);
    vxatexit(exit_fn_b);
    vxatexit(exit_fn_calls);
    vxhooks().openwindows = [] { return 1; };
    vxtimer_add(quit_after_a_while, &g_obj, 20, 0);
}

void fallback_child()
{
    char a0[] = "prog", a1[] = "-localdir";
    char* argv[] = {a0, a1, nullptr};
    // The loop runs until the timer quits; the process then ends with code 0, either
    // through the entry's shutdown or, when the loop had not polled yet, at once.
    vxentry_run(2, argv, window_program);
    std::exit(vxhascmdoption("localdir") && std::strcmp(vxargvector()[0], "") == 0 ? 0 : 1);
}

void no_window_child()
{
    char a0[] = "prog";
    char* argv[] = {a0, nullptr};
    int rc = vxentry_run(1, argv, [] { vxtimer_add(quit_after_a_while, &g_obj, 20, 0); });
    // No window open: no main loop, the timer never ran.
    std::exit(rc == 0 && g_timer_calls == 0 && !vxrunning() ? 0 : 1);
}

void quit_before_wait_child()
{
    char a0[] = "prog";
    char* argv[] = {a0, nullptr};
    vxentry_run(1, argv, [] {
        vxatexit(exit_fn_a);
        vxquit();
        std::fprintf(stderr, "after quit\n");
    });
    std::exit(3);
}

void quit_after_wait_child()
{
    char a0[] = "prog";
    char* argv[] = {a0, nullptr};
    int rc = vxentry_run(1, argv, [] {
        vxevent_poll();
        vxquit();
        std::fprintf(stderr, "after quit\n");
    });
    std::exit(rc == 0 ? 7 : 1);
}

void finish_child()
{
    char a0[] = "prog";
    char* argv[] = {a0, nullptr};
    vxentry_run(1, argv, [] {
        vxatexit(exit_fn_b);
        vxfinish(42);
    });
    std::exit(3);
}

} // namespace

TEST(Entry, MainLoopRunsWhileAWindowIsOpenAndExitFunctionsRunInOrder)
{
    EXPECT_EXIT(fallback_child(), ::testing::ExitedWithCode(0), "exit a\nexit b\ntimer calls 5 at 1[0-9][0-9] ms");
}

TEST(Entry, WithoutAWindowTheEntryReturnsAtOnce)
{
    EXPECT_EXIT(no_window_child(), ::testing::ExitedWithCode(0), "");
}

TEST(Entry, QuitBeforeAnyWaitEndsTheProcessWithZero)
{
    EXPECT_EXIT(quit_before_wait_child(), ::testing::ExitedWithCode(0), "^exit a\n$");
}

TEST(Entry, QuitAfterAWaitOnlyClearsTheRunFlag)
{
    EXPECT_EXIT(quit_after_wait_child(), ::testing::ExitedWithCode(7), "after quit");
}

TEST(Entry, FinishEndsWithItsCode)
{
    EXPECT_EXIT(finish_child(), ::testing::ExitedWithCode(42), "exit b");
}

TEST(Entry, ProgramDirIsTheFolderOfTheProgramFile)
{
    char path[4096];
    vxprogrampath(path, sizeof path);
    std::string dir = vxgetprogramdir();
    EXPECT_FALSE(dir.empty());
    EXPECT_EQ(std::string(path).rfind(dir + "/", 0), 0u);
    EXPECT_EQ(std::strchr(path + dir.size() + 1, '/'), nullptr);
}
