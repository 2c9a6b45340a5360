// Keyed truecolor merge of 1024 x 768 (plain, and through the run-length form of its key)
// and DirectX-to-DirectX copy of the 621 x 501 playing field, side by side with SDL2's keyed SDL_BlitSurface (plain, and with
// SDL_RLEACCEL, SDL's fast mode for colour-keyed surfaces) and memcpy of the same bytes.
// Before timing, every keyed copy is checked to give the same pixels as the others.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <cstring>
#include <vector>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/plat.h"

namespace {

constexpr uint32_t background = 0x336699;

// A picture with transparent runs, like a sprite sheet: about a quarter of the pixels
// have the key.
uint32_t pattern(int x, int y, uint32_t key)
{
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    if (((x / 37) + (y / 23)) % 4 == 0) return key;
    return (h & 0xFFFFFFu) | 0x010101u;
}

// What every keyed copy of the pattern onto the background must give.
std::vector<uint32_t> expected(int w, int h, uint32_t key)
{
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = pattern(x, y, key);
            out[size_t(y) * size_t(w) + size_t(x)] = p == key ? background : p;
        }
    return out;
}

void make(vxpxmap* pm, int format, int w, int h)
{
    vxpxmap_init(pm);
    pm->format = uint32_t(format);
    pm->width = w;
    pm->height = h;
    vxpxmap_allocate(pm);
}

bool samepixels(vxpxmap* pm, const std::vector<uint32_t>& want)
{
    for (int y = 0; y < pm->height; ++y)
        for (int x = 0; x < pm->width; ++x)
            if (uint32_t(vxpxmap_getpixel(pm, x, y)) != want[size_t(y) * size_t(pm->width) + size_t(x)]) return false;
    return true;
}

// The pattern as source and a target cleared with the background, both w x h.
void keyed_maps(vxpxmap* src, vxpxmap* dst, int format, int w, int h, uint32_t key)
{
    make(src, format, w, h);
    src->palette[255] = key;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) vxpxmap_setpixel(src, x, y, int(pattern(x, y, key)));
    make(dst, format, w, h);
    vxpxmap_clear(dst, int(background));
}

void ours(benchmark::State& st, int format, uint32_t key)
{
    int w = int(st.range(0)), h = int(st.range(1));
    vxpxmap src, dst;
    keyed_maps(&src, &dst, format, w, h, key);
    vxdraw_merge(&dst, &src, 0, 0, w, h, 0, 0);
    vxpxmap_clear(&dst, int(background));
    vxdraw_merge(&dst, &src, 0, 0, w, h, 0, 0);   // a DirectX source: through its run-length form
    if (!samepixels(&dst, expected(w, h, key)))
        st.SkipWithError("the keyed copy gave other pixels");
    for (auto _ : st) {
        vxdraw_merge(&dst, &src, 0, 0, w, h, 0, 0);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
    st.SetLabel(vxplat_have_avx2() ? "avx2" : "sse2");
    vxpxmap_free(&src);
    vxpxmap_free(&dst);
}

// The truecolor merge keys on palette entry 255; the DirectX copy on black (from its second
// copy on through the run-length form of its key, made before the timing).
void BM_Merge_Truecolor_Keyed(benchmark::State& st) { ours(st, vxpxmap_truecolor, 0xF00000); }

// The truecolor merge through the run-length form its caller made once, SDL_RLEACCEL's
// counterpart.
void BM_Merge_Truecolor_Keyed_Runs(benchmark::State& st)
{
    int w = int(st.range(0)), h = int(st.range(1));
    const uint32_t key = 0xF00000;
    vxpxmap src, dst;
    keyed_maps(&src, &dst, vxpxmap_truecolor, w, h, key);
    vxplat_keyruns runs;
    vxpxmap_keyruns_make(&runs, &src);
    vxpxmap_mergeruns(&dst, &src, runs, 0, 0, w, h, 0, 0);
    if (!runs.rows || !samepixels(&dst, expected(w, h, key)))
        st.SkipWithError("the keyed copy gave other pixels");
    for (auto _ : st) {
        vxpxmap_mergeruns(&dst, &src, runs, 0, 0, w, h, 0, 0);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
    vxplat_keyruns_free(&runs);
    vxpxmap_free(&src);
    vxpxmap_free(&dst);
}
void BM_DirectX_Copy_Keyed(benchmark::State& st) { ours(st, vxpxmap_directx, 0); }

SDL_Surface* sdlsurface(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
}

uint32_t* sdlrow(SDL_Surface* s, int y)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// Range 2: the key (0 or 0xF00000); range 3: 1 for SDL_RLEACCEL. The run-length form is
// made by the first blit, before the timing, as when a program blits a sprite often.
void BM_SDL_BlitSurface_Keyed(benchmark::State& st)
{
    int w = int(st.range(0)), h = int(st.range(1));
    uint32_t key = uint32_t(st.range(2));
    bool rle = st.range(3) != 0;
    SDL_Surface* src = sdlsurface(w, h);
    SDL_Surface* dst = sdlsurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sdlrow(src, y)[x] = pattern(x, y, key);
    SDL_SetColorKey(src, SDL_TRUE, key);
    if (rle) SDL_SetSurfaceRLE(src, 1);
    SDL_FillRect(dst, nullptr, background);
    SDL_Rect first{0, 0, w, h};
    SDL_BlitSurface(src, nullptr, dst, &first);
    std::vector<uint32_t> want = expected(w, h, key);
    bool same = true;
    for (int y = 0; y < h && same; ++y)
        same = std::memcmp(sdlrow(dst, y), want.data() + size_t(y) * size_t(w), size_t(w) * 4) == 0;
    if (!same) st.SkipWithError("SDL's keyed blit gave other pixels");
    for (auto _ : st) {
        SDL_Rect r{0, 0, w, h};
        SDL_BlitSurface(src, nullptr, dst, &r);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
    st.SetLabel(rle ? "RLEACCEL" : "plain");
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

void BM_Memcpy(benchmark::State& st)
{
    size_t n = size_t(st.range(0)) * size_t(st.range(1));
    std::vector<uint32_t> a(n, 0x123456), b(n, 0);
    for (auto _ : st) {
        std::memcpy(b.data(), a.data(), n * 4);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(n) * 4);
}

} // namespace

BENCHMARK(BM_Merge_Truecolor_Keyed)->Args({1024, 768});
BENCHMARK(BM_Merge_Truecolor_Keyed_Runs)->Args({1024, 768});
BENCHMARK(BM_SDL_BlitSurface_Keyed)->Args({1024, 768, 0xF00000, 0})->Args({1024, 768, 0xF00000, 1});
BENCHMARK(BM_Memcpy)->Args({1024, 768});
BENCHMARK(BM_DirectX_Copy_Keyed)->Args({621, 501});
BENCHMARK(BM_SDL_BlitSurface_Keyed)->Args({621, 501, 0, 0})->Args({621, 501, 0, 1});
BENCHMARK(BM_Memcpy)->Args({621, 501});
