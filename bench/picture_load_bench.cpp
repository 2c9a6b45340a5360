// Loading 1024 x 768 pictures: BMP and PPM through our readers and, side by side,
// through stb_image, both as Debian packages it (a file name to stbi_load) and compiled
// from its header at -O3 reading the file into a buffer it keeps, then decoding from
// memory (its fastest use), also giving 32-bit pixels as ours do; PCX loaded and saved
// through ours; BMP, PPM and PCX loaded in turn. Each load makes its map (or stb's buffer)
// and frees it again. A PPM load is measured against its floor (reading the file and
// copying its bytes into a map), and its parts are timed alone too.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <benchmark/benchmark.h>

#include "vexa/core/picture/filedata.h"

#ifdef VEXA_HAVE_STB
#include <stb_image.h>
#include "stb_image_o3.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// A truecolor map of the pictures' size, as a program makes one to load a picture into.
struct truecolor_map {
    vxpxmap pm;
    truecolor_map()
    {
        vxpxmap_init(&pm);
        pm.width = width;
        pm.height = height;
        pm.format = vxpxmap_truecolor;
        vxpxmap_allocate(&pm);
    }
    ~truecolor_map() { vxpxmap_free(&pm); }
    truecolor_map(const truecolor_map&) = delete;
    truecolor_map& operator=(const truecolor_map&) = delete;
};

template <bool (*Load)(vxpxmap*, const char*, char**, int, int, int, int)>
void ours(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        truecolor_map m;
        if (!Load(&m.pm, name.c_str(), nullptr, 0, 0, -1, -1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(m.pm.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}

void BM_Bmp_Ours(benchmark::State& s) { ours<vxpxmap_loadfromfile_bmp>(s, files().bmp); }
void BM_Ppm_Ours(benchmark::State& s) { ours<vxpxmap_loadfromfile_ppm>(s, files().ppm); }
void BM_Pcx_Ours_Load(benchmark::State& s) { ours<vxpxmap_loadfromfile_pcx>(s, files().pcx); }

// The whole file read into a buffer kept from one call to the next, with one read.
bool readkept(const std::string& name, std::vector<unsigned char>& buffer)
{
    int fd = open(name.c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            close(fd);
        return false;
    }
    if (buffer.size() < size_t(st.st_size))
        buffer.resize(size_t(st.st_size));
    bool ok = read(fd, buffer.data(), size_t(st.st_size)) == st.st_size;
    close(fd);
    return ok;
}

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
void stb_memory(benchmark::State& state, const std::string& name)
{
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        if (!readkept(name, buffer))
            state.SkipWithError("read failed");
        int w, h, n;
        unsigned char* p = stbo3_load_from_memory(buffer.data(), int(buffer.size()), &w, &h, &n, 3);
        if (!p)
            state.SkipWithError("stb_image failed");
        benchmark::DoNotOptimize(p);
        stbo3_free(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
void BM_Bmp_StbO3_Memory(benchmark::State& s) { stb_memory(s, files().bmp); }
void BM_Ppm_StbO3_Memory(benchmark::State& s) { stb_memory(s, files().ppm); }
// stb from memory giving 32-bit pixels, the same output as ours; the pixels are checked
// equal to our load's first.
void BM_Ppm_StbO3_Memory_32bit(benchmark::State& state)
{
    std::vector<unsigned char> buffer;
    {
        truecolor_map m;
        int w, h, n;
        unsigned char* p = readkept(files().ppm, buffer)
                               ? stbo3_load_from_memory(buffer.data(), int(buffer.size()), &w, &h, &n, 4)
                               : nullptr;
        bool same = p && vxpxmap_loadfromfile_ppm(&m.pm, files().ppm.c_str(), nullptr, 0, 0, -1, -1);
        const uint32_t* ours = static_cast<const uint32_t*>(m.pm.pixels);
        for (size_t i = 0; same && i < size_t(width) * height; i++)
            same = ours[i] == (uint32_t(p[i * 4]) << 16 | uint32_t(p[i * 4 + 1]) << 8 | p[i * 4 + 2]);
        stbo3_free(p);
        if (!same) {
            state.SkipWithError("stb and ours gave other pixels");
            return;
        }
    }
    for (auto _ : state) {
        if (!readkept(files().ppm, buffer))
            state.SkipWithError("read failed");
        int w, h, n;
        unsigned char* p = stbo3_load_from_memory(buffer.data(), int(buffer.size()), &w, &h, &n, 4);
        if (!p)
            state.SkipWithError("stb_image failed");
        benchmark::DoNotOptimize(p);
        stbo3_free(p);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
BENCHMARK(BM_Ppm_StbO3_Memory_32bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bmp_StbO3_Memory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_StbO3_Memory)->Unit(benchmark::kMillisecond);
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

// The floor of a PPM load: a map made as ours makes it, the file read into a buffer kept
// from one call to the next, and its pixel bytes copied into the map as they are.
void BM_Ppm_ReadAndCopyFloor(benchmark::State& state)
{
    std::vector<unsigned char> buffer;
    size_t pixels = size_t(width) * height * 3;
    for (auto _ : state) {
        truecolor_map m;
        if (!readkept(files().ppm, buffer) || buffer.size() < pixels)
            state.SkipWithError("read failed");
        std::memcpy(m.pm.pixels, buffer.data() + (buffer.size() - pixels), pixels);
        benchmark::DoNotOptimize(m.pm.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}

// Minor page faults of this process so far.
long minor_faults()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

// BMP, PPM and PCX loaded one after the other, each into a map of its own, as a program
// loads its pictures: the loaders' temporary buffers are this thread's and kept, so a load
// after another one's finds its memory in place (page faults per sequence beside the time).
void BM_Mixed_Bmp_Ppm_Pcx_Ours(benchmark::State& state)
{
    const std::string* names[] = {&files().bmp, &files().ppm, &files().pcx};
    bool (*loads[])(vxpxmap*, const char*, char**, int, int, int, int) = {
        vxpxmap_loadfromfile_bmp, vxpxmap_loadfromfile_ppm, vxpxmap_loadfromfile_pcx};
    long faults = minor_faults();
    for (auto _ : state)
        for (int i = 0; i < 3; i++) {
            truecolor_map m;
            if (!loads[i](&m.pm, names[i]->c_str(), nullptr, 0, 0, -1, -1))
                state.SkipWithError("load failed");
            benchmark::DoNotOptimize(m.pm.pixels);
        }
    state.counters["faults/sequence"] = double(minor_faults() - faults) / double(state.iterations());
    state.SetBytesProcessed(int64_t(state.iterations()) * 3 * width * height * 3);
}

BENCHMARK(BM_Bmp_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_ReadAndCopyFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx_Ours_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcx_Ours_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mixed_Bmp_Ppm_Pcx_Ours)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The parts of a PPM load: the map's allocation (zero-filled, and without the zero fill),
// the file's read alone, widening 24-bit pixels to 32 bits in memory, and a load into a
// map made once.
void BM_Allocate_Only(benchmark::State& state)
{
    for (auto _ : state) {
        truecolor_map m;
        benchmark::DoNotOptimize(m.pm.pixels);
    }
}
void BM_Allocate_NoZeroFill(benchmark::State& state)
{
    for (auto _ : state) {
        void* p = std::malloc(size_t(width) * height * 4);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
void BM_Ppm_ReadOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const uint8_t* data;
        size_t size;
        if (!vxpicture_readshared(files().ppm.c_str(), &data, &size))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
void BM_Ppm_WidenOnly(benchmark::State& state)
{
    truecolor_map m;
    std::vector<uint8_t> rgb(size_t(width) * height * 3, 0x5A);
    for (auto _ : state) {
        vxpicture_widen(rgb.data(), static_cast<uint32_t*>(m.pm.pixels), size_t(width) * height, true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
void BM_Ppm_Ours_IntoExistingMap(benchmark::State& state)
{
    truecolor_map m;
    for (auto _ : state) {
        if (!vxpxmap_loadfromfile_ppm(&m.pm, files().ppm.c_str(), nullptr, 0, 0, -1, -1))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(m.pm.pixels);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 3);
}
BENCHMARK(BM_Allocate_Only)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Allocate_NoZeroFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_ReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_WidenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ppm_Ours_IntoExistingMap)->Unit(benchmark::kMillisecond);
} // namespace
