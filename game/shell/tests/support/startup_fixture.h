// The game's main window on the headless backend, for tests of the main loop and the
// window modes: the module's objects built (InitGameGlobals), the display set, the
// window opened for a mode (OpenMainWindow), the input flags and the loop's state
// cleared, and stand-ins registered as the menu's and the game's handlers that count
// the codes they get.
#pragma once

#include "game/shell/frames/retracer.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/startup/mainwindow.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/headless_shell.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/window/window.h"

#include <vector>

// The codes the stand-in handlers got.
struct HandlerRecord {
    std::vector<int> menu, game;
};
inline HandlerRecord Handled;

class MainWindowTest : public HeadlessShell {
protected:
    void SetUp() override
    {
        HeadlessShell::SetUp();
        InitGameGlobals();
        clearLoopState();
        Handled = HandlerRecord{};
        SetMenuEntries(nullptr, [](int code) { Handled.menu.push_back(code); });
        SetGameEventHandler([](int code) { Handled.game.push_back(code); });
    }

    void TearDown() override
    {
        SetMenuEntries(nullptr, nullptr);
        SetGameEventHandler(nullptr);
        SetGameFrameTick(nullptr);
        FreeGameGlobals();
        while (vxevent_poll()) {
        }
        clearLoopState();
        HeadlessShell::TearDown();
    }

    // A screen of the given size whose work area begins at y 24.
    static void setScreen(int width, int height)
    {
        vxplat_display d;
        d.width = width;
        d.height = height;
        d.work = vxplat_rect{0, 24, width, height - 24};
        d.refresh = 60;
        vxheadless_set_display(d);
    }

    // The main window opened for the mode on a screen of that size.
    void openFor(int mode, int width = 1024, int height = 768)
    {
        if (MainWindow->head.isOpen)
            MainWindow->close();
        setScreen(width, height);
        WinMode = mode;
        ASSERT_TRUE(OpenMainWindow());
    }

    // Pumps once and returns the codes the window posted meanwhile.
    static std::vector<int> pumpedCodes()
    {
        vxllgui_pumpmessages();
        std::vector<int> codes;
        while (int c = vxevent_poll())
            codes.push_back(c);
        return codes;
    }

    // Posts a raw message to the main window and hands every code it gives to the loop;
    // true when the loop ended.
    static bool deliver(int kind, int a = 0, int b = 0, int c = 0)
    {
        vxplat_msg m;
        m.kind = kind;
        m.win = MainWindow->platformWindow.hwnd;
        m.a = a;
        m.b = b;
        m.c = c;
        vxheadless_inject_now(m);
        bool ended = false;
        for (int code : pumpedCodes())
            ended = MainLoopEvent(code) || ended;
        return ended;
    }

    static void clearLoopState()
    {
        for (std::atomic<bool>* f : {&KeyLeft, &KeyRight, &KeyUp, &KeyDown, &KeySpace, &KeyS, &KeyX, &LeftDown,
                                     &LeftHeld, &LeftClicked, &LeftDoubleClick, &RightDown, &MiddleDown,
                                     &RetracerTraceRequest, &EndRequested, &RestartRequested, &MenuRunning,
                                     &GameRunning, &GameRestarting, &CurtainRunning, &DeferredRequested,
                                     &DeferredStarted, &DeferredDone, &RedrawRequest, &SavedPauseDrawing})
            *f = false;
        PauseDrawing = true;
        TypedChar = 0;
        MouseX = MouseY = PressX = PressY = 0;
        FullPresents = 0;
        TimerEventCount = 0;
        CurtainPos = 0;
        CurtainSpeed = 0;
        CurtainNextPicture = nullptr;
        DeferredCallback = nullptr;
        RotorCountdown = 0;
    }

    std::string log() const { return readFile(logFile()); }
};
