// Helpers for the picture-file tests.
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

PicDir::PicDir()
{
    // The process id together with a counter shared by the whole process gives each PicDir its own
    // folder, even when several are made in one run. Any folder left over with the same name is
    // removed first.
    static std::atomic<int> n{0};
    path = (std::filesystem::temp_directory_path() /
            ("vxpic-" + std::to_string(getpid()) + "-" + std::to_string(n++)))
               .string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

PicDir::~PicDir()
{
    // The overload that takes an error code reports failure through ec instead of throwing out of
    // the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void pic_pattern(vxpxmap* pm, int w, int h)
{
    vxpxmap_init(pm);
    pm->width = w;
    pm->height = h;
    pm->format = vxpxmap_truecolor;
    // A failed allocation fails the test and returns before anything is written.
    ASSERT_TRUE(vxpxmap_allocate(pm));
    uint32_t* px = static_cast<uint32_t*>(pm->pixels);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Red changes every three columns; the left half of green holds the constant 0xC5;
            // blue is 0xC0 whenever x or y is 0.
            uint32_t r = (x / 3 * 53 + y * 7) & 0xFF;            // short runs
            uint32_t g = x < w / 2 ? 0xC5 : uint32_t(x * 17 + y) & 0xFF; // a long run of a count-like byte
            uint32_t b = (x * y * 29 + 0xC0) & 0xFF;
            px[size_t(y) * w + x] = r << 16 | g << 8 | b;
        }
}

void pic_palettemap(vxpxmap* pm, const std::vector<int>& indexes)
{
    vxpxmap_init(pm);
    pm->width = 16;
    pm->height = 16;
    pm->format = vxpxmap_palette;
    ASSERT_TRUE(vxpxmap_allocate(pm));
    // Only the entries 0 to 254 get colours; 255 is the transparent index.
    for (int i = 0; i < 255; i++)
        vxpxmap_setpalette(pm, i, 0x102030 ^ (i * 0x010101));
    // There are 256 pixels (16 x 16), and indexes shorter than that repeat in turn.
    for (size_t p = 0; p < 256; p++)
        vxpxmap_bytes(pm)[p] = uint8_t(indexes[p % indexes.size()]);
}

std::vector<uint32_t> pic_palettecolours(const vxpxmap* pm)
{
    std::vector<uint32_t> out;
    for (size_t p = 0; p < vxpxmap_pixelcount(pm); p++) {
        uint8_t ix = vxpxmap_bytes(pm)[p];
        out.push_back(ix == vxpxmap_transparent ? 0xFFFFFFFFu : pm->palette[ix]);
    }
    return out;
}

std::vector<uint32_t> pic_pixels(const vxpxmap* pm)
{
    const uint32_t* p = static_cast<const uint32_t*>(pm->pixels);
    // The map must be truecolor: width × height 32-bit pixels are read.
    return std::vector<uint32_t>(p, p + size_t(pm->width) * pm->height);
}

std::vector<uint8_t> pic_readfile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives an empty vector.
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void pic_writefile(const std::string& name, const std::vector<uint8_t>& data)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

std::string pic_testdata(const std::string& name)
{
    return std::string(VEXA_SOURCE_DIR) + "/vexa/core/tests/testdata/pictures/" + name;
}
