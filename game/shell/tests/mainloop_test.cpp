// The main loop's rows on the main window: the input flags each code sets, the pointer
// in each window mode, the codes the menu and the game get (none during a curtain, held
// while a restart loads), the window's activation, the timer duties and the loop's ends.
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/control.h"
#include "game/shell/tests/support/startup_fixture.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/window/llwindow.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

namespace {

class MainLoop : public MainWindowTest {};

// The flags of the loop's rows 2 to 13, as bits.
enum : unsigned {
    fKeyLeft = 1 << 0, fKeyRight = 1 << 1, fKeyUp = 1 << 2, fKeyDown = 1 << 3, fKeySpace = 1 << 4,
    fKeyS = 1 << 5, fKeyX = 1 << 6, fLeftDown = 1 << 7, fLeftHeld = 1 << 8, fLeftClicked = 1 << 9,
    fLeftDouble = 1 << 10, fRightDown = 1 << 11, fMiddleDown = 1 << 12, fTrace = 1 << 13,
};
std::atomic<bool>* const Flags[] = {&KeyLeft,  &KeyRight,    &KeyUp,           &KeyDown,   &KeySpace,
                                    &KeyS,     &KeyX,        &LeftDown,        &LeftHeld,  &LeftClicked,
                                    &LeftDoubleClick, &RightDown, &MiddleDown, &RetracerTraceRequest};

void setFlags(unsigned bits)
{
    for (size_t i = 0; i < std::size(Flags); i++)
        *Flags[i] = (bits >> i & 1) != 0;
}

unsigned flags()
{
    unsigned bits = 0;
    for (size_t i = 0; i < std::size(Flags); i++)
        bits |= unsigned(Flags[i]->load()) << i;
    return bits;
}

// A code by name: a key code, or one of the main window's mouse codes.
int codeOf(const std::string& name)
{
    const int* c = MainWindow->head.codes;
    if (name == "leftdown") return c[vxviewcode_leftdown];
    if (name == "leftup") return c[vxviewcode_leftup];
    if (name == "leftdouble") return c[vxviewcode_leftdouble];
    if (name == "rightdown") return c[vxviewcode_rightdown];
    if (name == "rightup") return c[vxviewcode_rightup];
    if (name == "rightdouble") return c[vxviewcode_rightdouble];
    if (name == "middledown") return c[vxviewcode_middledown];
    if (name == "middleup") return c[vxviewcode_middleup];
    if (name == "wheelup") return c[vxviewcode_wheelup];
    if (name == "wheeldown") return c[vxviewcode_wheeldown];
    if (name == "move") return c[vxviewcode_move];
    return std::stoi(name);
}

TEST_F(MainLoop, EachCodeSetsItsFlags)
{
    openFor(1);
    struct Case {
        const char* code;
        unsigned before, after;
        int typed;          // TypedChar after (0 = none)
        bool pressTaken;    // PressX, PressY = MouseX, MouseY
    };
    const Case cases[] = {
        {"311", 0, fTrace, 0, false},                                   // F7
        {"32", 0, fKeySpace, 32, false},                                // space: a flag and a character
        {"115", 0, fKeyS, 115, false},
        {"120", 0, fKeyX, 120, false},
        {"83", 0, fKeyS, 83, false},                                    // "S": with Shift or Caps Lock
        {"88", 0, fKeyX, 88, false},                                    // "X"
        {"97", 0, 0, 97, false},                                        // "a": a character only
        {"301", 0, fKeyLeft, 0, false},
        {"302", 0, fKeyRight, 0, false},
        {"303", 0, fKeyUp, 0, false},
        {"304", 0, fKeyDown, 0, false},
        {"305", 0, 0, 0, false},                                        // F1: nothing of its own
        {"leftdown", 0, fLeftDown | fLeftHeld, 0, true},
        {"leftup", fLeftDown | fLeftHeld, fLeftClicked, 0, false},
        {"leftup", fLeftHeld, 0, 0, false},                             // the press was taken: no click
        {"leftup", 0, 0, 0, false},                                     // a release without a press
        {"leftup", fLeftDouble | fLeftHeld | fLeftDown, fLeftClicked, 0, false},
        {"leftdouble", 0, fLeftDouble | fLeftHeld | fLeftDown, 0, false},
        {"rightdown", 0, fRightDown, 0, true},
        {"rightdouble", 0, fRightDown, 0, false},
        {"rightup", fRightDown | fKeyS, fKeyS, 0, false},
        {"middledown", 0, fMiddleDown, 0, true},
        {"middleup", fMiddleDown, 0, 0, false},
    };
    // The pointer rests at (100, 50): a button's code keeps it there.
    deliver(vxmsg_mousemove, 100, 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " before " + std::to_string(c.before));
        setFlags(c.before);
        TypedChar = 0;
        MouseX = MouseY = -1;
        PressX = PressY = -1;
        EXPECT_FALSE(MainLoopEvent(codeOf(c.code)));
        EXPECT_EQ(flags(), c.after);
        EXPECT_EQ(TypedChar.load(), c.typed);
        bool pointer = !std::isdigit((unsigned char)c.code[0]);
        EXPECT_EQ(MouseX.load(), pointer ? 100 : -1);
        EXPECT_EQ(MouseY.load(), pointer ? 50 : -1);
        EXPECT_EQ(PressX.load(), c.pressTaken ? 100 : -1);
        EXPECT_EQ(PressY.load(), c.pressTaken ? 50 : -1);
    }
}

// The seven keys' presses are queued as well, each in its order however quickly they
// come; "S" and "X" as "s" and "x".
TEST_F(MainLoop, TheKeyPressesAreQueuedInOrder)
{
    openFor(1);
    ClearKeyPresses();
    const int pressed[] = {vxkey_left, vxkey_right, vxkey_right, 'S', vxkey_up, 'a', 'X', vxkey_f1, vxkey_down};
    for (int code : pressed)
        MainLoopEvent(code);
    const int queued[] = {vxkey_left, vxkey_right, vxkey_right, 's', vxkey_up, 'x', vxkey_down, 0};
    for (int want : queued)
        EXPECT_EQ(TakeKeyPress(), want);
}

// A key held down repeats faster than the letter moves: a repeat is queued only while no
// press of the key waits (the letter stops within one move of the release); every press
// is queued.
TEST_F(MainLoop, AHeldKeysRepeatsWaitOneAtATime)
{
    openFor(1);
    ClearKeyPresses();
    deliver(vxmsg_keydown, vxvk_right);
    for (int i = 0; i < 5; i++)
        deliver(vxmsg_keydown, vxvk_right, 1);
    deliver(vxmsg_keydown, vxvk_left, 1);
    EXPECT_EQ(TakeKeyPress(), vxkey_right);
    EXPECT_EQ(TakeKeyPress(), vxkey_left);
    EXPECT_EQ(TakeKeyPress(), 0);
    for (int i = 0; i < 3; i++)
        deliver(vxmsg_keydown, vxvk_right, 1);
    deliver(vxmsg_keyup, vxvk_right);
    deliver(vxmsg_keydown, vxvk_right);
    EXPECT_EQ(TakeKeyPress(), vxkey_right);
    EXPECT_EQ(TakeKeyPress(), vxkey_right);
    EXPECT_EQ(TakeKeyPress(), 0);
}

TEST_F(MainLoop, PointerInEachWindowMode)
{
    struct Case {
        int mode, screenW, screenH;
        int x, y;             // in the window
        int wantX, wantY;     // in the picture
    };
    const Case cases[] = {
        {1, 1024, 768, 100, 50, 100, 50},
        {2, 1024, 768, 100, 50, 100, 50},
        {2, 1920, 1080, 100, 50, -348, -106},   // the picture centred at (448, 156)
        {3, 1024, 768, 100, 50, 100, 50},
        {4, 1024, 768, 100, 50, 200, 100},
        {5, 1024, 768, 100, 50, 400, 200},
        {6, 1920, 1080, 100, 50, 71, 35},       // fitted 1440 x 1080
        {7, 1920, 1080, 100, 50, -99, 35},      // fitted and centred at (240, 0)
        {7, 1920, 1080, 340, 50, 71, 35},
        {8, 1024, 768, 100, 50, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " on " + std::to_string(c.screenW));
        openFor(c.mode, c.screenW, c.screenH);
        MouseX = MouseY = 0;
        EXPECT_FALSE(deliver(vxmsg_mousemove, c.x, c.y));
        EXPECT_EQ(MouseX.load(), c.wantX);
        EXPECT_EQ(MouseY.load(), c.wantY);
        // A press and its release with no move before them (the moves were drained
        // while a game started): the press is taken where it happened.
        MouseX = MouseY = 0;
        PressX = PressY = 0;
        EXPECT_FALSE(deliver(vxmsg_buttondown, c.x, c.y, vxbutton_left));
        EXPECT_EQ(PressX.load(), c.wantX);
        EXPECT_EQ(PressY.load(), c.wantY);
        MouseX = MouseY = 0;
        EXPECT_FALSE(deliver(vxmsg_buttonup, c.x, c.y, vxbutton_left));
        EXPECT_EQ(MouseX.load(), c.wantX);
        EXPECT_EQ(MouseY.load(), c.wantY);
        LeftDown = LeftHeld = LeftClicked = false;
    }
}

TEST_F(MainLoop, AFittedSizeOfNothingNeverDivides)
{
    openFor(6);
    FittedWidth = 0;
    FittedHeight = 0;
    int32_t x = 0, y = 0;
    PointerToPicture(100, 50, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

TEST_F(MainLoop, TheMenuAndTheGameGetTheCodesOnlyWithoutACurtain)
{
    openFor(1);
    MenuRunning = true;
    GameRunning = true;
    EXPECT_FALSE(MainLoopEvent('a'));
    EXPECT_EQ(Handled.menu, std::vector<int>{'a'});
    EXPECT_EQ(Handled.game, std::vector<int>{'a'});

    // The menu's handler starts a game: the game's handler gets the same code.
    Handled = HandlerRecord{};
    GameRunning = false;
    SetMenuEntries(nullptr, [](int code) {
        Handled.menu.push_back(code);
        GameRunning = true;
    });
    MainLoopEvent('b');
    EXPECT_EQ(Handled.menu, std::vector<int>{'b'});
    EXPECT_EQ(Handled.game, std::vector<int>{'b'});

    // During a curtain the handlers get nothing, while the rows after them run.
    Handled = HandlerRecord{};
    CurtainRunning = true;
    PauseDrawing = false;
    bool ran = false;
    static bool* ranFlag;
    ranFlag = &ran;
    DeferredCallback = [] { *ranFlag = true; };
    DeferredRequested = true;
    EXPECT_FALSE(MainLoopEvent(MainWindow->windowCodes[vxwincode_deactivated]));
    EXPECT_TRUE(PauseDrawing.load());
    EXPECT_TRUE(SavedPauseDrawing.load() == false);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(DeferredDone.load());
    EXPECT_FALSE(MainLoopEvent(MainWindow->windowCodes[vxwincode_activated]));
    EXPECT_FALSE(PauseDrawing.load());
    EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
    EXPECT_EQ(TimerEventCount, 1);
    EXPECT_FALSE(MainLoopEvent('c'));
    EXPECT_TRUE(Handled.menu.empty());
    EXPECT_TRUE(Handled.game.empty());
    RestartRequested = true;
    EXPECT_TRUE(MainLoopEvent('d'));
    EXPECT_TRUE(PauseDrawing.load());
    EXPECT_NE(log().find("Fenster deaktiviert"), std::string::npos);
    EXPECT_NE(log().find("Fenster wieder aktiviert"), std::string::npos);
    EXPECT_NE(log().find("Aufl\366sung ge\344ndert, Neustart"), std::string::npos);  // "Auflösung geändert, Neustart"
}

// A passed level restarts the game on the frame timer's thread, and the game is not
// running while it loads: an Escape or a click on the main-menu button meanwhile waits
// for it. The keys, the buttons' codes and the wheel's steps reach the game's handler,
// oldest first, before the first code after the restart; the codes of no input do not.
// A restart of a game that has ended holds nothing, and what a restart held that ended
// with its game never reaches a later one.
TEST_F(MainLoop, InputDuringARestartReachesTheGameOnceItRuns)
{
    openFor(1);
    const int timer = GameTimer->eventCode;
    GameRunning = true;
    int32_t generation = GameGeneration.load();
    DeactivateGame(generation, true);
    EXPECT_TRUE(GameRestarting.load());
    EXPECT_FALSE(GameRunning.load());
    const char* const during[] = {"27", "move", "leftdown", "leftup", "wheelup", "wheeldown", "rightdown",
                                  "rightup", "middledown", "middleup", "leftdouble", "rightdouble", "301",
                                  "97"};
    std::vector<int> held;
    for (const char* name : during) {
        EXPECT_FALSE(MainLoopEvent(codeOf(name)));
        if (std::string(name) != "move")
            held.push_back(codeOf(name));
    }
    // A key held down: its press waits, its repeats do not.
    deliver(vxmsg_keydown, vxvk_right);
    for (int i = 0; i < 70; i++)
        deliver(vxmsg_keydown, vxvk_right, 1);
    held.push_back(vxkey_right);
    for (int code : {timer, 27 | vxkey_release, MainWindow->windowCodes[vxwincode_painted]})
        EXPECT_FALSE(MainLoopEvent(code));
    EXPECT_TRUE(Handled.game.empty());
    ASSERT_TRUE(ActivateGame(generation));
    EXPECT_FALSE(GameRestarting.load());
    EXPECT_TRUE(GameRunning.load());
    EXPECT_FALSE(MainLoopEvent(timer));
    held.push_back(timer);
    EXPECT_EQ(Handled.game, held);
    Handled = HandlerRecord{};
    EXPECT_FALSE(MainLoopEvent('b'));
    EXPECT_EQ(Handled.game, std::vector<int>{'b'});

    // A start from the menu, and a restart of a game that ended before it, hold nothing.
    Handled = HandlerRecord{};
    DeactivateGame(generation, false);
    EXPECT_FALSE(GameRestarting.load());
    GameGeneration++;
    DeactivateGame(generation, true);
    EXPECT_FALSE(GameRestarting.load());
    EXPECT_FALSE(MainLoopEvent('c'));
    generation = GameGeneration.load();
    EXPECT_TRUE(ActivateGame(generation));
    EXPECT_FALSE(MainLoopEvent('d'));
    EXPECT_EQ(Handled.game, std::vector<int>{'d'});

    // A restart that ends with its game (EndGame clears the flag): its held input is
    // dropped, and the next game gets only its own.
    Handled = HandlerRecord{};
    DeactivateGame(generation, true);
    deliver(vxmsg_keydown, vxvk_escape);
    GameGeneration++;
    GameRestarting = false;
    EXPECT_FALSE(MainLoopEvent(timer));
    EXPECT_TRUE(ActivateGame(GameGeneration.load()));
    EXPECT_FALSE(MainLoopEvent('e'));
    EXPECT_EQ(Handled.game, std::vector<int>{'e'});
}

TEST_F(MainLoop, ARepaintFillsTheWindowInTheModesWithABorder)
{
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        openFor(mode);
        int hwnd = MainWindow->platformWindow.hwnd;
        vxplat_screen_fill(hwnd, 0, 0, WindowWidth, WindowHeight, 0x123456);
        MainLoopEvent(MainWindow->windowCodes[vxwincode_painted]);
        bool filled = mode == 2 || mode == 3 || mode == 6 || mode == 7 || mode == 8;
        EXPECT_EQ(vxplat_screen_pixel(hwnd, WindowWidth - 1, WindowHeight - 1), filled ? 0x000001u : 0x123456u);
    }
}

TEST_F(MainLoop, TimerDutiesOnceASecondAndTheStopFile)
{
    for (int mode : {1, 4, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        openFor(mode);
        TimerEventCount = 0;
        RetracerSplitLine = -1;
        FullPresents = 0;
        vxllgui_notesurfacelost();
        for (int i = 0; i < 99; i++)
            EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
        EXPECT_EQ(FullPresents.load(), 0);
        EXPECT_FALSE(RedrawRequest.load());
        EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
        EXPECT_EQ(TimerEventCount, 0);
        EXPECT_EQ(FullPresents.load(), 2);
        EXPECT_TRUE(RedrawRequest.load());
        EXPECT_FALSE(vxllgui_surfacelost());
        RedrawRequest = false;
        int top = vxllgui_clienty(&MainWindow->platformWindow);
        EXPECT_EQ(RetracerSplitLine.load(), mode == 1 ? top + 384 : mode == 4 ? top + 192 : -1);
    }

    std::ofstream(settingsDir() + "/stop") << ".";
    PauseDrawing = false;
    EXPECT_TRUE(MainLoopEvent(GameTimer->eventCode));
    EXPECT_FALSE(StopFileExists());
    EXPECT_TRUE(PauseDrawing.load());
    EXPECT_NE(log().find("Stopdatei gefunden"), std::string::npos);
}

// Without a sound the duties rest a quarter second between their runs (a menu at rest
// need not wake the loop a hundred times a second) and still come once a second.
TEST_F(MainLoop, WithoutASoundTheDutiesComeEveryQuarterSecond)
{
    openFor(1);
    GameTimer->start(10);
    TimerEventCount = 0;
    FullPresents = 0;
    EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
    EXPECT_EQ(GameTimer->interval, 250);
    for (int i = 0; i < 3; i++)
        EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
    EXPECT_EQ(FullPresents.load(), 0);
    EXPECT_FALSE(MainLoopEvent(GameTimer->eventCode));
    EXPECT_EQ(FullPresents.load(), 2);
    EXPECT_EQ(TimerEventCount, 0);
    EXPECT_EQ(GameTimer->interval, 250);
    // A sound that starts now is polled every 10 ms from its start.
    EXPECT_FALSE(MainLoopEvent(SoundStartCode()));
    EXPECT_EQ(GameTimer->interval, 10);
    GameTimer->stop();
    SoundPollingRests(false);
}

TEST_F(MainLoop, F10EndsAtOnce)
{
    openFor(1);
    MenuRunning = true;
    EXPECT_TRUE(MainLoopEvent(vxkey_f10));
    EXPECT_TRUE(Handled.menu.empty());
    EXPECT_EQ(log().find("Fenster geschlossen"), std::string::npos);
}

// The window's close and the menu's end request close the curtain first.
TEST_F(MainLoop, CloseEndsBehindTheCurtain)
{
    openFor(1);
    ASSERT_TRUE(CurtainBlack.load("xs=612,ys=768,directx,bgcolor=000000,nostdout"));
    ASSERT_TRUE(RetracerInit(0));
    for (std::string how : {"close", "end request", "session end"}) {
        SCOPED_TRACE(how);
        CurtainPos = 0;
        CurtainRunning = false;
        EndRequested = how == "end request";
        bool ended = how == "close" ? deliver(vxmsg_close) : MainLoopEvent(EndRequested ? int('a') : int(vxev_sessionend));
        EXPECT_TRUE(ended);
        EXPECT_FALSE(CurtainRunning.load());
        EXPECT_GT(CurtainPos.load(), GameScreenWidth / 2 + 100);
        EXPECT_TRUE(PauseDrawing.load());
        EXPECT_EQ(RotorCountdown.load(), 120);
        EXPECT_TRUE(MainWindow->head.isOpen);   // the window stays for the end
    }
    std::string l = log();
    size_t closed = l.find("Fenster geschlossen");
    ASSERT_NE(closed, std::string::npos);
    EXPECT_NE(l.find("  ok", closed), std::string::npos);
}

// A close while a game's start or the return to the menu holds the curtain closed for
// its deferred callback: the callback runs and the end comes.
TEST_F(MainLoop, CloseDuringADeferredCurtainRunsTheCallbackAndEnds)
{
    openFor(1);
    ASSERT_TRUE(CurtainBlack.load("xs=612,ys=768,directx,bgcolor=000000,nostdout"));
    vxImage next;
    ASSERT_TRUE(next.load("xs=1024,ys=768,directx,bgcolor=00FF00,nostdout"));
    ASSERT_TRUE(RetracerInit(0));
    static int runs;
    runs = 0;
    DeferredCallback = [] { runs++; };
    CurtainNextPicture = &next;
    CurtainSpeed = 8;
    CurtainRunning = true;
    vxheadless_advance(300);
    EXPECT_TRUE(deliver(vxmsg_close));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(CurtainRunning.load());
    EXPECT_EQ(DeferredCallback.load(), nullptr);
    RetracerStop();
}

TEST_F(MainLoop, TheEndsWaitForTheCurtainIsBounded)
{
    openFor(1);
    // Without a frame timer nothing closes the curtain: the end comes at once.
    uint32_t start = vxplat_clock_ms();
    EXPECT_TRUE(deliver(vxmsg_close));
    EXPECT_LT(vxplat_clock_ms() - start, 100u);

    // A curtain that never closes is given up after 5 seconds.
    ASSERT_TRUE(CurtainBlack.load("xs=612,ys=768,directx,bgcolor=000000,nostdout"));
    ASSERT_TRUE(RetracerInit(0));
    SetGameFrameTick([](int kind) {
        if (kind == GameFrameStep)
            CurtainPos = 0;
    });
    start = vxplat_clock_ms();
    EXPECT_TRUE(deliver(vxmsg_close));
    uint32_t waited = vxplat_clock_ms() - start;
    EXPECT_GE(waited, CurtainEndWaitMs);
    EXPECT_LT(waited, CurtainEndWaitMs + 500);
}

} // namespace
