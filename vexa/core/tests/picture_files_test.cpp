// Picture files: round trips through every writer and reader, the exact bytes the
// writers produce, and how the readers take the headers of other programs.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/filedata.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/png.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/guardpage.h"
#include "vexa/core/tests/support/picture_support.h"
#include "vexa/core/tests/support/pxmap_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Exercises the PCX, BMP, PPM, XPM and PNG readers and writers. It saves maps into a PicDir
// folder, reads the bytes back, and compares them with expected pixels or with bytes built by
// hand. The formats table binds three formats' save, load and size functions, so one loop drives
// the shared truecolor tests through all three; XPM and PNG have tests of their own. Every loader
// writes into a map the caller has already built: vxpxmap_init, then width, height and format,
// then vxpxmap_allocate. Hand-made files go straight to the decode functions. png_parse takes the
// writer's PNG apart to check its chunks, checksums and stored blocks.
struct Format {
    const char* ext;
    bool (*save)(vxpxmap*, const char*, char**);
    // In these tests the first two ints place the picture's top-left corner in the map, so 2, 1
    // shifts it two right and one down. The last two are always -1.
    bool (*load)(vxpxmap*, const char*, char**, int, int, int, int);
    // Reads width and height from the file alone, so a map can be allocated at that size before
    // loading.
    bool (*size)(const char*, int*, int*);
};

const Format formats[] = {
    {"pcx", vxpxmap_savetofile_pcx, vxpxmap_loadfromfile_pcx, vxpxmap_pcxsize},
    {"bmp", vxpxmap_savetofile_bmp, vxpxmap_loadfromfile_bmp, vxpxmap_getsizes_bmp},
    {"ppm", vxpxmap_savetofile_ppm, vxpxmap_loadfromfile_ppm, vxpxmap_ppmsize},
};

// Odd widths and widths past 64 and 128 make the writers cross row padding and run-length limits.
// Every format is tried at each size.
const int sizes[][2] = {{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 3}, {37, 4}, {64, 2}, {130, 2}};

TEST(PictureFiles, TruecolorRoundTripsKeepEveryPixel)
{
    PicDir dir;
    for (const Format& f : formats)
        for (auto& s : sizes) {
            SCOPED_TRACE(std::string(f.ext) + " " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            vxpxmap src, copy, back;
            pic_pattern(&src, s[0], s[1]);
            // The writer gets a duplicate. The pixels read back are compared with src, which no
            // writer has been handed.
            ASSERT_TRUE(vxpxmap_duplicate(&copy, &src, 0, 0, -1, -1));
            std::string name = dir.file(std::string("p.") + f.ext);
            ASSERT_TRUE(f.save(&copy, name.c_str(), nullptr));
            int w = 0, h = 0;
            // The reported size must match the saved one before it is used to allocate the map the
            // file loads into.
            ASSERT_TRUE(f.size(name.c_str(), &w, &h));
            EXPECT_EQ(w, s[0]);
            EXPECT_EQ(h, s[1]);
            vxpxmap_init(&back);
            back.width = w;
            back.height = h;
            back.format = vxpxmap_truecolor;
            ASSERT_TRUE(vxpxmap_allocate(&back));
            ASSERT_TRUE(f.load(&back, name.c_str(), nullptr, -1, -1, -1, -1));
            // Every pixel must come back unchanged, at every size and in every format.
            EXPECT_EQ(pic_pixels(&back), pic_pixels(&src));
            vxpxmap_free(&src);
            vxpxmap_free(&copy);
            vxpxmap_free(&back);
        }
}

TEST(PictureFiles, LoadingIntoASmallerMapCutsAtItsEdgesAndKeepsThePosition)
{
    PicDir dir;
    for (const Format& f : formats) {
        SCOPED_TRACE(f.ext);
        vxpxmap src, back;
        // A 9x7 picture goes into a 6x5 map at (2,1), so map pixel (x,y) shows picture pixel
        // (x-2,y-1). The map's last column, 5, shows picture column 3; picture columns 4 to 8 and
        // rows 4 to 6 fall outside and are dropped.
        pic_pattern(&src, 9, 7);
        std::string name = dir.file(std::string("p.") + f.ext);
        vxpxmap copy;
        ASSERT_TRUE(vxpxmap_duplicate(&copy, &src, 0, 0, -1, -1));
        ASSERT_TRUE(f.save(&copy, name.c_str(), nullptr));
        vxpxmap_free(&copy);
        vxpxmap_init(&back);
        back.width = 6;
        back.height = 5;
        back.format = vxpxmap_truecolor;
        ASSERT_TRUE(vxpxmap_allocate(&back));
        // Clearing first lets the left two columns and the top row, which the picture does not
        // reach, be seen to keep 0x123456.
        vxpxmap_clear(&back, 0x123456);
        ASSERT_TRUE(f.load(&back, name.c_str(), nullptr, 2, 1, -1, -1));
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 6; x++) {
                int want = x < 2 || y < 1 ? 0x123456 : vxpxmap_getpixel(&src, x - 2, y - 1);
                EXPECT_EQ(vxpxmap_getpixel(&back, x, y), want) << x << "," << y;
            }
        vxpxmap_free(&src);
        vxpxmap_free(&back);
    }
}

TEST(PictureFiles, AMapTallerThanThePictureKeepsItsLowerRows)
{
    PicDir dir;
    for (const Format& f : formats) {
        SCOPED_TRACE(f.ext);
        vxpxmap src, copy, back;
        pic_pattern(&src, 37, 3);
        ASSERT_TRUE(vxpxmap_duplicate(&copy, &src, 0, 0, -1, -1));
        std::string name = dir.file(std::string("t.") + f.ext);
        ASSERT_TRUE(f.save(&copy, name.c_str(), nullptr));
        vxpxmap_init(&back);
        back.width = 37;
        // The map is two rows taller than the 37x3 picture, so rows 3 and 4 must keep the colour
        // cleared in.
        back.height = 5;
        back.format = vxpxmap_truecolor;
        ASSERT_TRUE(vxpxmap_allocate(&back));
        vxpxmap_clear(&back, 0x445566);
        ASSERT_TRUE(f.load(&back, name.c_str(), nullptr, 0, 0, -1, -1));
        std::vector<uint32_t> px = pic_pixels(&back), want = pic_pixels(&src);
        // Appending 2 x 37 pixels of the clear colour gives the rows below the picture, as they
        // must read after loading.
        want.resize(37 * 5, 0x445566);
        EXPECT_EQ(px, want);
        vxpxmap_free(&src);
        vxpxmap_free(&copy);
        vxpxmap_free(&back);
    }
}

TEST(PictureFiles, SavingAPaletteMapWritesItsColoursWithIndex255Black)
{
    PicDir dir;
    for (const Format& f : formats) {
        SCOPED_TRACE(f.ext);
        vxpxmap pal, back;
        vxpxmap_init(&pal);
        pal.width = 3;
        pal.height = 1;
        pal.format = vxpxmap_palette;
        ASSERT_TRUE(vxpxmap_allocate(&pal));
        // Only index 4 gets a colour of its own. Indexes 255 and 15 use the palette as allocated,
        // and the expectation says they read back black and white.
        vxpxmap_setpalette(&pal, 4, 0xABCDEF);
        vxpxmap_setpixel(&pal, 0, 0, 4);
        vxpxmap_setpixel(&pal, 1, 0, 255);
        vxpxmap_setpixel(&pal, 2, 0, 15);
        std::string name = dir.file(std::string("p.") + f.ext);
        ASSERT_TRUE(f.save(&pal, name.c_str(), nullptr));
        vxpxmap_init(&back);
        back.width = 3;
        back.height = 1;
        back.format = vxpxmap_truecolor;
        ASSERT_TRUE(vxpxmap_allocate(&back));
        ASSERT_TRUE(f.load(&back, name.c_str(), nullptr, 0, 0, -1, -1));
        EXPECT_EQ(pic_pixels(&back), (std::vector<uint32_t>{0xABCDEF, 0, 0xFFFFFF}));
        vxpxmap_free(&pal);
        vxpxmap_free(&back);
    }
}

// Drops the 128-byte header, leaving the run-length data of the planes.
std::vector<uint8_t> pcx_data(const std::vector<uint8_t>& file) { return {file.begin() + 128, file.end()}; }

TEST(PcxFiles, HeaderAndRunLengthCodeAsWritten)
{
    PicDir dir;
    std::string name = dir.file("w.pcx");
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 3;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    vxpxmap_clear(&pm, 0xFFFFFF);
    ASSERT_TRUE(vxpxmap_savetofile_pcx(&pm, name.c_str(), nullptr));
    std::vector<uint8_t> f = pic_readfile(name);
    // 128 header bytes plus 6 data bytes. Each of the three planes holds three 0xFF bytes, which
    // become one pair: 0xC3 (top two bits set, count 3 below them), then 0xFF.
    ASSERT_EQ(f.size(), 128u + 6);
    const uint8_t head[] = {0x0A, 5, 1, 8, 0, 0, 0, 0, 2, 0, 0, 0, 44, 1, 44, 1};
    EXPECT_EQ(0, std::memcmp(f.data(), head, sizeof head));
    // Bytes 66 and 67 hold bytes per line as a little-endian value, here 3 for 3 pixels.
    EXPECT_EQ(f[65], 3);
    EXPECT_EQ(f[66], 3);
    EXPECT_EQ(f[67], 0);
    EXPECT_EQ(f[68], 1);
    EXPECT_EQ(pcx_data(f), (std::vector<uint8_t>{0xC3, 0xFF, 0xC3, 0xFF, 0xC3, 0xFF}));
    vxpxmap_free(&pm);

    // 64 equal bytes below 0xC0, then another; 0xC5 alone inside a line.
    vxpxmap_init(&pm);
    // One 67-pixel line: red runs 64 x 0x10, then 0x20, 0xC5, 0x20; green and blue are 0
    // throughout.
    pm.width = 67;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    for (int x = 0; x < 64; x++)
        vxpxmap_setpixel(&pm, x, 0, 0x100000);
    vxpxmap_setpixel(&pm, 64, 0, 0x200000);
    vxpxmap_setpixel(&pm, 65, 0, 0xC50000);
    vxpxmap_setpixel(&pm, 66, 0, 0x200000);
    ASSERT_TRUE(vxpxmap_savetofile_pcx(&pm, name.c_str(), nullptr));
    std::vector<uint8_t> d = pcx_data(pic_readfile(name));
    std::vector<uint8_t> red(d.begin(), d.begin() + 7);
    // 63 is the largest count, so 0xFF 0x10 covers 63 of the 64 bytes. The 64th is below 0xC0 and
    // goes out bare, as does 0x20. 0xC5 would read as a count byte, so it needs the pair 0xC1
    // 0xC5.
    EXPECT_EQ(red, (std::vector<uint8_t>{0xFF, 0x10, 0x10, 0x20, 0xC1, 0xC5, 0xC1}));
    EXPECT_EQ(d[7], 0x20); // the last byte of a line is written as a pair
    std::vector<uint8_t> green(d.begin() + 8, d.begin() + 12);
    // Green is 67 zero bytes, split as 63 + 4: 0xFF 0x00, then 0xC4 0x00.
    EXPECT_EQ(green, (std::vector<uint8_t>{0xFF, 0x00, 0xC4, 0x00}));
    vxpxmap_free(&pm);

    // 64 equal bytes at the end of a line: the 64th as a pair of its own.
    vxpxmap_init(&pm);
    pm.width = 64;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    vxpxmap_clear(&pm, 0x0A0A0A);
    ASSERT_TRUE(vxpxmap_savetofile_pcx(&pm, name.c_str(), nullptr));
    d = pcx_data(pic_readfile(name));
    // In each of the three planes, 0xFF 0x0A covers 63 bytes. The 64th is the line's last byte and
    // goes out as 0xC1 0x0A, not bare.
    EXPECT_EQ(d, (std::vector<uint8_t>{0xFF, 0x0A, 0xC1, 0x0A, 0xFF, 0x0A, 0xC1, 0x0A, 0xFF, 0x0A, 0xC1, 0x0A}));
    vxpxmap_free(&pm);
}

TEST(PcxFiles, StandardFilesWithPaddedLinesAndRunsAcrossLinesLoad)
{
    // 3 x 1, bytes per line 4 (one pad byte per plane), xmin 1 .. xmax 3; one run covers
    // the red pad byte and the first green byte.
    std::vector<uint8_t> f(128, 0);
    f[0] = 0x0A;
    f[1] = 5;
    f[2] = 1;
    f[3] = 8;
    // With xmin 1 at byte 4 and xmax 3 at byte 8, the width is 3 - 1 + 1 = 3.
    f[4] = 1;
    f[8] = 3;
    f[65] = 3;
    // Each plane has 4 bytes per line for 3 pixels, so the decoder must skip one pad byte per
    // plane.
    f[66] = 4;
    // Red is 11 22 33 plus the pad. The pair 0xC2 0x44 gives the pad and green's first byte. Then
    // green 55 66 and its pad 00; then 0xC1 0x77 for blue's first byte, 88 99, and the last pad.
    std::vector<uint8_t> data = {0x11, 0x22, 0x33, 0xC2, 0x44, 0x55, 0x66, 0x00, 0xC1, 0x77, 0x88, 0x99, 0x00};
    f.insert(f.end(), data.begin(), data.end());
    int w, h;
    ASSERT_TRUE(vxpcx_size(f.data(), f.size(), &w, &h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 1);
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 3;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    ASSERT_TRUE(vxpcx_decode(f.data(), f.size(), &pm, 0, 0));
    EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0x114477, 0x225588, 0x336699}));
    vxpxmap_free(&pm);

    // Data that end early (in a line, before the last byte, between a count byte and its
    // value) fail on every kind of map, and the map keeps its pixels.
    for (size_t cut : {size_t(0), size_t(5), size_t(8), size_t(9), size_t(11)})
        for (int format : {vxpxmap_palette, vxpxmap_truecolor, vxpxmap_server, vxpxmap_directx}) {
            SCOPED_TRACE(testing::Message() << "cut after " << cut << ", format " << format);
            // The cuts leave no data (0), end inside the green line (5), end at a line boundary
            // (8), end after the count byte 0xC1 but before its value (9), or end before blue's 99
            // and the last pad (11).
            std::vector<uint8_t> s(f.begin(), f.begin() + 128 + cut);
            TestMap m(format, 3, 1);
            // A palette map takes an index, the others a colour.
            vxpxmap_clear(m.get(), format == vxpxmap_palette ? 9 : 0x123456);
            // The dump is compared after the failed load, to show nothing in the map was touched.
            std::string before = test_dump(m.get());
            EXPECT_FALSE(vxpcx_load(m.get(), s.data(), s.size(), 0, 0, -1, -1));
            EXPECT_EQ(test_dump(m.get()), before);
        }
}

TEST(BmpFiles, HeaderPaddingAndSizeFieldAsWritten)
{
    PicDir dir;
    std::string name = dir.file("w.bmp");
    vxpxmap pm;
    pic_pattern(&pm, 5, 2);
    ASSERT_TRUE(vxpxmap_savetofile_bmp(&pm, name.c_str(), nullptr));
    std::vector<uint8_t> f = pic_readfile(name);
    // Each row of 5 x 3 = 15 bytes is padded to 16, so the file is 54 + 2 x 16 = 86 bytes.
    ASSERT_EQ(f.size(), 86u);
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    // 84 is 54 + 2 x 15: the unpadded row length times the height.
    EXPECT_EQ(f[2], 84); // the size field leaves out the padding
    EXPECT_EQ(f[10], 54);
    EXPECT_EQ(f[14], 40);
    EXPECT_EQ(f[18], 5);
    EXPECT_EQ(f[22], 2);
    EXPECT_EQ(f[28], 24);
    // The first row of the file is the bottom row: blue, green, red.
    uint32_t c = uint32_t(vxpxmap_getpixel(&pm, 0, 1));
    EXPECT_EQ(f[54], c & 0xFF);
    EXPECT_EQ(f[55], (c >> 8) & 0xFF);
    EXPECT_EQ(f[56], c >> 16);
    vxpxmap_free(&pm);
}

TEST(BmpFiles, TransparentColourWordAndTopDownRows)
{
    PicDir dir;
    std::string name = dir.file("t.bmp");
    vxpxmap pm, back;
    pic_pattern(&pm, 4, 3);
    vxpxmap copy;
    ASSERT_TRUE(vxpxmap_duplicate(&copy, &pm, 0, 0, -1, -1));
    ASSERT_TRUE(vxpxmap_savetofile_bmp(&copy, name.c_str(), nullptr));
    vxpxmap_free(&copy);
    vxpxmap_init(&back);
    back.width = 4;
    back.height = 3;
    back.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&back));
    // The word list ends with a null pointer. The word puts 0xFF00FF into palette entry 255 of the
    // truecolor map.
    char word[] = "transparentcolor=ff00ff";
    char* words[] = {word, nullptr};
    ASSERT_TRUE(vxpxmap_loadfromfile_bmp(&back, name.c_str(), words, 0, 0, -1, -1));
    EXPECT_EQ(back.palette[255], 0xFF00FFu);

    // The same rows stored top-down with a negative height.
    std::vector<uint8_t> f = pic_readfile(name);
    std::vector<uint8_t> flipped(f.begin(), f.begin() + 54);
    int32_t negh = -3;
    // Offset 22 is the height field, as the writer's file also shows at its byte 22.
    std::memcpy(flipped.data() + 22, &negh, 4);
    // Rows are 4 x 3 = 12 bytes, already a multiple of four. Copying rows 2, 1, 0 in that order
    // puts the top row first, as a negative height states.
    for (int r = 2; r >= 0; r--)
        flipped.insert(flipped.end(), f.begin() + 54 + r * 12, f.begin() + 54 + (r + 1) * 12);
    vxpxmap_clear(&back, 0);
    ASSERT_TRUE(vxbmp_decode(flipped.data(), flipped.size(), &back, 0, 0));
    EXPECT_EQ(pic_pixels(&back), pic_pixels(&pm));
    vxpxmap_free(&pm);
    vxpxmap_free(&back);
}

TEST(PpmFiles, CommentsMaximumValuesAndShortData)
{
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 2;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    // The same pixels under three headers: plain, with whole comment lines, and with a comment and
    // spaces between the numbers.
    const std::string plain = "P6\n2 1\n255\n\x01\x02\x03\xC0\xC1\xC2";
    const std::string comments = "P6\n# one\n# two\n2 1\n255\n\x01\x02\x03\xC0\xC1\xC2";
    const std::string spaces = "P6 2 # mid\n 1 255 \x01\x02\x03\xC0\xC1\xC2";
    for (const std::string& s : {plain, comments, spaces}) {
        vxpxmap_clear(&pm, 0);
        ASSERT_TRUE(vxppm_decode(reinterpret_cast<const uint8_t*>(s.data()), s.size(), &pm, 0, 0)) << s;
        EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0x010203, 0xC0C1C2}));
    }
    // The length is given because the data hold a zero byte, which would end the string.
    const std::string max15 = std::string("P6\n2 1\n15\n\x0F\x00\x05\x0F\x0F\x0F", 16);
    ASSERT_TRUE(vxppm_decode(reinterpret_cast<const uint8_t*>(max15.data()), max15.size(), &pm, 0, 0));
    // A maximum of 15 scales each value up to 255: 0x0F gives 0xFF, 5 gives 5 x 255 / 15 = 85 =
    // 0x55, and 0 stays 0.
    EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0xFF0055, 0xFFFFFF}));
    // Shorter than the header claims: read as far as it goes.
    const std::string shortfile = "P6\n2 1\n255\n\x07\x08\x09\x0A";
    vxpxmap_clear(&pm, 0x555555);
    ASSERT_TRUE(vxppm_decode(reinterpret_cast<const uint8_t*>(shortfile.data()), shortfile.size(), &pm, 0, 0));
    EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0x070809, 0x555555}));
    vxpxmap_free(&pm);
}

TEST(PpmFiles, LongCommentsAndShortFilesFromDisk)
{
    PicDir dir;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 2;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    // A 6000-character comment must be skipped whole when it is read from a file.
    std::string text = "P6\n# " + std::string(6000, 'c') + "\n2 1\n255\n\x01\x02\x03\xC0\xC1\xC2";
    std::string name = dir.file("long.ppm");
    pic_writefile(name, std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_TRUE(vxpxmap_loadfromfile_ppm(&pm, name.c_str(), nullptr, 0, 0, -1, -1));
    EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0x010203, 0xC0C1C2}));
    // A short file read from disk takes the same course as the short data in memory.
    text = "P6\n2 1\n255\n\x07\x08\x09\x0A";
    pic_writefile(name, std::vector<uint8_t>(text.begin(), text.end()));
    vxpxmap_clear(&pm, 0x555555);
    ASSERT_TRUE(vxpxmap_loadfromfile_ppm(&pm, name.c_str(), nullptr, 0, 0, -1, -1));
    EXPECT_EQ(pic_pixels(&pm), (std::vector<uint32_t>{0x070809, 0x555555}));
    vxpxmap_free(&pm);
}

TEST(PictureRows, WideningGivesEveryPixelAndReadsNothingPastTheRow)
{
    // Rows that end where memory ends, of every length around the vector steps, in both
    // byte orders; and a row widened in place, its bytes n bytes behind its pixels.
    GuardedEnd in, out;
    ASSERT_TRUE(in.ok() && out.ok());
    for (bool rgb : {true, false})
        for (size_t n = 1; n <= 40; n++) {
            uint8_t* s = in.last(3 * n);
            std::vector<uint32_t> want(n);
            for (size_t i = 0; i < 3 * n; i++)
                s[i] = uint8_t(i * 37 + 11);
            for (size_t i = 0; i < n; i++) {
                uint32_t a = s[3 * i], b = s[3 * i + 1], c = s[3 * i + 2];
                // With rgb set, a pixel's first byte is the high (red) byte; without it, the first
                // byte is the low one.
                want[i] = rgb ? a << 16 | b << 8 | c : c << 16 | b << 8 | a;
            }
            uint32_t* o = out.last<uint32_t>(n);
            vxpicture_widen(s, o, n, rgb);
            ASSERT_EQ(std::vector<uint32_t>(o, o + n), want) << rgb << " " << n;
            std::memset(o, 0, 4 * n);
            // The 3n source bytes are placed at byte n of the 4n-byte output, so they end where it
            // ends. Output pixel i ends at byte 4i+3, which is below n+3i+3, where pixel i+1's
            // source begins.
            std::memcpy(reinterpret_cast<uint8_t*>(o) + n, s, 3 * n);
            vxpicture_widen(reinterpret_cast<uint8_t*>(o) + n, o, n, rgb);
            ASSERT_EQ(std::vector<uint32_t>(o, o + n), want) << "in place " << rgb << " " << n;
        }
}

TEST(PpmFiles, LargePicturesWidenedInTheMapKeepEveryPixel)
{
    // Every pixel other, an odd count of them; the comment moves the pixels' start by
    // each of a pixel's three bytes; a map as tall as the picture and one taller, whose
    // rows below the picture keep what they held.
    const int w = 613, h = 457;
    PicDir dir;
    std::string name = dir.file("large.ppm");
    std::vector<uint32_t> want(size_t(w) * h);
    for (size_t i = 0; i < want.size(); i++)
        want[i] = uint32_t(i * 2654435761u) >> 8;
    for (int shift = 0; shift < 3; shift++)
        for (int below : {0, 3}) {
            SCOPED_TRACE(std::to_string(shift) + " " + std::to_string(below));
            // Zero to two added comment characters move the start of the pixel bytes by 0, 1 or 2
            // bytes.
            std::string text = "P6\n#" + std::string(size_t(shift), 'c') + "\n" + std::to_string(w) + " " +
                               std::to_string(h) + "\n255\n";
            for (uint32_t p : want)
                text += {char(p >> 16), char(p >> 8), char(p)};
            pic_writefile(name, std::vector<uint8_t>(text.begin(), text.end()));
            vxpxmap pm;
            vxpxmap_init(&pm);
            pm.width = w;
            pm.height = h + below;
            pm.format = vxpxmap_truecolor;
            ASSERT_TRUE(vxpxmap_allocate(&pm));
            uint32_t* pixels = static_cast<uint32_t*>(pm.pixels);
            // Only the rows below the picture are filled; with below at 0 the range is empty.
            std::fill(pixels + want.size(), pixels + size_t(w) * (h + below), 0x123456u);
            ASSERT_TRUE(vxpxmap_loadfromfile_ppm(&pm, name.c_str(), nullptr, 0, 0, -1, -1));
            EXPECT_TRUE(std::equal(want.begin(), want.end(), pixels));
            // The fill must survive in all w x below pixels under the picture.
            EXPECT_EQ(std::count(pixels + want.size(), pixels + size_t(w) * (h + below), 0x123456u),
                      ptrdiff_t(w) * below);
            vxpxmap_free(&pm);
        }
}

// Splits XPM text into its quoted strings, as a null-terminated array that vxxpm_free releases.
char** xpm_lines(const std::string& text) { return vxxpm_splittext(text.data(), text.size()); }

TEST(XpmFiles, ColoursKeysAndTransparency)
{
    const std::string text = "/* XPM */\nstatic char * x[] = {\n/* values, with a comma */\n"
                             "\"4 2 4 2\",\n\"aa\tc #FFFF00000000\",\n\"bb c red\",\n\"c  c None\",\n"
                             "\"dd c #00ff00\",\n\"aabbc dd\",\n\"ddddaac \"};\n";
    char** lines = xpm_lines(text);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(vxxpm_height(lines), 2);
    vxpxmap pm;
    vxpxmap_init(&pm);
    // Seven lines: the values line, four colour lines and two rows. The C comment, though it holds
    // a comma, is not one of them.
    ASSERT_TRUE(vxxpm_decode(&pm, lines, 7));
    EXPECT_EQ(pm.format, uint32_t(vxpxmap_palette));
    // #FFFF00000000 gives four hex digits per channel and reads as 0xFF0000.
    EXPECT_EQ(pm.palette[0], 0xFF0000u);
    EXPECT_EQ(pm.palette[1], 0u); // colour names read as black
    EXPECT_EQ(pm.palette[3], 0x00FF00u);
    // The row "aabbc dd" gives aa 0, bb 1, "c " (None) 255 and dd 3. The row "ddddaac " gives 3,
    // 3, 0, 255.
    const uint8_t want[] = {0, 1, 255, 3, 3, 3, 0, 255};
    EXPECT_EQ(0, std::memcmp(pm.pixels, want, 8));
    vxpxmap_free(&pm);
    vxxpm_free(lines);
}

TEST(XpmFiles, OneColourWithKeysOfNoCharacters)
{
    // With zero characters per pixel, each empty row string still gives two pixels, all index 0.
    const std::string text = "static char *one[] = {\n\"2 2 1 0\",\n\" c #616263\",\n\"\",\n\"\"\n};\n";
    char** lines = xpm_lines(text);
    vxpxmap pm;
    vxpxmap_init(&pm);
    ASSERT_TRUE(vxxpm_decode(&pm, lines, 4));
    EXPECT_EQ(pm.palette[0], 0x616263u);
    const uint8_t want[] = {0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(pm.pixels, want, 4));
    vxpxmap_free(&pm);
    vxxpm_free(lines);
}

// Decodes an XPM file of ours into a palette map and gives its pixels as colours.
std::vector<uint32_t> xpm_colours(const std::string& name, int* w, int* h)
{
    // Counts the lines up to the array's closing null pointer.
    char** lines = vxxpm_readfile(name.c_str());
    EXPECT_NE(lines, nullptr);
    int n = 0;
    while (lines && lines[n])
        n++;
    vxpxmap pm;
    vxpxmap_init(&pm);
    std::vector<uint32_t> out;
    // If reading or decoding fails, the result is empty and *w and *h are left as they were.
    if (lines && vxxpm_decode(&pm, lines, n)) {
        *w = pm.width;
        *h = pm.height;
        for (size_t i = 0; i < size_t(pm.width) * pm.height; i++) {
            uint8_t ix = static_cast<uint8_t*>(pm.pixels)[i];
            // Index 255 means None. It is given as 0xFFFFFFFF, which no 24-bit colour equals.
            out.push_back(ix == 255 ? 0xFFFFFFFFu : pm.palette[ix]);
        }
    }
    vxpxmap_free(&pm);
    vxxpm_free(lines);
    return out;
}

TEST(XpmFiles, RoundTripsWithOneAndTwoCharactersPerPixel)
{
    PicDir dir;
    // The colour counts give both one- and two-character keys.
    for (int colours : {3, 90, 91, 200})
        for (auto& s : sizes) {
            SCOPED_TRACE(std::to_string(colours) + " colours " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
            vxpxmap src, copy;
            vxpxmap_init(&src);
            src.width = s[0];
            src.height = s[1];
            src.format = vxpxmap_truecolor;
            ASSERT_TRUE(vxpxmap_allocate(&src));
            for (int y = 0; y < s[1]; y++)
                for (int x = 0; x < s[0]; x++)
                    vxpxmap_setpixel(&src, x, y, int(((x * 7 + y * 3) % colours) * 0x010305 + 0x101010));
            ASSERT_TRUE(vxpxmap_duplicate(&copy, &src, 0, 0, -1, -1));
            // The file name "a.b.xpm" becomes the array name a_b_xpm, as the check of the first
            // line expects.
            std::string name = dir.file("a.b.xpm");
            ASSERT_TRUE(vxpxmap_savetofile_xpm(&copy, name.c_str(), nullptr));
            int w = 0, h = 0;
            ASSERT_TRUE(vxpxmap_getsizes_xpm(name.c_str(), &w, &h));
            EXPECT_EQ(w, s[0]);
            EXPECT_EQ(h, s[1]);
            EXPECT_EQ(xpm_colours(name, &w, &h), pic_pixels(&src));
            std::vector<uint8_t> f = pic_readfile(name);
            std::string text(f.begin(), f.end());
            EXPECT_EQ(text.rfind("/* XPM */\nstatic char * a_b_xpm[] = {\n", 0), 0u);
            // The "None" key is as wide as the others.
            int cpp = text[text.find("\",\n") - 1] - '0';
            // Even with no transparent pixel, the truecolor save writes a None line keyed by cpp
            // spaces and a tab.
            EXPECT_NE(text.find("\"" + std::string(size_t(cpp), ' ') + "\tc None\",\n"), std::string::npos);
            vxpxmap_free(&src);
            vxpxmap_free(&copy);
        }
}

TEST(XpmFiles, TransparentPixelsAreWrittenAsNone)
{
    PicDir dir;
    vxpxmap pal;
    vxpxmap_init(&pal);
    pal.width = 3;
    pal.height = 1;
    pal.format = vxpxmap_palette;
    ASSERT_TRUE(vxpxmap_allocate(&pal));
    // Pixel 2 is never set and reads as index 0.
    vxpxmap_setpixel(&pal, 0, 0, 1);
    vxpxmap_setpixel(&pal, 1, 0, 255);
    std::string name = dir.file("n.xpm");
    ASSERT_TRUE(vxpxmap_savetofile_xpm(&pal, name.c_str(), nullptr));
    std::vector<uint8_t> f = pic_readfile(name);
    std::string text(f.begin(), f.end());
    EXPECT_NE(text.find("\"3 1 3 1\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"+ .\"};\n"), std::string::npos) << text;
    int w, h;
    // Index 1 gives 0x000080 from the palette as allocated, 255 gives the transparent marker, and
    // index 0 gives black.
    EXPECT_EQ(xpm_colours(name, &w, &h), (std::vector<uint32_t>{0x000080, 0xFFFFFFFF, 0}));
    vxpxmap_free(&pal);
}

// Gives from to to inclusive; if from exceeds to, the vector is empty.
std::vector<int> index_run(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; i++)
        v.push_back(i);
    return v;
}

TEST(XpmFiles, WhatTheWriterWritesLoadsAgain)
{
    PicDir dir;
    std::vector<int> colours99 = index_run(0, 98), all255 = index_run(0, 254);
    // 99 colours plus the transparent index make 100 keys, which need two characters each.
    colours99.push_back(255);
    struct Case {
        const char* what;
        std::vector<int> indexes;
        const char* values;    // the values line
        const char* nonekey;   // the "None" line, or null when left out
    };
    const Case cases[] = {
        {"99 colours and transparent", colours99, "\"16 16 100 2\",\n", "\"  \tc None\",\n"},
        {"index 254, the first added colour", {254, 0, 254}, "\"16 16 3 1\",\n", "\" \tc None\",\n"},
        {"two colours far apart", {3, 200, 255}, "\"16 16 3 1\",\n", "\" \tc None\",\n"},
        {"all 255 colours", all255, "\"16 16 255 2\",\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxpxmap pm;
        // The values lines show a 16x16 map built from the index list.
        pic_palettemap(&pm, c.indexes);
        std::vector<uint32_t> want = pic_palettecolours(&pm);
        std::string name = dir.file("p.xpm");
        ASSERT_TRUE(vxpxmap_writexpm(&pm, name.c_str()));
        std::vector<uint8_t> f = pic_readfile(name);
        std::string text(f.begin(), f.end());
        EXPECT_NE(text.find(c.values), std::string::npos) << text.substr(0, 200);
        // A None line appears exactly in the cases that have one to check.
        EXPECT_EQ(text.find("c None") != std::string::npos, c.nonekey != nullptr);
        if (c.nonekey) {
            EXPECT_NE(text.find(c.nonekey), std::string::npos);
        }
        int w = 0, h = 0;
        EXPECT_EQ(xpm_colours(name, &w, &h), want);
        vxpxmap_free(&pm);
    }
    // 255 colours and transparent pixels need 256 colour lines, which no reader here takes.
    std::vector<int> full = all255;
    full.push_back(255);
    vxpxmap pm;
    pic_palettemap(&pm, full);
    std::string name = dir.file("full.xpm");
    // Captures standard output, where the writer reports the refusal.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(vxpxmap_writexpm(&pm, name.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "xpm save: too many colors !\n");
    // The refused save leaves no file behind.
    EXPECT_TRUE(pic_readfile(name).empty());
    vxpxmap_free(&pm);
}

// ---- PNG: the file taken apart by hand ----

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

struct PngParts {
    uint32_t width = 0, height = 0;
    // Only the data of the last IDAT chunk; a later one replaces an earlier one.
    std::vector<uint8_t> idat;              // the zlib stream
    std::vector<std::vector<uint8_t>> blocks; // stored block data
    std::vector<uint8_t> inflated;
    // crcs_ok starts true and any bad chunk clears it. adler_ok is set only once the stored blocks
    // have been read.
    bool crcs_ok = true, adler_ok = false;
    std::vector<std::string> chunks;
};

PngParts png_parse(const std::vector<uint8_t>& f)
{
    PngParts p;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Without the 8-byte signature, nothing is parsed.
    if (f.size() < 8 || std::memcmp(f.data(), sig, 8) != 0)
        return p;
    size_t pos = 8;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 + len bytes. A
    // chunk running past the end stops the walk.
    while (pos + 12 <= f.size()) {
        uint32_t len = be32(&f[pos]);
        std::string type(f.begin() + long(pos) + 4, f.begin() + long(pos) + 8);
        if (pos + 12 + len > f.size())
            break;
        // The CRC covers the type and the data: len + 4 bytes from pos + 4.
        if (vxcrc32(0, &f[pos + 4], len + 4) != be32(&f[pos + 8 + len]))
            p.crcs_ok = false;
        p.chunks.push_back(type);
        if (type == "IHDR") {
            p.width = be32(&f[pos + 8]);
            p.height = be32(&f[pos + 12]);
        }
        if (type == "IDAT")
            p.idat.assign(f.begin() + long(pos) + 8, f.begin() + long(pos) + 8 + len);
        pos += 12 + len;
    }
    // Skips the two-byte zlib header.
    size_t i = 2;
    for (;;) {
        if (i + 5 > p.idat.size())
            return p;
        // Every block is read as a stored one: a header byte whose low bit marks the last block,
        // then LEN and its complement NLEN, both little-endian.
        bool last = p.idat[i] & 1;
        unsigned len = p.idat[i + 1] | p.idat[i + 2] << 8;
        unsigned nlen = p.idat[i + 3] | p.idat[i + 4] << 8;
        // A LEN that does not match NLEN, or a block running past the end, ends the parse with
        // adler_ok still false.
        if ((len ^ 0xFFFF) != nlen || i + 5 + len > p.idat.size())
            return p;
        p.blocks.emplace_back(p.idat.begin() + long(i) + 5, p.idat.begin() + long(i + 5 + len));
        p.inflated.insert(p.inflated.end(), p.blocks.back().begin(), p.blocks.back().end());
        i += 5 + len;
        if (last)
            break;
    }
    // Adler-32 over the inflated bytes: a starts at 1, b at 0, both modulo 65521.
    uint32_t a = 1, b = 0;
    for (uint8_t c : p.inflated) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // Exactly four bytes must follow the last block, and they must be the big-endian b << 16 | a.
    p.adler_ok = i + 4 == p.idat.size() && be32(&p.idat[i]) == (b << 16 | a);
    return p;
}

TEST(PngFiles, OneRedPixelGivesTheKnownStream)
{
    PicDir dir;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 1;
    pm.height = 1;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    vxpxmap_setpixel(&pm, 0, 0, 0xFF0000);
    std::string name = dir.file("r.png");
    ASSERT_TRUE(vxpxmap_savetofile_png(&pm, name.c_str(), nullptr));
    PngParts p = png_parse(pic_readfile(name));
    EXPECT_EQ(p.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_TRUE(p.crcs_ok);
    // The zlib header 78 DA, then one last stored block 01 with LEN 0004 and NLEN FFFB. Its data
    // are filter byte 0 and red 00 FF 00 00. Adler: a = 1 + 255 = 0x100 and b = 1 + 256 x 3 =
    // 0x301, giving 03 01 01 00.
    EXPECT_EQ(p.idat, (std::vector<uint8_t>{0x78, 0xDA, 0x01, 0x04, 0x00, 0xFB, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x03,
                                            0x01, 0x01, 0x00}));
    vxpxmap_free(&pm);
}

TEST(PngFiles, BlocksHoldWholeRowsAndLongRowsAreSplit)
{
    PicDir dir;
    struct Case {
        int w, h;
        std::vector<size_t> blocks;
    };
    // Blocks hold at most 32768 bytes. Whole rows are packed while they fit: 3 x 10000 = 30000,
    // and a fourth would reach 40000. A longer row is cut at 32768, leaving 36001 - 32768 = 3233.
    const Case cases[] = {
        {3333, 4, {30000, 10000}},                 // rows of 10000 bytes: three to a block
        {5, 3, {48}},
        {12000, 2, {32768, 3233, 32768, 3233}},  // rows of 36001 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w);
        vxpxmap pm;
        pic_pattern(&pm, c.w, c.h);
        vxpxmap copy;
        ASSERT_TRUE(vxpxmap_duplicate(&copy, &pm, 0, 0, -1, -1));
        std::string name = dir.file("b.png");
        ASSERT_TRUE(vxpxmap_savetofile_png(&copy, name.c_str(), nullptr));
        PngParts p = png_parse(pic_readfile(name));
        EXPECT_TRUE(p.crcs_ok);
        EXPECT_TRUE(p.adler_ok);
        std::vector<size_t> lens;
        for (auto& b : p.blocks)
            lens.push_back(b.size());
        EXPECT_EQ(lens, c.blocks);
        EXPECT_EQ(p.width, uint32_t(c.w));
        // The rows: a filter byte 0, then red, green, blue.
        ASSERT_EQ(p.inflated.size(), size_t(c.h) * (3 * c.w + 1));
        bool same = true;
        for (int y = 0; y < c.h; y++) {
            const uint8_t* row = &p.inflated[size_t(y) * (3 * c.w + 1)];
            same = same && row[0] == 0;
            for (int x = 0; x < c.w; x++) {
                uint32_t v = uint32_t(vxpxmap_getpixel(&pm, x, y));
                same = same && row[1 + 3 * x] == (v >> 16) && row[2 + 3 * x] == ((v >> 8) & 0xFF) &&
                       row[3 + 3 * x] == (v & 0xFF);
            }
        }
        EXPECT_TRUE(same);
        vxpxmap_free(&pm);
        vxpxmap_free(&copy);
    }
}

TEST(PictureFiles, AFailedSaveLeavesTheOldFile)
{
    // Every writer checks the picture before it touches the file: an empty picture saved
    // over a file leaves it as it was.
    PicDir dir;
    const std::vector<uint8_t> old = {'a', 'l', 't'};
    struct Writer {
        const char* ext;
        bool (*save)(vxpxmap*, const char*, char**);
    };
    const Writer writers[] = {{"pcx", vxpxmap_savetofile_pcx},
                              {"bmp", vxpxmap_savetofile_bmp},
                              {"ppm", vxpxmap_savetofile_ppm},
                              {"png", vxpxmap_savetofile_png}};
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.ext);
        std::string name = dir.file(std::string("old.") + w.ext);
        pic_writefile(name, old);
        vxpxmap empty;
        vxpxmap_init(&empty);
        empty.format = vxpxmap_truecolor;
        // The map has no width or height, so every writer must refuse it before opening the file.
        EXPECT_FALSE(w.save(&empty, name.c_str(), nullptr));
        EXPECT_EQ(pic_readfile(name), old);
        vxpxmap_free(&empty);
    }

    // The PCX file replaces the old one whole, by its own name only: nothing else is left
    // in the folder, and it gets the mode of a new file.
    vxpxmap pm;
    pic_pattern(&pm, 37, 4);
    std::string name = dir.file("old.pcx");
    // With umask 027, a file created with mode 0666 gets 0666 & ~027 = 0640.
    mode_t mask = umask(027);
    bool saved = vxpxmap_savetofile_pcx(&pm, name.c_str(), nullptr);
    // The umask is restored before the assert, so a failed save does not leave it changed for
    // later tests.
    umask(mask);
    ASSERT_TRUE(saved);
    EXPECT_NE(pic_readfile(name), old);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the four files written above remain, so the PCX save leaves no other file in the
    // folder.
    EXPECT_EQ(names, (std::vector<std::string>{"old.bmp", "old.pcx", "old.png", "old.ppm"}));
    struct stat st {};
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A folder where nothing can be made: false, and nothing else happens.
    EXPECT_FALSE(vxpxmap_savetofile_pcx(&pm, dir.file("fehlt/neu.pcx").c_str(), nullptr));
    vxpxmap_free(&pm);
}

TEST(PngFiles, AnEmptyPictureIsRefused)
{
    PicDir dir;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.format = vxpxmap_truecolor;
    std::string name = dir.file("e.png");
    // An empty picture is refused by the PNG writer as well.
    EXPECT_FALSE(vxpxmap_savetofile_png(&pm, name.c_str(), nullptr));
    vxpxmap_free(&pm);
}

} // namespace
