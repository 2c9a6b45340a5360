// Edition D1's falling letter, one frame of it.
//
// The field of an 11-letter word at 56-pixel cells, five letters built, six wall rows,
// the permanent word's panel and the blinking target places, the letter falling:
//   D1_DrawField          one draw call of the falling phase: the field composed and
//                         copied into BackBuffer;
//   D1_DrawFieldPresent   the same and the present of the whole picture into an 800 x 600
//                         window in window mode 7 (stretched to 800 x 600), headless;
//   D1_InitNextBuchstabe  the choice of the next letter with its eight orientations and
//                         the permanent word's panel.
// Beside them the same field built with SDL2 surfaces: SDL_BlitSurface of the background,
// colour-keyed glyph cells from a sheet surface, the field into the screen surface, and
// SDL_BlitScaled of the screen to 800 x 600. Each reports the median and the 99th
// percentile of its iterations in microseconds, wall clock (median_us, p99_us) and the
// thread's CPU time (median_cpu_us, p99_cpu_us).
#include "game/d1/config.h"
#include "game/d1/fall.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/state.h"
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

constexpr int Cell = 56;
constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
constexpr int WallRowsShown = 6;
const char Word[] = "Regenschirm";   // 11 letters
constexpr int Built = 5;

intptr_t ignoreEvent(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// Microseconds of each iteration, on the wall clock and in the thread's CPU time (which
// leaves out the time the thread waited for a core on a loaded machine); the median and
// the 99th percentile of each as counters.
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Samples {
    std::vector<double> us, cpu;
    std::chrono::steady_clock::time_point start;
    double cpuStart = 0;
    void begin()
    {
        cpuStart = threadCpuUs();
        start = std::chrono::steady_clock::now();
    }
    void end()
    {
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(threadCpuUs() - cpuStart);
    }
    static void put(benchmark::State& state, std::vector<double>& v, const std::string& name)
    {
        std::sort(v.begin(), v.end());
        state.counters["median_" + name] = v[v.size() / 2];
        state.counters["p99_" + name] = v[std::min(v.size() - 1, v.size() * 99 / 100)];
    }
    void report(benchmark::State& state)
    {
        if (us.empty())
            return;
        put(state, us, "us");
        put(state, cpu, "cpu_us");
    }
};

// A glyph-like cell: black (transparent) around a coloured bar shape with a bevel.
uint32_t glyphPixel(int index, int x, int y)
{
    if (y < 2 || x < 2 || x >= Cell - 2 || y >= Cell - 2)
        return 0x606060;   // the bevel
    int stroke = 8 + index % 7;
    bool ink = (x > 12 && x < 12 + stroke) || (y > 30 && y < 30 + stroke && x < 40) || (index % 3 == 0 && y > 10 && y < 18);
    return ink ? 0xF0C020u + uint32_t(index) : 0u;
}

uint32_t backgroundPixel(int x, int y)
{
    return uint32_t(((x * 255 / FieldW) << 16) | ((y * 255 / FieldH) << 8) | 0x40);
}

// The game's pictures and the word's state, once per process.
void setUpGame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    char tmpl[] = "/tmp/d1_frame_bench_XXXXXX";
    std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("VEXA_BACKEND", "headless", 1);
    ForgetFolders();
    SetUpFolders();
    SelectEdition(EditionD1);
    ImageFormat = "directx";

    // Opaque pictures are made without a colour key.
    vxllgui_nocolorkey = true;
    BackBuffer.load("xs=1024,ys=768,directx,bgcolor=000000,nostdout");
    FieldBackground.load("xs=%d,ys=%d,truecolor,nostdout", FieldW, FieldH);
    for (int y = 0; y < FieldH; y++)
        for (int x = 0; x < FieldW; x++)
            FieldBackground.setPixel(x, y, int(backgroundPixel(x, y)));
    FieldBackground.convert("directx");
    FieldBuffer.load("xs=%d,ys=%d,directx,nostdout", FieldW, FieldH);
    vxllgui_nocolorkey = false;
    SeparatorLine.load("xs=%d,ys=1,directx,bgcolor=FFFFFF,nostdout", FieldW);

    GlyphSheets[0].load("xs=%d,ys=%d,truecolor,nostdout", 16 * Cell, 4 * Cell);
    for (int k = 0; k < 64; k++)
        for (int y = 0; y < Cell; y++)
            for (int x = 0; x < Cell; x++)
                GlyphSheets[0].setPixel((k % 16) * Cell + x, (k / 16) * Cell + y, int(glyphPixel(k, x, y)));
    GlyphSheets[0].convert("directx");
    HasGlyphSheet[0] = true;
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

void BM_D1_DrawField(benchmark::State& state)
{
    setUpGame();
    Samples s;
    for (auto _ : state) {
        s.begin();
        FallingLetter(GameFrameDraw);
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_D1_DrawField)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D1_DrawFieldPresent(benchmark::State& state)
{
    setUpGame();
    vxplat_stop();
    vxplat_start();
    vxllgui_init();
    vxllgui_window window;
    vxllgui_open(&window, ignoreEvent, nullptr, 0, 0, 800, 600, "Quorbel-D1", vxllgui_options{});
    vxllgui_initdirectx(&window, true, false, false);
    PresentWindow = &window;
    ScreenPicture = &BackBuffer;
    WaitAfterPresent = false;
    CurtainRunning = false;
    WinMode = 7;
    FittedWidth = 800;
    FittedHeight = 600;
    Samples s;
    for (auto _ : state) {
        s.begin();
        FallingLetter(GameFrameDraw);
        PresentBand(0, GameScreenHeight, true);
        s.end();
        vxheadless_clear_records();
    }
    s.report(state);
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    vxllgui_close(&window);
    vxplat_stop();
}
BENCHMARK(BM_D1_DrawFieldPresent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D1_InitNextBuchstabe(benchmark::State& state)
{
    setUpGame();
    Samples s;
    for (auto _ : state) {
        s.begin();
        GamePhase = PhaseInitNextBuchstabe;
        InitNextBuchstabe(GameFrameLogic);
        s.end();
    }
    s.report(state);
}
BENCHMARK(BM_D1_InitNextBuchstabe)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- SDL2 -------------------------------------------------------------------------------

SDL_Surface* surface(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
}

void fill(SDL_Surface* s, uint32_t (*pixel)(int, int))
{
    for (int y = 0; y < s->h; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; x++)
            row[x] = pixel(x, y);
    }
}

struct SdlField {
    SDL_Surface *background, *field, *screen, *window, *sheet, *separator, *underscore, *panel, *letter;
    SdlField()
    {
        background = surface(FieldW, FieldH);
        fill(background, backgroundPixel);
        field = surface(FieldW, FieldH);
        screen = surface(1024, 768);
        window = surface(800, 600);
        sheet = surface(16 * Cell, 4 * Cell);
        for (int y = 0; y < sheet->h; y++) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + size_t(y) * size_t(sheet->pitch));
            for (int x = 0; x < sheet->w; x++)
                row[x] = glyphPixel((y / Cell) * 16 + x / Cell, x % Cell, y % Cell);
        }
        SDL_SetColorKey(sheet, SDL_TRUE, 0);
        separator = surface(FieldW, 1);
        SDL_FillRect(separator, nullptr, 0xFFFFFF);
        underscore = surface(Cell, 6);
        SDL_FillRect(underscore, nullptr, 0xFFFFFF);
        SDL_SetColorKey(underscore, SDL_TRUE, 0);
        panel = surface(WordPanelW, WordPanelH);
        SDL_Rect from{0, WordPanelY, WordPanelW, WordPanelH};
        SDL_BlitSurface(background, &from, panel, nullptr);
        letter = surface(Cell, Cell);   // the falling letter's orientation image
        SDL_Rect cell{Cell, 0, Cell, Cell};
        SDL_BlitSurface(sheet, &cell, letter, nullptr);
        SDL_SetColorKey(letter, SDL_TRUE, 0);
    }
    ~SdlField()
    {
        for (SDL_Surface* s : {background, field, screen, window, sheet, separator, underscore, panel, letter})
            SDL_FreeSurface(s);
    }
    void glyph(int index, int x, int y)
    {
        SDL_Rect from{(index % 16) * Cell, (index / 16) * Cell, Cell, Cell};
        SDL_Rect to{x, y, Cell, Cell};
        SDL_BlitSurface(sheet, &from, field, &to);
    }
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
    Samples s;
    for (auto _ : state) {
        s.begin();
        sdl.draw();
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_SDL_DrawField)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SDL_DrawFieldPresent(benchmark::State& state)
{
    SdlField sdl;
    Samples s;
    for (auto _ : state) {
        s.begin();
        sdl.draw();
        SDL_BlitScaled(sdl.screen, nullptr, sdl.window, nullptr);
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_SDL_DrawFieldPresent)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
