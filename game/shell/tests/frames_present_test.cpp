// What the frame timer presents: the dirty rectangles and their band clipping, whole
// presents while FullPresents counts down or the list overflowed, the curtain's panels,
// the window modes' scaling, and the curtain with its deferred callback.
#include "game/shell/tests/support/frames_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

std::vector<Rect> presented()
{
    std::vector<Rect> out;
    for (const auto& p : vxheadless_presents())
        out.push_back(Rect{p.x, p.y, p.w, p.h});
    return out;
}

std::vector<Rect> listedRects()
{
    std::vector<Rect> out;
    for (int i = 0;; i++) {
        int32_t x, y, w, h;
        if (!ClipDrawRect(i, &x, &y, &w, &h, -1000, 3000))
            return out;
        out.push_back(Rect{x, y, w, h});
    }
}

// One frame's presents as the scheduler makes them with a readable beam.
void presentFrame()
{
    FrameCallback(RetracerPresentUpper);
    FrameCallback(RetracerPresentLower);
}

TEST_F(FrameTimer, DirtyRectanglesAreWidenedToEvenAndKeptOnce)
{
    const struct {
        Rect given, stored;
    } cases[] = {
        {{11, 21, 10, 10}, {10, 20, 12, 12}},   // odd start: one more, then even
        {{10, 20, 10, 10}, {10, 20, 10, 10}},
        {{11, 21, 9, 9}, {10, 20, 10, 10}},
        {{10, 20, 9, 9}, {10, 20, 10, 10}},
        {{-3, -1, 4, 4}, {-4, -2, 6, 6}},       // rounded down, also below 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.x);
        DelDrawRects();
        FullPresents = 0;
        AddDrawRect(c.given.x, c.given.y, c.given.w, c.given.h);
        AddDrawRect(c.given.x, c.given.y, c.given.w, c.given.h);
        EXPECT_EQ(listedRects(), std::vector<Rect>{c.stored});
        EXPECT_EQ(FullPresents.load(), 2);
    }
    EXPECT_NE(log().find("AddDrawRect[ 0]:   10   20     12x  12"), std::string::npos);
    EXPECT_NE(log().find("DelDrawRects"), std::string::npos);
}

TEST_F(FrameTimer, ARectangleIsCutToTheBand)
{
    const struct {
        const char* what;
        Rect r;
        bool inside;
        Rect cut;
    } cases[] = {
        {"inside", {100, 400, 50, 20}, true, {100, 400, 50, 20}},
        {"cut at the band's end", {100, 700, 50, 100}, true, {100, 700, 50, 68}},
        {"from above into the band", {100, 380, 50, 10}, true, {100, 384, 50, 6}},
        {"over the whole band", {0, 0, 1024, 800}, true, {0, 384, 1024, 384}},
        {"ends at the band's top", {100, 374, 50, 10}, false, {}},
        {"starts at the band's end", {100, 768, 50, 10}, false, {}},
        {"below the band", {100, 800, 50, 10}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DelDrawRects();
        AddDrawRect(c.r.x, c.r.y, c.r.w, c.r.h);
        int32_t x = -1, y = -1, w = -1, h = -1;
        EXPECT_EQ(ClipDrawRect(0, &x, &y, &w, &h, 384, 384), c.inside);
        if (c.inside) {
            EXPECT_EQ((Rect{x, y, w, h}), c.cut);
        }
    }
    int32_t x, y, w, h;
    EXPECT_FALSE(ClipDrawRect(1, &x, &y, &w, &h, 0, 768));
    EXPECT_FALSE(ClipDrawRect(-1, &x, &y, &w, &h, 0, 768));
}

// FullPresents 2 and one dirty rectangle: two frames of whole halves, then the
// rectangle alone, cut to the half it lies in.
TEST_F(FrameTimer, WholePresentsCountDownThenOnlyTheRectangles)
{
    showScreenPicture();
    AddDrawRect(100, 380, 20, 10);
    ASSERT_EQ(FullPresents.load(), 2);
    const std::vector<Rect> whole = {{0, 0, 1024, 384}, {0, 384, 1024, 384}};
    for (int frame = 1; frame <= 3; frame++) {
        SCOPED_TRACE(frame);
        vxheadless_clear_records();
        presentFrame();
        if (frame < 3)
            EXPECT_EQ(presented(), whole);
        else
            EXPECT_EQ(presented(), (std::vector<Rect>{{100, 380, 20, 4}, {100, 384, 20, 6}}));
    }
    EXPECT_EQ(FullPresents.load(), 0);
}

// The list holds 20; the 21st is refused, and the presents stay whole until the list is
// emptied, so that nothing changed goes unpresented.
TEST_F(FrameTimer, TheTwentyFirstRectangleIsRefused)
{
    showScreenPicture();
    for (int i = 0; i < 21; i++)
        AddDrawRect(i * 40, 0, 10, 10);
    EXPECT_EQ(listedRects().size(), 20u);
    EXPECT_NE(log().find("AddDrawRect: Liste voll,  800    0     10x  10 abgewiesen"), std::string::npos);
    for (int frame = 0; frame < 4; frame++) {
        vxheadless_clear_records();
        presentFrame();
        EXPECT_EQ(presented().size(), 2u);
        EXPECT_EQ(presented()[0], (Rect{0, 0, 1024, 384}));
    }
    DelDrawRects();
    AddDrawRect(0, 0, 10, 10);
    FullPresents = 0;
    vxheadless_clear_records();
    presentFrame();
    EXPECT_EQ(presented(), (std::vector<Rect>{{0, 0, 10, 10}}));
}

// Both threads add rectangles: the list stays whole (run under the thread sanitizer).
TEST_F(FrameTimer, TwoThreadsAddRectangles)
{
    std::thread other([] {
        for (int i = 0; i < 2000; i++)
            AddDrawRect(i % 10 * 2, 100, 2, 2);
    });
    for (int i = 0; i < 2000; i++)
        AddDrawRect(i % 10 * 2, 200, 2, 2);
    other.join();
    EXPECT_EQ(listedRects().size(), 20u);
}

// The curtain's panels at both edges of each half, the picture between them; a panel is
// never wider than half the picture, and a position below 0 is an open curtain.
TEST_F(FrameTimer, TheCurtainsPanels)
{
    openWindow();
    makeCoordinatePicture(&screen);
    ScreenPicture = &screen;
    loadCurtainBlack();
    CurtainRunning = true;
    const struct {
        int pos;
        std::vector<Rect> upper;
    } cases[] = {
        {100, {{0, 0, 100, 384}, {924, 0, 100, 384}, {100, 0, 824, 384}}},
        {613, {{0, 0, 512, 384}, {512, 0, 512, 384}}},
        {-8, {{0, 0, 1024, 384}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        CurtainPos = c.pos;
        vxheadless_clear_records();
        FrameCallback(RetracerPresentUpper);
        EXPECT_EQ(presented(), c.upper);
    }
    CurtainPos = 100;
    presentFrame();
    EXPECT_EQ(pixel(99, 500), 0u);
    EXPECT_EQ(pixel(924, 10), 0u);
    EXPECT_EQ(pixel(100, 500), CoordinateColour(100, 500));
    EXPECT_EQ(pixel(923, 10), CoordinateColour(923, 10));
}

// Window modes 3 and 8 present like 1 and 2 (unscaled); 4 and 5 shrink the picture to
// 512 x 384 and 256 x 192, 6 and 7 stretch it to the fitted size.
TEST_F(FrameTimer, TheWindowModesPresents)
{
    openWindow();
    makeCoordinatePicture(&screen);
    ScreenPicture = &screen;
    FittedWidth = 800;
    FittedHeight = 600;
    const struct {
        int mode;
        Rect upper, lower;
    } cases[] = {
        {3, {0, 0, 1024, 384}, {0, 384, 1024, 384}},
        {8, {0, 0, 1024, 384}, {0, 384, 1024, 384}},
        {4, {0, 0, 512, 192}, {0, 192, 512, 192}},
        {5, {0, 0, 256, 96}, {0, 96, 256, 96}},
        {6, {0, 0, 800, 300}, {0, 300, 800, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        WinMode = c.mode;
        FullPresents = 2;
        vxheadless_clear_records();
        presentFrame();
        EXPECT_EQ(presented(), (std::vector<Rect>{c.upper, c.lower}));
    }
    // Shrunk to a quarter: the picture's (400, 600) lands at (100, 150).
    WinMode = 5;
    presentFrame();
    EXPECT_EQ(pixel(100, 150), CoordinateColour(400, 600));

    WinMode = 8;
    startTimer();
    EXPECT_NE(log().find("WinMode 8: keine 16 Bit Farbtiefe, Darstellung wie WinMode 2"), std::string::npos);
}

// The curtain closes, holds closed over the next picture for as long as the main thread
// runs the deferred callback (once), then opens; its position never stays below 0.
TEST_F(FrameTimer, TheCurtainHoldsWhileTheDeferredCallbackRuns)
{
    showScreenPicture();
    loadCurtainBlack();
    vxImage next;
    makePicture(&next, 0x405060);
    startTimer();

    static int calls;
    static bool closedDuringCall;
    static vxImage* shownDuringCall;
    calls = 0;
    closedDuringCall = true;
    DeferredCallback = [] {
        calls++;
        shownDuringCall = ScreenPicture.load();
        // Half a second of work; the timer keeps stepping frames meanwhile.
        for (int ms = 0; ms < 500; ms++) {
            vxplat_sleep_ms(1);
            if (CurtainPos.load() != 613 || !CurtainRunning.load())
                closedDuringCall = false;
        }
    };
    CurtainNextPicture = &next;
    CurtainSpeed = 8;
    CurtainRunning = true;
    // The main loop: run the callback when the timer asks for it.
    int minimum = 0;
    for (int ms = 0; ms < 5000 && CurtainRunning.load(); ms++) {
        vxheadless_advance(1);
        RunDeferredCallback();
        minimum = std::min(minimum, CurtainPos.load());
    }
    EXPECT_FALSE(CurtainRunning.load());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(closedDuringCall);
    EXPECT_EQ(shownDuringCall, &next);
    EXPECT_EQ(ScreenPicture.load(), &next);
    EXPECT_EQ(CurtainPos.load(), 0);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(CurtainSpeed.load(), -8);
    EXPECT_FALSE(DeferredRequested.load() || DeferredStarted.load() || DeferredDone.load());
    EXPECT_EQ(DeferredCallback.load(), nullptr);
    EXPECT_FALSE(RunDeferredCallback());

    // Without a callback and towards no picture, the curtain ends closed.
    CurtainNextPicture = nullptr;
    CurtainSpeed = 8;
    CurtainRunning = true;
    for (int ms = 0; ms < 5000 && CurtainRunning.load(); ms++)
        vxheadless_advance(1);
    EXPECT_FALSE(CurtainRunning.load());
    EXPECT_EQ(CurtainPos.load(), 613);
    EXPECT_EQ(ScreenPicture.load(), nullptr);
    ScreenPicture = nullptr;
}

} // namespace
