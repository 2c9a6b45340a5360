// One frame of the editions' busiest phases, each beside the same picture built with
// SDL2 surfaces (game_frame.h: samples, screen, sheets). D2's click wait and D3's click
// wait and drop-bounce intro are in d2_frame_rows.cpp and d3_frame_rows.cpp.
//
// Edition D1's falling letter.
// The field of an 11-letter word at 56-pixel cells, five letters built, six wall rows,
// the permanent word's panel and the blinking target places, the letter falling:
//   D1_DrawField          one draw call of the falling phase: the field composed and
//                         copied into BackBuffer;
//   D1_DrawFieldPresent   the same and the present of the whole picture into an 800 x 600
//                         window in window mode 7 (stretched to 800 x 600), headless;
//   D1_PresentChangedFrame  the present alone, of a frame unlike the one before (the
//                         drawn picture and a plain one in turn);
//   D1_InitNextBuchstabe  the choice of the next letter with its eight orientations and
//                         the permanent word's panel.
// Beside them the same field built with SDL2 surfaces: SDL_BlitSurface of the background,
// colour-keyed glyph cells from a sheet surface, the field into the screen surface, and
// SDL_BlitScaled of the screen to 800 x 600.
//
// On a display (an Xvfb of the benchmark's own, 1024 x 768 x 24, xvfb_server.h):
//   D1_PresentChangedFrame_Display   the present of a changed frame as a pupil sees it:
//                         PresentBand into the 800 x 600 window on the sdl backend and
//                         the main thread's show of what changed (vxplat_screen_show_dirty:
//                         the window's surface put to the server);
//   SDL_PresentChangedFrame_Display  SDL_BlitScaled of the screen surface into the
//                         surface of an 800 x 600 SDL window and SDL_UpdateWindowSurface.
// Both show through the window's surface without acceleration
// (SDL_HINT_FRAMEBUFFER_ACCELERATION=0, as our backend sets it), and count the server's
// CPU time per frame (server_cpu_us).
//
// Figures: SDL's time over ours of the same frame (real time, minimum / median of the
// interleaved rounds), each row pair measured in the same rounds.
// On a quiet machine (load 1.2-2.8, nothing else running), two runs of
//   bench/interleaved.sh -n 3 -c 0,1 -f 'DrawFieldPresent|PresentChangedFrame/'
//     OLD/bench/d1_frame_bench build/bench/d1_frame_bench
// with OLD a build of the program before the row compare below:
//   D1_DrawFieldPresent (the frame of the falling phase drawn and presented into the
//     window; the picture is the one before, so the present compares and writes nothing):
//     1.82x / 1.82x and 1.82x / 1.83x (ours 306-315 us, SDL 556-574 us); the build
//     before: 0.81x / 0.78x and 0.80x / 0.79x (679-701 us)
//   D1_PresentChangedFrame (a present of a frame unlike the one before, in memory):
//     2.43x / 2.51x and 2.48x / 2.39x (ours 127-133 us, SDL 316-328 us)
// D1_DrawField and the display rows were not taken on a quiet machine this time.
// Instructions a frame of D1_DrawFieldPresent (valgrind --tool=callgrind, repeatable under
// load): 2.35 million, 1.24 million in the present and 1.11 million in the draw, with
//   valgrind --tool=callgrind --toggle-collect='PresentBand(int, int, bool)'
//     --toggle-collect='FallingLetter(int)' build/bench/d1_frame_bench
//     --benchmark_filter='D1_DrawFieldPresent/'
// and the inclusive counts of PresentBand and FallingLetter over their calls
// (callgrind_annotate --inclusive=yes --tree=caller).
#include "bench/game_frame.h"
#include "bench/xvfb_server.h"
#include "game/d1/config.h"
#include "game/d1/fall.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/image/image.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace gameframe;

constexpr int Cell = 56;
constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
constexpr int WallRowsShown = 6;
const char Word[] = "Regenschirm";   // 11 letters
constexpr int Built = 5;

intptr_t ignoreEvent(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// The game's pictures and the word's state.
void setUpGame()
{
    if (!SetUpGameScreen(EditionD1, FieldW, FieldH))
        return;
    SeparatorLine.load("xs=%d,ys=1,directx,bgcolor=FFFFFF,nostdout", FieldW);
    LoadGlyphSheet(GlyphSheets[0], Cell);
    HasGlyphSheet[0] = true;
    HasGlyphSheetHover[0] = HasGlyphSheetPressed[0] = false;
    GlyphSheetCount = 1;
    UnderscoreGlyph.load("xs=%d,ys=6,directx,bgcolor=FFFFFF,nostdout", Cell);
    chs_xs = Cell;
    chs_ys = Cell;
    for (vxImage& image : OrientationImages)
        image.load("xs=%d,ys=%d,directx,nostdout", Cell, Cell);
    MaxWallRows = 6;
    WallRows = WallRowsShown + 1;

    std::snprintf(CurrentWord, sizeof CurrentWord, "%s", Word);
    WordLength = int32_t(std::strlen(Word));
    for (int i = 0; i < WordLength.load(); i++)
        LetterSheet[i] = 0;
    WordX = 0;
    WordBaseline = FieldH - Cell * WallRows.load();
    std::memset(BuiltWord, ' ', size_t(WordLength.load()));
    for (int i = 0; i < Built; i++)
        BuiltWord[i * 2] = Word[i * 2];
    wortpermanent = true;
    wortpermanentcolor = 0xFFFF00;
    zielblinkt = true;
    GamePhase = PhaseInitNextBuchstabe;
    InitNextBuchstabe(GameFrameLogic);
    FallChar = 'r';   // its places blink
    BlinkTicks = 30;
    FallY = 20;
}

// An 800 x 600 window on a fresh platform as the present's target, in window mode 7.
void openPresentWindow(vxllgui_window* window)
{
    vxplat_stop();
    vxplat_start();
    vxllgui_init();
    vxllgui_open(window, ignoreEvent, nullptr, 0, 0, 800, 600, "Quorbel-D1", vxllgui_options{});
    vxllgui_initdirectx(window, true, false, false);
    PresentWindow = window;
    WaitAfterPresent = false;
    CurtainRunning = false;
    WinMode = 7;
    FittedWidth = 800;
    FittedHeight = 600;
}

void closePresentWindow(vxllgui_window* window)
{
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    vxllgui_close(window);
    vxplat_stop();
}

void BM_D1_DrawField(benchmark::State& state)
{
    setUpGame();
    Measure(state, [] { FallingLetter(GameFrameDraw); });
}
BENCHMARK(BM_D1_DrawField)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D1_DrawFieldPresent(benchmark::State& state)
{
    setUpGame();
    vxllgui_window window;
    openPresentWindow(&window);
    ScreenPicture = &BackBuffer;
    Measure(state, [] {
        FallingLetter(GameFrameDraw);
        PresentBand(0, GameScreenHeight, true);
        vxheadless_clear_records();
    });
    closePresentWindow(&window);
}
BENCHMARK(BM_D1_DrawFieldPresent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The present alone, of a frame unlike the one before: the picture drawn by the falling
// phase and a plain one in turn, each stretched whole to 800 x 600 (window mode 7).
void BM_D1_PresentChangedFrame(benchmark::State& state)
{
    setUpGame();
    FallingLetter(GameFrameDraw);
    vxImage plain;
    plain.load("xs=%d,ys=%d,directx,bgcolor=203040,nostdout", GameScreenWidth, GameScreenHeight);
    vxllgui_window window;
    openPresentWindow(&window);
    bool drawn = false;
    Measure(state, [&] {
        drawn = !drawn;
        ScreenPicture = drawn ? &BackBuffer : &plain;
        PresentBand(0, GameScreenHeight, true);
        vxheadless_clear_records();
    });
    closePresentWindow(&window);
}
BENCHMARK(BM_D1_PresentChangedFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The X server's CPU time per iteration since `before`, in microseconds.
void countServer(benchmark::State& state, double before)
{
    state.counters["server_cpu_us"] = (xvfb_shared().server.cpu() - before) * 1e6 / double(state.iterations());
}

void BM_D1_PresentChangedFrame_Display(benchmark::State& state)
{
    setUpGame();
    FallingLetter(GameFrameDraw);
    vxImage plain;
    plain.load("xs=%d,ys=%d,directx,bgcolor=203040,nostdout", GameScreenWidth, GameScreenHeight);
    if (!xvfb_startsdl()) {
        state.SkipWithError("no X server or no sdl backend");
        setenv("VEXA_BACKEND", "headless", 1);
        return;
    }
    vxllgui_window window;
    openPresentWindow(&window);
    vxllgui_pumpmessages();
    bool drawn = false;
    double server = xvfb_shared().server.cpu();
    Measure(state, [&] {
        drawn = !drawn;
        ScreenPicture = drawn ? &BackBuffer : &plain;
        PresentBand(0, GameScreenHeight, true);
        vxplat_screen_show_dirty();
    });
    countServer(state, server);
    closePresentWindow(&window);
    setenv("VEXA_BACKEND", "headless", 1);
}
BENCHMARK(BM_D1_PresentChangedFrame_Display)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D1_InitNextBuchstabe(benchmark::State& state)
{
    setUpGame();
    Measure(state, [] {
        GamePhase = PhaseInitNextBuchstabe;
        InitNextBuchstabe(GameFrameLogic);
    });
}
BENCHMARK(BM_D1_InitNextBuchstabe)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- SDL2 -------------------------------------------------------------------------------

struct SdlField {
    SDL_Surface *background, *field, *screen, *window, *sheet, *separator, *underscore, *panel, *letter;
    SdlField()
    {
        background = BackgroundSurface(FieldW, FieldH);
        field = Surface(FieldW, FieldH);
        screen = Surface(1024, 768);
        window = Surface(800, 600);
        sheet = SheetSurface(Cell);
        separator = Surface(FieldW, 1);
        SDL_FillRect(separator, nullptr, 0xFFFFFF);
        underscore = Surface(Cell, 6);
        SDL_FillRect(underscore, nullptr, 0xFFFFFF);
        SDL_SetColorKey(underscore, SDL_TRUE, 0);
        panel = Surface(WordPanelW, WordPanelH);
        SDL_Rect from{0, WordPanelY, WordPanelW, WordPanelH};
        SDL_BlitSurface(background, &from, panel, nullptr);
        letter = Surface(Cell, Cell);   // the falling letter's orientation image
        SDL_Rect cell{Cell, 0, Cell, Cell};
        SDL_BlitSurface(sheet, &cell, letter, nullptr);
        SDL_SetColorKey(letter, SDL_TRUE, 0);
    }
    ~SdlField()
    {
        for (SDL_Surface* s : {background, field, screen, window, sheet, separator, underscore, panel, letter})
            SDL_FreeSurface(s);
    }
    void glyph(int index, int x, int y) { BlitGlyph(sheet, Cell, index, field, x, y); }
    // The same field as the falling phase's draw call.
    void draw()
    {
        int baseline = FieldH - Cell * (WallRowsShown + 1);
        SDL_BlitSurface(background, nullptr, field, nullptr);
        SDL_Rect line{0, baseline, FieldW, 1};
        SDL_BlitSurface(separator, nullptr, field, &line);
        SDL_Rect p{WordPanelX, WordPanelY, WordPanelW, WordPanelH};
        SDL_BlitSurface(panel, nullptr, field, &p);
        for (int k = 1; k <= WallRowsShown; k++)
            for (int x = 0; x < FieldW; x += Cell)
                glyph(0, x, FieldH - k * Cell);
        for (int i = 0; i < 11; i++) {
            if (i % 2 == 0 && i / 2 < Built) {
                glyph(1 + i, i * Cell, baseline);
            } else if (i != 3) {   // a blinking place hidden
                SDL_Rect u{i * Cell, baseline + Cell - 6, Cell, 6};
                SDL_BlitSurface(underscore, nullptr, field, &u);
            }
        }
        SDL_Rect l{5 * Cell, 20, Cell, Cell};
        SDL_BlitSurface(letter, nullptr, field, &l);
        SDL_Rect f{FieldX, FieldY, FieldW, FieldH};
        SDL_BlitSurface(field, nullptr, screen, &f);
    }
};

void BM_SDL_DrawField(benchmark::State& state)
{
    SdlField sdl;
    Measure(state, [&] { sdl.draw(); });
}
BENCHMARK(BM_SDL_DrawField)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SDL_DrawFieldPresent(benchmark::State& state)
{
    SdlField sdl;
    Measure(state, [&] {
        sdl.draw();
        SDL_BlitScaled(sdl.screen, nullptr, sdl.window, nullptr);
    });
}
BENCHMARK(BM_SDL_DrawFieldPresent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same with SDL: the drawn screen and a plain one scaled to 800 x 600 in turn.
void BM_SDL_PresentChangedFrame(benchmark::State& state)
{
    SdlField sdl;
    sdl.draw();
    SDL_Surface* plain = Surface(1024, 768);
    SDL_FillRect(plain, nullptr, 0x203040);
    bool drawn = false;
    Measure(state, [&] {
        drawn = !drawn;
        SDL_BlitScaled(drawn ? sdl.screen : plain, nullptr, sdl.window, nullptr);
    });
    SDL_FreeSurface(plain);
}
BENCHMARK(BM_SDL_PresentChangedFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SDL_PresentChangedFrame_Display(benchmark::State& state)
{
    XvfbShared& x = xvfb_shared();
    if (!x.display) {
        state.SkipWithError("no X server");
        return;
    }
    setenv("DISPLAY", x.server.display.c_str(), 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL has no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Quorbel-D1", 0, 0, 800, 600, SDL_WINDOW_SHOWN);
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
    if (shown) {
        SdlField sdl;
        sdl.draw();
        SDL_Surface* plain = Surface(1024, 768);
        SDL_FillRect(plain, nullptr, 0x203040);
        bool drawn = false;
        double server = x.server.cpu();
        Measure(state, [&] {
            drawn = !drawn;
            SDL_BlitScaled(drawn ? sdl.screen : plain, nullptr, shown, nullptr);
            SDL_UpdateWindowSurface(window);
        });
        countServer(state, server);
        SDL_FreeSurface(plain);
    } else {
        state.SkipWithError("no SDL window on the X server");
    }
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SDL_PresentChangedFrame_Display)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
