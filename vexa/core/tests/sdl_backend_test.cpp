// A smoke test of the sdl backend on SDL's dummy video driver: it starts, keeps a real
// clock, runs a periodic timer on its thread and pumps messages posted from it; its sound
// output waits for the first sound.
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/sound/sound.h"
#include "vexa/core/tests/support/sdl_dummy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <poll.h>
#include <unistd.h>
#include <cstdlib>

TEST(SdlBackend, StartsOnTheDummyDriverAndPumps)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);

    static std::atomic<int> fired{0};
    int id = vxplat_periodic_start(5, [](void*) {
        if (fired.fetch_add(1) == 3) {
            vxplat_msg m;
            m.kind = vxmsg_char;
            m.a = 'x';
            vxplat_post(m);   // from the timer thread
        }
    }, nullptr);
    ASSERT_NE(id, 0);

    static int chars = 0;
    vxplat_set_winproc([](const vxplat_msg* m) {
        if (m->kind == vxmsg_char && m->a == 'x')
            chars++;
    });
    // The limit only keeps a broken timer from hanging the test.
    uint32_t start = vxplat_clock_ms();
    while (chars == 0 && vxplat_clock_ms() - start < 30000) {
        vxllgui_pumpmessages();
        vxplat_sleep_ms(1);
    }
    vxplat_periodic_stop(id);
    EXPECT_EQ(chars, 1);
    EXPECT_GE(fired.load(), 4);

    // The tick source runs on the real clock too: a wait of 50 ms ends after five ticks
    // of 10 ms, which a timer of 10 ms counts.
    static int counted = 0;
    static int counter;
    ASSERT_TRUE(vxtimer_add([](void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                               intptr_t) -> intptr_t { return ++counted; },
                            &counter, 10, 0));
    EXPECT_TRUE(vxwait_ms(50));
    EXPECT_GE(counted, 5);
    vxtimer_remove(&counter, 0);
    vxplat_stop();
}

TEST(SdlBackend, TheProcessEndsCleanlyWhileAPeriodicTimerRuns)
{
    // A program that ends (exit, or vxfinish) with a periodic timer still running ends
    // with its own exit code, and the timer's callback does not outlive it.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("VEXA_BACKEND", "sdl", 1);
            if (vxplat_start() != vxplat_sdl)
                std::exit(3);
            static std::atomic<int> fired{0};
            if (!vxplat_periodic_start(1, [](void*) { fired++; }, nullptr))
                std::exit(4);
            while (fired.load() < 2)
                vxplat_sleep_ms(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SdlBackend, AProgramStartedDetachedFindsTheBrokenPipeSignalAtItsDefault)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    // The library ignores the signal for itself (a child that closes its input must not
    // end it); the programs it starts must not inherit that.
    std::signal(SIGPIPE, SIG_IGN);
    char dir[] = "/tmp/vexa_sigpipe_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string file = std::string(dir) + "/answer";
    ASSERT_TRUE(vxplat_start_detached("program", {VEXA_CHILDHELPER, "sigpipe", file}));
    std::string got;
    // The limit only keeps a child that never answers from hanging the test.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (got.empty() && std::chrono::steady_clock::now() < end) {
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            char buf[32] = {};
            got = std::fgets(buf, sizeof buf, f) ? buf : "";
            std::fclose(f);
        }
        vxplat_reap();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(got, "default");
    std::remove(file.c_str());
    rmdir(dir);
    vxplat_stop();
}

TEST(SdlBackend, TheSoundOutputOpensWithTheFirstSound)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxllgui_soundstop();   // as every program's start does
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    static const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                        16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                        'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 200, 128, 50};
    EXPECT_TRUE(vxllgui_soundplay(wav, sizeof wav));
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    vxllgui_soundstop();
    vxplat_stop();
}

// Last in the file: its pipe watcher thread stays, and a death test forked after it
// would start threads in a process that has them.
TEST(SdlBackend, TheIdleWaitBlocksUntilAPostATimerOrAPipe)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxplat_msg m;
    while (vxplat_peek(&m, true)) {
    }
    // A message posted from another thread ends a wait without a limit; it does not end
    // before (the flag is set before the post).
    std::atomic<bool> posted{false};
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        posted.store(true);
        vxplat_msg p;
        p.kind = vxmsg_char;
        p.a = 'p';
        vxplat_post(p);
    });
    bool got = false;
    for (int rounds = 0; !got && rounds < 20; rounds++) {
        vxplat_wait(-1, nullptr, 0);
        while (!got && vxplat_peek(&m, true))
            got = m.kind == vxmsg_char && m.a == 'p';
    }
    EXPECT_TRUE(got);
    EXPECT_TRUE(posted.load());
    poster.join();

    // A window timer ends it when it falls due, not before. The desktop's own events
    // may end a wait early too; those are taken and the wait goes on, so a wait that
    // does not block at all shows as many rounds.
    // The clock is read before the timer is set: the timer counts from its setting, and
    // the clock is whole milliseconds, so 40 ms later it reads at least 39 more.
    uint32_t t0 = vxplat_clock_ms();
    int id = vxplat_wtimer_set(40, [](int) {});
    int rounds = 0;
    bool fired = false;
    while (!fired && rounds < 20) {
        vxplat_wait(-1, nullptr, 0);
        rounds++;
        while (vxplat_peek(&m, true))
            fired = fired || m.kind == vxmsg_timer;
    }
    EXPECT_TRUE(fired);
    EXPECT_LT(rounds, 20);
    EXPECT_GE(vxplat_clock_ms() - t0, 39u);
    vxplat_wtimer_kill(id);

    // So does a descriptor that can be read (a child's pipe), written from elsewhere.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::atomic<bool> written{false};
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        written.store(true);
        (void)!write(p[1], "x", 1);
    });
    auto readable = [&] {
        pollfd f{p[0], POLLIN, 0};
        return poll(&f, 1, 0) == 1;
    };
    rounds = 0;
    while (!readable() && rounds < 20) {
        vxplat_wait(-1, &p[0], 1);
        rounds++;
        while (vxplat_peek(&m, true)) {
        }
    }
    EXPECT_TRUE(written.load());
    EXPECT_LT(rounds, 20);
    writer.join();
    // A limit ends it too, with nothing to read; the pipe is read up and the pump has
    // taken the wake-up, as it does after every wait.
    char c;
    EXPECT_EQ(read(p[0], &c, 1), 1);
    while (vxplat_peek(&m, true)) {
    }
    t0 = vxplat_clock_ms();
    rounds = 0;
    while (vxplat_clock_ms() - t0 < 19u && rounds < 20) {
        vxplat_wait(20 - (int)(vxplat_clock_ms() - t0), &p[0], 1);
        rounds++;
        while (vxplat_peek(&m, true)) {
        }
    }
    EXPECT_LT(rounds, 20);
    close(p[0]);
    close(p[1]);
    vxplat_stop();
}
