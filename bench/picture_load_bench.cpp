// Loading 1024 x 768 pictures: BMP and PPM through our readers and, side by side,
// through stb_image; PCX loaded and saved through ours. Each load makes its map (or
// stb's buffer) and frees it again.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <benchmark/benchmark.h>

#ifdef VEXA_HAVE_STB
#include <stb_image.h>
#endif

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int width = 1024, height = 768;

// A photo-like picture: smooth gradients with some noise, so that runs stay short.
void make_picture(vxpxmap* pm)
{
    vxpxmap_init(pm);
    pm->width = width;
    pm->height = height;
    pm->format = vxpxmap_truecolor;
    vxpxmap_allocate(pm);
    uint32_t seed = 12345;
    uint32_t* px = static_cast<uint32_t*>(pm->pixels);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            seed = seed * 1103515245 + 12345;
            uint32_t noise = (seed >> 16) & 7;
            uint32_t r = (x / 4 + noise) & 0xFF, g = (y / 3 + noise) & 0xFF, b = ((x + y) / 8) & 0xFF;
            px[size_t(y) * width + x] = r << 16 | g << 8 | b;
        }
}

struct Files {
    std::string dir, bmp, ppm, pcx, out;
    Files()
    {
        dir = (std::filesystem::temp_directory_path() / ("vxbench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(dir);
        bmp = dir + "/p.bmp";
        ppm = dir + "/p.ppm";
        pcx = dir + "/p.pcx";
        out = dir + "/out.pcx";
        vxpxmap pm;
        make_picture(&pm);
        vxpxmap_savetofile_bmp(&pm, bmp.c_str(), nullptr);
        vxpxmap_savetofile_ppm(&pm, ppm.c_str(), nullptr);
        vxpxmap_savetofile_pcx(&pm, pcx.c_str(), nullptr);
        vxpxmap_free(&pm);
    }
    ~Files() { std::filesystem::remove_all(dir); }
};

const Files& files()
{
    static Files f;
    return f;
}

template <bool (*Load)(vxpxmap*, const char*, char**, int, int, int, int)>
void ours(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        vxpxmap pm;
        vxpxmap_init(&pm);
        pm.width = width;
        pm.height = height;
        pm.format = vxpxmap_truecolor;
        vxpxmap_allocate(&pm);
        if (!Load(&pm, name.c_str(), nullptr, 0, 0, -1, -1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(pm.pixels);
        vxpxmap_free(&pm);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}

void BM_Bmp_Ours(benchmark::State& s) { ours<vxpxmap_loadfromfile_bmp>(s, files().bmp); }
void BM_Ppm_Ours(benchmark::State& s) { ours<vxpxmap_loadfromfile_ppm>(s, files().ppm); }
void BM_Pcx_Ours_Load(benchmark::State& s) { ours<vxpxmap_loadfromfile_pcx>(s, files().pcx); }

#ifdef VEXA_HAVE_STB
// components 3: stb's own 24-bit output; 4: 32-bit pixels, the same work as ours.
void stb(benchmark::State& state, const std::string& name, int components = 3)
{
    for (auto _ : state) {
        int w, h, n;
        unsigned char* p = stbi_load(name.c_str(), &w, &h, &n, components);
        if (!p)
            state.SkipWithError("stb_image failed");
        benchmark::DoNotOptimize(p);
        stbi_image_free(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
void BM_Bmp_Stb(benchmark::State& s) { stb(s, files().bmp); }
void BM_Ppm_Stb(benchmark::State& s) { stb(s, files().ppm); }
BENCHMARK(BM_Bmp_Stb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Stb)->Unit(benchmark::kMillisecond);
void BM_Bmp_Stb_32bit(benchmark::State& s) { stb(s, files().bmp, 4); }
void BM_Ppm_Stb_32bit(benchmark::State& s) { stb(s, files().ppm, 4); }
BENCHMARK(BM_Bmp_Stb_32bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Stb_32bit)->Unit(benchmark::kMillisecond);
#endif

void BM_Pcx_Ours_Save(benchmark::State& state)
{
    vxpxmap pm;
    make_picture(&pm);
    for (auto _ : state) {
        if (!vxpxmap_savetofile_pcx(&pm, files().out.c_str(), nullptr))
            state.SkipWithError("save failed");
    }
    vxpxmap_free(&pm);
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}

BENCHMARK(BM_Bmp_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx_Ours_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx_Ours_Save)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The parts of a load: the map's allocation alone, and a load into a map made once.
void BM_Allocate_Only(benchmark::State& state)
{
    for (auto _ : state) {
        vxpxmap pm;
        vxpxmap_init(&pm);
        pm.width = width;
        pm.height = height;
        pm.format = vxpxmap_truecolor;
        vxpxmap_allocate(&pm);
        benchmark::DoNotOptimize(pm.pixels);
        vxpxmap_free(&pm);
    }
}
void BM_Ppm_Ours_IntoExistingMap(benchmark::State& state)
{
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = width;
    pm.height = height;
    pm.format = vxpxmap_truecolor;
    vxpxmap_allocate(&pm);
    for (auto _ : state) {
        if (!vxpxmap_loadfromfile_ppm(&pm, files().ppm.c_str(), nullptr, 0, 0, -1, -1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(pm.pixels);
    }
    vxpxmap_free(&pm);
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
BENCHMARK(BM_Allocate_Only)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Ours_IntoExistingMap)->Unit(benchmark::kMillisecond);
} // namespace
