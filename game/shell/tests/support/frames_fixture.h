// The frame timer on the headless backend: a 1024 x 768 display at 60 Hz, a recorder in
// place of the edition's frame entry, the shared frame state at its start-up values, and
// helpers for a main window with a screen picture.
#pragma once

#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/headless_shell.h"
#include "vexa/core/app/services.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/llwindow.h"

#include <functional>
#include <mutex>
#include <string>

// Counts the calls of the edition's frame entry by kind.
struct FrameRecorder {
    int logic = 0, steps = 0, draws = 0;
    int stepsSinceDraw = 0;
    int mostStepsPerDraw = 0;        // frame steps caught up before one draw
    std::function<void(int)> also;   // a test's own work on each call
};
inline FrameRecorder Frames;

inline void RecordGameFrame(int kind)
{
    if (kind == GameFrameLogic)
        Frames.logic++;
    if (kind == GameFrameStep) {
        Frames.steps++;
        Frames.stepsSinceDraw++;
    }
    if (kind == GameFrameDraw) {
        Frames.draws++;
        if (Frames.stepsSinceDraw > Frames.mostStepsPerDraw)
            Frames.mostStepsPerDraw = Frames.stepsSinceDraw;
        Frames.stepsSinceDraw = 0;
    }
    if (Frames.also)
        Frames.also(kind);
}

inline intptr_t IgnoreWindowEvent(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                  intptr_t, intptr_t)
{
    return 0;
}

// The colour of (x, y) of a coordinate picture: red x / 4, green y / 3, blue 0x5A.
constexpr uint32_t CoordinateColour(int x, int y)
{
    return uint32_t(((x / 4) << 16) | ((y / 3) << 8) | 0x5A);
}

class FrameTimer : public HeadlessShell {
protected:
    void SetUp() override
    {
        HeadlessShell::SetUp();
        vxplat_display d = savedDisplay;
        d.width = 1024;
        d.height = 768;
        d.work = vxplat_rect{0, 0, 1024, 738};
        d.refresh = 60;
        vxheadless_set_display(d);
        vxheadless_set_beam_readable(true);
        vxheadless_clear_records();

        // What the start-up leaves: drawing allowed once the menu is loaded, divider 1
        // and fixed, every present waited for.
        TimerCallbackCount = 0;
        FrameCounter = 0;
        retracer_framedivider = 1;
        AdaptiveFrameDivider = false;
        RetracerGrace = 0;
        RetracerTraceRequest = false;
        WaitAfterPresent = true;
        PauseDrawing = false;
        FullPresents = 0;
        {
            std::lock_guard<std::mutex> g(DrawRectsMutex);
            DrawRectCount = 0;
            DrawRectsOverflow = false;
        }
        ScreenPicture = nullptr;
        PresentWindow = nullptr;
        WinMode = 1;
        ScreenOrigin.x = 0;
        ScreenOrigin.y = 0;
        CurtainRunning = false;
        CurtainPos = 0;
        CurtainSpeed = 0;
        CurtainNextPicture = nullptr;
        DeferredCallback = nullptr;
        DeferredRequested = false;
        DeferredStarted = false;
        DeferredDone = false;
        Frames = FrameRecorder{};
        SetGameFrameTick(RecordGameFrame);
        SetMenuFrameFunctions(nullptr, nullptr, nullptr);
        SetLogicTicksNeeded(nullptr);
    }

    void TearDown() override
    {
        RetracerStop();
        SetGameFrameTick(nullptr);
        Frames = FrameRecorder{};
        PresentWindow = nullptr;
        ScreenPicture = nullptr;
        CurtainNextPicture = nullptr;
        CurtainRunning = false;
        DeferredCallback = nullptr;
        vxllgui_close(&window);
        CurtainBlack.free();
        screen.free();
        vxheadless_set_beam_readable(true);
        HeadlessShell::TearDown();
    }

    // The main window the frames are presented into, set up for presents.
    void openWindow(int width = GameScreenWidth, int height = GameScreenHeight)
    {
        ASSERT_TRUE(vxllgui_open(&window, IgnoreWindowEvent, nullptr, 0, 0, width, height, "Quorbel-D1",
                                 vxllgui_options{}));
        vxllgui_initdirectx(&window, true, false, false);
        ASSERT_TRUE(window.ddsetup);
        PresentWindow = &window;
    }

    // The main window with a plain screen picture in it, as after the menu's first load.
    void showScreenPicture()
    {
        openWindow();
        makePicture(&screen, 0x102030);
        ScreenPicture = &screen;
    }

    // A screen picture in the presenting format, filled with one colour.
    static void makePicture(vxImage* picture, int colour)
    {
        ASSERT_TRUE(picture->load("xs=%d,ys=%d,directx,bgcolor=%06X,nostdout", GameScreenWidth, GameScreenHeight,
                                  colour));
    }

    // A screen picture whose every pixel tells where it lies.
    static void makeCoordinatePicture(vxImage* picture)
    {
        ASSERT_TRUE(picture->load("xs=%d,ys=%d,truecolor,nostdout", GameScreenWidth, GameScreenHeight));
        uint32_t* px = vxpxmap_ints(&picture->pxmap);
        for (int y = 0; y < GameScreenHeight; y++)
            for (int x = 0; x < GameScreenWidth; x++)
                px[y * GameScreenWidth + x] = CoordinateColour(x, y);
        ASSERT_TRUE(picture->convert("directx"));
    }

    // The curtain's black panels, as the start-up loads them.
    static void loadCurtainBlack()
    {
        ASSERT_TRUE(CurtainBlack.load("xs=%d,ys=%d,directx,bgcolor=000000,nostdout", GameScreenWidth / 2 + 100,
                                      GameScreenHeight));
    }

    // Starts the timer (calibration included).
    void startTimer()
    {
        ASSERT_TRUE(RetracerInit(0));
        ASSERT_TRUE(RetracerTimerRunning());
    }

    // Moves virtual time on until the next frame step has run.
    void advanceToFrameStep()
    {
        int steps = Frames.steps;
        for (int ms = 0; ms < 1000 && Frames.steps == steps; ms++)
            vxheadless_advance(1);
        ASSERT_NE(Frames.steps, steps) << "no frame step within a second";
    }

    uint32_t pixel(int x, int y) { return vxplat_screen_pixel(window.hwnd, x, y); }

    std::string log() { return readFile(logFile()); }
    std::string dataFile(const char* name) { return readFile(settingsDir() + "/" + name); }

    vxllgui_window window;
    vxImage screen;
};
