// Shared by the game's frame benchmarks (d1_frame_bench with its D2 and D3 rows): the
// per-iteration samples, a headless game screen of a given edition, glyph sheets of a
// given cell size, and the same pictures as SDL2 surfaces for the rows beside ours.
//
// Each row sets the game up for its edition (SetUpGameScreen) before its loop; a set-up
// is redone only when another edition's row ran in between.
#pragma once

#include "game/shell/edition.h"
#include "vexa/core/image/image.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace gameframe {

// Microseconds of each iteration, on the wall clock and in the thread's CPU time (which
// leaves out the time the thread waited for a core on a loaded machine); the median and
// the 99th percentile of each as counters (median_us, p99_us, median_cpu_us,
// p99_cpu_us).
struct Samples {
    std::vector<double> us, cpu;
    std::chrono::steady_clock::time_point start;
    double cpuStart = 0;
    void begin();
    void end();
    void report(benchmark::State& state);
};

// Runs body once per iteration between the samples' begin and end, then reports.
template <typename Body>
void Measure(benchmark::State& state, Body body)
{
    Samples s;
    for (auto _ : state) {
        s.begin();
        body();
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}

// A glyph-like cell of a sheet with cells of cell x cell: a bevel around black
// (transparent) with a coloured bar shape; tint is xored into the ink (0 for the plain
// sheet, others for the pointer-over and pressed sheets).
uint32_t GlyphPixel(int cell, int index, int x, int y, uint32_t tint = 0);
// A colour ramp over a field of w x h.
uint32_t BackgroundPixel(int w, int h, int x, int y);

// The headless game screen of edition with a field of w x h: scratch folders, the
// back buffer, the field's background (the ramp) and buffer. Returns false when it was
// already set up for that edition (the caller keeps its own state then).
bool SetUpGameScreen(const GameEdition& edition, int w, int h);
// A sheet of 16 x 4 glyph cells of cell pixels as the game keeps its sheets (8-bit).
void LoadGlyphSheet(vxImage& sheet, int cell, uint32_t tint = 0);
// The click wait's set-up: the time bar's pictures, a plain and a pointer-over sheet (and
// a pressed one where pressed) of cell pixels as sheet 0, the letters' cell size, the
// pointer at (x, y) with no button down, a time-out far away.
void SetUpClickWait(int cell, bool pressed, int x, int y);

// ---- SDL2 ---------------------------------------------------------------------------

SDL_Surface* Surface(int w, int h);
uint32_t* SurfaceRow(SDL_Surface* s, int y);
// The background ramp of a field of w x h.
SDL_Surface* BackgroundSurface(int w, int h);
// A colour-keyed sheet of 16 x 4 glyph cells (as LoadGlyphSheet).
SDL_Surface* SheetSurface(int cell, uint32_t tint = 0);
// Glyph index of a sheet with cells of cell pixels to (x, y) of field.
void BlitGlyph(SDL_Surface* sheet, int cell, int index, SDL_Surface* field, int x, int y);

// A click wait's field with SDL2 surfaces: the background, a plain and a pointer-over
// sheet; draw(letters) blits the background, lets letters blit the glyphs into field,
// and the field into the screen at (x, y).
struct SdlClickWait {
    int cell, x, y;
    SDL_Surface *background, *field, *screen, *sheet, *hover;
    SdlClickWait(int w, int h, int cell, int x, int y);
    ~SdlClickWait();
    template <typename Letters>
    void draw(Letters letters)
    {
        SDL_BlitSurface(background, nullptr, field, nullptr);
        letters();
        SDL_Rect f{x, y, field->w, field->h};
        SDL_BlitSurface(field, nullptr, screen, &f);
    }
};

} // namespace gameframe
