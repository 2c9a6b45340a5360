// Edition D3's click wait and drop-bounce intro, one frame of each.
//
// A group of ten rows of twelve letters at 48-pixel cells, the mouse over the fifth row:
//   D3_ClickWaitDraw   one draw call of the click wait: the field composed with every
//                      row (the hovered one from its hover sheet), copied into BackBuffer,
//                      and the time bar;
//   D3_DropBounce      one frame step and one draw call of the drop-bounce intro (begun
//                      again whenever it has settled).
// Beside them the same field built with SDL2 surfaces: SDL_BlitSurface of the background,
// 120 colour-keyed glyph cells from a sheet surface and the field into the screen
// surface. Each reports the median and the 99th percentile of its iterations in
// microseconds (counters median_us, p99_us).
#include "game/d1/common/phase.h"
#include "game/d3/groups.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"
#include "vexa/core/image/image.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Cell = 48;
constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
constexpr int Rows = 10, Letters = 12;

// Microseconds of each iteration; the median and the 99th percentile as counters.
struct Samples {
    std::vector<double> us;
    std::chrono::steady_clock::time_point start;
    void begin() { start = std::chrono::steady_clock::now(); }
    void end()
    {
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    void report(benchmark::State& state)
    {
        if (us.empty())
            return;
        std::sort(us.begin(), us.end());
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
};

// A glyph-like cell: a bevel around black (transparent) with a coloured stroke.
uint32_t glyphPixel(int index, int x, int y)
{
    if (y < 2 || x < 2 || x >= Cell - 2 || y >= Cell - 2)
        return 0x606060;
    int stroke = 6 + index % 7;
    bool ink = (x > 10 && x < 10 + stroke) || (y > 24 && y < 24 + stroke && x < 34);
    return ink ? 0xF0C020u + uint32_t(index) : 0u;
}

uint32_t backgroundPixel(int x, int y)
{
    return uint32_t(((x * 255 / FieldW) << 16) | ((y * 255 / FieldH) << 8) | 0x40);
}

void sheet(vxImage& s, uint32_t tint)
{
    s.load("xs=%d,ys=%d,truecolor,nostdout", 16 * Cell, 4 * Cell);
    for (int k = 0; k < 64; k++)
        for (int y = 0; y < Cell; y++)
            for (int x = 0; x < Cell; x++) {
                uint32_t p = glyphPixel(k, x, y);
                s.setPixel((k % 16) * Cell + x, (k / 16) * Cell + y, int(p ? p ^ tint : 0));
            }
    s.convert("directx");
}

// The game's pictures and a laid-out group, once per process.
void setUpGame()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    char tmpl[] = "/tmp/d3_frame_bench_XXXXXX";
    std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    setenv("HOME", dir.c_str(), 1);
    setenv("VEXA_BACKEND", "headless", 1);
    ForgetFolders();
    SetUpFolders();
    SelectEdition(EditionD3);
    ImageFormat = "directx";

    vxllgui_nocolorkey = true;
    BackBuffer.load("xs=1024,ys=768,directx,bgcolor=000000,nostdout");
    FieldBackground.load("xs=%d,ys=%d,truecolor,nostdout", FieldW, FieldH);
    for (int y = 0; y < FieldH; y++)
        for (int x = 0; x < FieldW; x++)
            FieldBackground.setPixel(x, y, int(backgroundPixel(x, y)));
    FieldBackground.convert("directx");
    FieldBuffer.load("xs=%d,ys=%d,directx,nostdout", FieldW, FieldH);
    PanelPictures.timeBar.load("xs=360,ys=40,directx,bgcolor=808000,nostdout");
    vxllgui_nocolorkey = false;
    PanelPictures.timePointer.load("xs=12,ys=38,directx,bgcolor=FF8000,nostdout");

    sheet(GlyphSheets[0], 0);
    sheet(GlyphSheetsHover[0], 0x202020);
    sheet(GlyphSheetsPressed[0], 0x404040);
    HasGlyphSheet[0] = HasGlyphSheetHover[0] = HasGlyphSheetPressed[0] = true;
    GlyphSheetCount = 1;
    chs_xs = Cell;
    chs_ys = Cell;

    // Ten rows of twelve letters, centred as the game lays them out.
    SpellingCount = Rows;
    GroupSheet = 0;
    int32_t y0 = (FieldH - Rows * Cell) / 2, x0 = (FieldW - Letters * Cell) / 2;
    for (int i = 0; i < Rows; i++) {
        SpellingRowD3& row = SpellingRows[i];
        std::snprintf(row.text, sizeof row.text, "Schreibtisc%c", 'a' + i);
        row.length = Letters;
        row.correct = i == 0;
        row.y = y0 + i * Cell;
        for (int j = 0; j < Letters; j++)
            row.targetX[j] = x0 + j * Cell;
    }
    MouseX = FieldX + x0 + 3 * Cell + 10;
    MouseY = FieldY + y0 + 4 * Cell + 10;
    LeftDown = false;
    LeftClicked = false;
    Autoplay = false;
    Timeout = 1000000;
    TimeBarMin = 0;
    TimeBarMax = 300;
}

void BM_D3_ClickWaitDraw(benchmark::State& state)
{
    setUpGame();
    GamePhase = PhaseEvaluateClickD3;
    ClickTicks = 50;
    Samples s;
    for (auto _ : state) {
        s.begin();
        EvaluateClickD3(GameFrameDraw);
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_D3_ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D3_DropBounce(benchmark::State& state)
{
    setUpGame();
    SetGamePhase(PhaseDropBounceD3);
    Samples s;
    for (auto _ : state) {
        if (GamePhase.load() != PhaseDropBounceD3)
            SetGamePhase(PhaseDropBounceD3);
        s.begin();
        IntroDropBounceD3(GameFrameStep);
        IntroDropBounceD3(GameFrameDraw);
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_D3_DropBounce)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- SDL2 -------------------------------------------------------------------------------

SDL_Surface* surface(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
}

struct SdlField {
    SDL_Surface *background, *field, *screen, *sheet;
    SdlField()
    {
        background = surface(FieldW, FieldH);
        for (int y = 0; y < FieldH; y++) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(background->pixels) +
                                                        size_t(y) * size_t(background->pitch));
            for (int x = 0; x < FieldW; x++)
                row[x] = backgroundPixel(x, y);
        }
        field = surface(FieldW, FieldH);
        screen = surface(1024, 768);
        sheet = surface(16 * Cell, 4 * Cell);
        for (int y = 0; y < sheet->h; y++) {
            uint32_t* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) + size_t(y) * size_t(sheet->pitch));
            for (int x = 0; x < sheet->w; x++)
                row[x] = glyphPixel((y / Cell) * 16 + x / Cell, x % Cell, y % Cell);
        }
        SDL_SetColorKey(sheet, SDL_TRUE, 0);
    }
    ~SdlField()
    {
        for (SDL_Surface* s : {background, field, screen, sheet})
            SDL_FreeSurface(s);
    }
    // The same field as the click wait's draw call (the rows at their cells).
    void draw()
    {
        SDL_BlitSurface(background, nullptr, field, nullptr);
        int32_t y0 = (FieldH - Rows * Cell) / 2, x0 = (FieldW - Letters * Cell) / 2;
        for (int i = 0; i < Rows; i++)
            for (int j = 0; j < Letters; j++) {
                int index = 1 + (i + j) % 60;
                SDL_Rect from{(index % 16) * Cell, (index / 16) * Cell, Cell, Cell};
                SDL_Rect to{x0 + j * Cell, y0 + i * Cell, Cell, Cell};
                SDL_BlitSurface(sheet, &from, field, &to);
            }
        SDL_Rect f{FieldX, FieldY, FieldW, FieldH};
        SDL_BlitSurface(field, nullptr, screen, &f);
    }
};

void BM_SDL_ClickWaitDraw(benchmark::State& state)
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
BENCHMARK(BM_SDL_ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
