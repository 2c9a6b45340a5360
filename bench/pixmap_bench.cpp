// Keyed truecolor merge of 1024 x 768 and DirectX-to-DirectX copy of the 621 x 501
// playing field, side by side with SDL2's keyed SDL_BlitSurface and memcpy of the same
// bytes.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <cstring>
#include <vector>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/plat.h"

namespace {

// A picture with transparent runs, like a sprite sheet: about a quarter of the pixels
// have the key.
uint32_t pattern(int x, int y, uint32_t key)
{
    uint32_t h = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
    if (((x / 37) + (y / 23)) % 4 == 0) return key;
    return (h & 0xFFFFFFu) | 0x010101u;
}

void make(vxpxmap* pm, int format, int w, int h)
{
    vxpxmap_init(pm);
    pm->format = uint32_t(format);
    pm->width = w;
    pm->height = h;
    vxpxmap_allocate(pm);
}

SDL_Surface* sdlsurface(int w, int h, uint32_t key, bool fill)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (fill) {
        for (int y = 0; y < h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
            for (int x = 0; x < w; ++x) row[x] = pattern(x, y, key);
        }
        SDL_SetColorKey(s, SDL_TRUE, key);
    }
    return s;
}

void BM_Merge_Truecolor_Keyed(benchmark::State& st)
{
    int w = int(st.range(0)), h = int(st.range(1));
    vxpxmap src, dst;
    make(&src, 3, w, h);
    make(&dst, 3, w, h);
    uint32_t key = src.palette[255];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) vxpxmap_ints(&src)[size_t(y) * size_t(w) + size_t(x)] = pattern(x, y, key);
    vxpxmap_clear(&dst, 0x336699);
    for (auto _ : st) {
        vxdraw_merge(&dst, &src, 0, 0, w, h, 0, 0);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
    vxpxmap_free(&src);
    vxpxmap_free(&dst);
}

void BM_DirectX_Copy_Keyed(benchmark::State& st)
{
    int w = int(st.range(0)), h = int(st.range(1));
    vxpxmap src, dst;
    make(&src, 6, w, h);
    make(&dst, 6, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) vxpxmap_setpixel(&src, x, y, int(pattern(x, y, 0)));
    vxpxmap_clear(&dst, 0x336699);
    for (auto _ : st) {
        vxdraw_merge(&dst, &src, 0, 0, w, h, 0, 0);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
    vxpxmap_free(&src);
    vxpxmap_free(&dst);
}

void BM_SDL_BlitSurface_Keyed(benchmark::State& st)
{
    int w = int(st.range(0)), h = int(st.range(1));
    SDL_Surface* src = sdlsurface(w, h, 0xF00000, true);
    SDL_Surface* dst = sdlsurface(w, h, 0, false);
    SDL_FillRect(dst, nullptr, 0x336699);
    for (auto _ : st) {
        SDL_Rect r{0, 0, w, h};
        SDL_BlitSurface(src, nullptr, dst, &r);
        benchmark::ClobberMemory();
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * w * h * 4);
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
BENCHMARK(BM_SDL_BlitSurface_Keyed)->Args({1024, 768});
BENCHMARK(BM_Memcpy)->Args({1024, 768});
BENCHMARK(BM_DirectX_Copy_Keyed)->Args({621, 501});
BENCHMARK(BM_SDL_BlitSurface_Keyed)->Args({621, 501});
BENCHMARK(BM_Memcpy)->Args({621, 501});
