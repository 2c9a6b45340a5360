// Shared by the game's frame benchmarks: samples, the headless game screen, glyph
// sheets, and their SDL2 twins.
#include "bench/game_frame.h"

#include "game/shell/charset/charset.h"
#include "game/shell/folders.h"
#include "game/shell/panels/panels.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace gameframe {

namespace {

// Reads the calling thread's CPU clock in microseconds, so time spent waiting for a core on a
// loaded machine is not counted.
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// Sorts v in place and needs it non-empty. The median is the upper middle element, and the p99
// index is clamped to the last element: 10 samples give v[5] and v[9], and 150 samples give v[75]
// and v[148].
void put(benchmark::State& state, std::vector<double>& v, const std::string& name)
{
    std::sort(v.begin(), v.end());
    state.counters["median_" + name] = v[v.size() / 2];
    state.counters["p99_" + name] = v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

} // namespace

// Must run before end(), which measures from the two starting points stored here.
void Samples::begin()
{
    cpuStart = threadCpuUs();
    start = std::chrono::steady_clock::now();
}

void Samples::end()
{
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // Both vectors grow together on each end(), so they always hold the same number of samples.
    cpu.push_back(threadCpuUs() - cpuStart);
}

void Samples::report(benchmark::State& state)
{
    // With no iterations nothing is reported, which also keeps put from indexing an empty vector.
    if (us.empty())
        return;
    put(state, us, "us");
    put(state, cpu, "cpu_us");
}

uint32_t GlyphPixel(int cell, int index, int x, int y, uint32_t tint)
{
    // For cell 24: bevel 1, left 5, middle 12, stroke 3 + index % 7. Cells smaller than 24 get no
    // grey border.
    int bevel = cell / 24;
    if (y < bevel || x < bevel || x >= cell - bevel || y >= cell - bevel)
        return 0x606060;
    int left = cell * 3 / 14, middle = cell / 2, stroke = cell / 7 + index % 7;
    // The ink is a vertical bar, a horizontal bar ending at five sevenths of the cell, and, for
    // every third index, a short extra bar.
    bool ink = (x > left && x < left + stroke) || (y > middle && y < middle + stroke && x < cell * 5 / 7) ||
               (index % 3 == 0 && y > cell / 5 && y < cell / 3);
    // The ink colour differs per index before the tint is xored in. Every other pixel is 0, the
    // black that the SDL sheets key out.
    return ink ? (0xF0C020u + uint32_t(index)) ^ tint : 0u;
}

uint32_t BackgroundPixel(int w, int h, int x, int y)
{
    // Red rises with x and green with y, while blue stays at 0x40. For x < w, red stays within
    // 0..254.
    return uint32_t(((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x40);
}

bool SetUpGameScreen(const GameEdition& edition, int w, int h)
{
    // The edition is recognised by its address. Scratch folders and environment are set only on
    // the first call, and the pictures are reloaded on each change of edition.
    static const GameEdition* current = nullptr;
    if (current == &edition)
        return false;
    if (!current) {
        char tmpl[] = "/tmp/game_frame_bench_XXXXXX";
        std::string dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
        setenv("VEXA_BACKEND", "headless", 1);
        ForgetFolders();
        SetUpFolders();
    }
    current = &edition;
    SelectEdition(edition);
    ImageFormat = "directx";

    // Opaque pictures are made without a colour key.
    vxllgui_nocolorkey = true;
    BackBuffer.load("xs=1024,ys=768,directx,bgcolor=000000,nostdout");
    // The field background is filled pixel by pixel in truecolor, then converted to directx.
    FieldBackground.load("xs=%d,ys=%d,truecolor,nostdout", w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            FieldBackground.setPixel(x, y, int(BackgroundPixel(w, h, x, y)));
    FieldBackground.convert("directx");
    FieldBuffer.load("xs=%d,ys=%d,directx,nostdout", w, h);
    // Pictures loaded after this point get a colour key again.
    vxllgui_nocolorkey = false;
    return true;
}

void LoadGlyphSheet(vxImage& sheet, int cell, uint32_t tint)
{
    // 64 glyphs, where glyph k sits in column k % 16 and row k / 16.
    sheet.load("xs=%d,ys=%d,truecolor,nostdout", 16 * cell, 4 * cell);
    for (int k = 0; k < 64; k++)
        for (int y = 0; y < cell; y++)
            for (int x = 0; x < cell; x++)
                sheet.setPixel((k % 16) * cell + x, (k / 16) * cell + y, int(GlyphPixel(cell, k, x, y, tint)));
    // As the game keeps its sheets: 8-bit where their colours allow.
    if (!SheetToIndexed(sheet))
        sheet.convert("directx");
}

void SetUpClickWait(int cell, bool pressed, int x, int y)
{
    // Only the time bar is made without a colour key; the pointer keeps one.
    vxllgui_nocolorkey = true;
    PanelPictures.timeBar.load("xs=360,ys=40,directx,bgcolor=808000,nostdout");
    vxllgui_nocolorkey = false;
    PanelPictures.timePointer.load("xs=12,ys=38,directx,bgcolor=FF8000,nostdout");
    LoadGlyphSheet(GlyphSheets[0], cell);
    LoadGlyphSheet(GlyphSheetsHover[0], cell, 0x202020);
    if (pressed)
        LoadGlyphSheet(GlyphSheetsPressed[0], cell, 0x404040);
    HasGlyphSheet[0] = HasGlyphSheetHover[0] = true;
    // The pressed flag matches whether a pressed sheet was loaded above.
    HasGlyphSheetPressed[0] = pressed;
    GlyphSheetCount = 1;
    chs_xs = cell;
    chs_ys = cell;
    MouseX = x;
    MouseY = y;
    LeftDown = false;
    LeftClicked = false;
    Autoplay = false;
    Timeout = 1000000;
    TimeBarMin = 0;
    TimeBarMax = 300;
}

SDL_Surface* Surface(int w, int h)
{
    // 32-bit RGB888, so SurfaceRow can treat each row as uint32_t pixels.
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
}

uint32_t* SurfaceRow(SDL_Surface* s, int y)
{
    // Rows are addressed by pitch in bytes, which can exceed w * 4.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

SDL_Surface* BackgroundSurface(int w, int h)
{
    SDL_Surface* s = Surface(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            SurfaceRow(s, y)[x] = BackgroundPixel(w, h, x, y);
    return s;
}

SDL_Surface* SheetSurface(int cell, uint32_t tint)
{
    SDL_Surface* s = Surface(16 * cell, 4 * cell);
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            SurfaceRow(s, y)[x] = GlyphPixel(cell, (y / cell) * 16 + x / cell, x % cell, y % cell, tint);
    // Colour key 0 keeps the black non-ink pixels out of blits.
    SDL_SetColorKey(s, SDL_TRUE, 0);
    return s;
}

void BlitGlyph(SDL_Surface* sheet, int cell, int index, SDL_Surface* field, int x, int y)
{
    // For cell 24 and index 17, the source cell starts at (24, 24).
    SDL_Rect from{(index % 16) * cell, (index / 16) * cell, cell, cell};
    SDL_Rect to{x, y, cell, cell};
    SDL_BlitSurface(sheet, &from, field, &to);
}

// Creates and owns the five surfaces; the screen is always 1024 x 768.
SdlClickWait::SdlClickWait(int w, int h, int cell, int x, int y)
    : cell(cell), x(x), y(y), background(BackgroundSurface(w, h)), field(Surface(w, h)), screen(Surface(1024, 768)),
      sheet(SheetSurface(cell)), hover(SheetSurface(cell, 0x202020))
{
}

SdlClickWait::~SdlClickWait()
{
    for (SDL_Surface* s : {background, field, screen, sheet, hover})
        SDL_FreeSurface(s);
}

} // namespace gameframe
