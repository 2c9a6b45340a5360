// Pictures by file type: loading into maps of every format, saving rectangles, the size
// query, and XPM strings put onto maps.
#include "vexa/core/picture/bytype.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The XPM is 3 x 2 with three colours of one character each. Space is None, '.' is red and 'X' is
// blue, so row 0 reads red, blue, none.
const char* const arrow_xpm[] = {
    "3 2 3 1",
    "  c None",
    ". c #FF0000",
    "X c #0000FF",
    ".X ",
    " X.",
};

void make(vxpxmap* pm, int format, int w, int h)
{
    // ASSERT in a helper returns only from the helper, so on a failed allocation the calling test
    // goes on running.
    vxpxmap_init(pm);
    pm->width = w;
    pm->height = h;
    pm->format = uint32_t(format);
    ASSERT_TRUE(vxpxmap_allocate(pm));
}

// Writes a small picture of four colours in each format.
std::string write_picture(const PicDir& dir, const char* ext)
{
    vxpxmap pm;
    make(&pm, vxpxmap_truecolor, 5, 3);
    const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x102030};
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            vxpxmap_setpixel(&pm, x, y, int(colours[(x + y) % 4]));
    std::string name = dir.file(std::string("pic.") + ext);
    EXPECT_TRUE(vxpxmap_savetofile(&pm, "%s", name.c_str()));
    vxpxmap_free(&pm);
    return name;
}

uint32_t colour_at(vxpxmap* pm, int x, int y)
{
    int v = vxpxmap_getpixel(pm, x, y);
    // The mask keeps a palette index within the 256 entries.
    return pm->format == vxpxmap_palette ? pm->palette[v & 0xFF] : uint32_t(v);
}

TEST(PicturesByType, EveryLoaderPlacesIntoTruecolorAndPaletteMaps)
{
    PicDir dir;
    for (const char* ext : {"pcx", "bmp", "ppm", "xpm"})
        for (int format : {vxpxmap_truecolor, vxpxmap_palette}) {
            SCOPED_TRACE(std::string(ext) + " format " + std::to_string(format));
            std::string name = write_picture(dir, ext);
            int w = 0, h = 0;
            ASSERT_TRUE(vxgetpicturesizes(name.c_str(), &w, &h));
            EXPECT_EQ(w, 5);
            EXPECT_EQ(h, 3);
            vxpxmap pm;
            make(&pm, format, 8, 6);
            // No position words: at 0, 0.
            ASSERT_TRUE(vxgraphic_gload(&pm, "%s", name.c_str()));
            EXPECT_EQ(colour_at(&pm, 0, 0), 0xFF0000u);
            EXPECT_EQ(colour_at(&pm, 4, 2), 0x0000FFu);
            // At a position, also through the words.
            ASSERT_TRUE(vxgraphic_gloadat(&pm, 3, 2, "%s", name.c_str()));
            EXPECT_EQ(colour_at(&pm, 3, 2), 0xFF0000u);
            EXPECT_EQ(colour_at(&pm, 4, 2), 0x00FF00u);
            ASSERT_TRUE(vxgraphic_gload(&pm, "%s,x=1,y=4", name.c_str()));
            EXPECT_EQ(colour_at(&pm, 1, 4), 0xFF0000u);
            vxpxmap_free(&pm);
        }
}

TEST(PicturesByType, ServerAndDirectxMapsTakeBmpAndPcx)
{
    PicDir dir;
    for (const char* ext : {"pcx", "bmp"})
        for (int format : {vxpxmap_server, vxpxmap_directx}) {
            SCOPED_TRACE(std::string(ext) + " format " + std::to_string(format));
            std::string name = write_picture(dir, ext);
            vxpxmap pm;
            make(&pm, format, 5, 3);
            // The words "xs=5,ys=3" give the size. The map keeps its server or DirectX format, and
            // pixel 1,0 reads green.
            ASSERT_TRUE(vxgraphic_gload(&pm, "%s,xs=5,ys=3", name.c_str()));
            EXPECT_EQ(pm.format, uint32_t(format));
            EXPECT_EQ(vxpxmap_getpixel(&pm, 1, 0), 0x00FF00);
            vxpxmap_free(&pm);
        }
}

TEST(PicturesByType, ATruecolorMapKeepsEveryPixelOfAPcx)
{
    PicDir dir;
    vxpxmap pm;
    make(&pm, vxpxmap_truecolor, 3, 1);
    vxpxmap_setpixel(&pm, 0, 0, 0xF00000);
    vxpxmap_setpixel(&pm, 1, 0, 0x00F000);
    vxpxmap_setpixel(&pm, 2, 0, 0xF00000);
    std::string name = dir.file("f.pcx");
    ASSERT_TRUE(vxpxmap_savetofile(&pm, "%s", name.c_str()));
    vxpxmap_free(&pm);
    // F00000 is a fresh map's transparent colour; a truecolor target reads straight.
    make(&pm, vxpxmap_truecolor, 3, 1);
    vxpxmap_clear(&pm, 0x000055);
    ASSERT_TRUE(vxgraphic_gload(&pm, "%s", name.c_str()));
    EXPECT_EQ(vxpxmap_getpixel(&pm, 0, 0), 0xF00000);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 1, 0), 0x00F000);
    vxpxmap_free(&pm);
}

TEST(PicturesByType, UnsupportedTypesPrintTheirLineAndFail)
{
    PicDir dir;
    vxpxmap pm;
    make(&pm, vxpxmap_truecolor, 4, 4);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(vxpxmap_savetofile(&pm, "%s", dir.file("a.gif").c_str()));
    EXPECT_FALSE(vxgraphic_gload(&pm, "%s", dir.file("a.png").c_str()));
    int w, h;
    EXPECT_FALSE(vxgetpicturesizes("x.tif", &w, &h));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "vxpxmap_savetofile: unsupported format (" + dir.file("a.gif") +
                       ")\nvxgraphic_gloadintern_file: unsupported format (" + dir.file("a.png") +
                       ")\nvxgetpicturesizes: unsupported format (x.tif)\n");
    vxpxmap_free(&pm);
}

TEST(PicturesByType, SavingARectangleLeavesTheMapAsItWas)
{
    PicDir dir;
    vxpxmap pm;
    make(&pm, vxpxmap_palette, 40, 40);
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            vxpxmap_setpixel(&pm, x, y, (x + 3 * y) % 16);
    std::string name = dir.file("rect.bmp");
    ASSERT_TRUE(vxpxmap_savetofile(&pm, "%s,x=10,y=10,xs=20,ys=20", name.c_str()));
    EXPECT_EQ(pm.format, uint32_t(vxpxmap_palette));
    vxpxmap back;
    make(&back, vxpxmap_truecolor, 20, 20);
    ASSERT_TRUE(vxgraphic_gload(&back, "%s", name.c_str()));
    int w, h;
    ASSERT_TRUE(vxgetpicturesizes(name.c_str(), &w, &h));
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 20);
    bool same = true;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            same = same && uint32_t(vxpxmap_getpixel(&back, x, y)) == pm.palette[(x + 10 + 3 * (y + 10)) % 16];
    EXPECT_TRUE(same);
    vxpxmap_free(&pm);
    vxpxmap_free(&back);
}

TEST(PicturesByType, PagesPlaceTheWholeMapAtTheGivenPoint)
{
    PicDir dir;
    vxpxmap pm;
    make(&pm, vxpxmap_truecolor, 6, 4);
    std::string ps = dir.file("p.ps");
    ASSERT_TRUE(vxpxmap_savetofile(&pm, "%s,dpi=72,a4", ps.c_str()));
    std::vector<uint8_t> d = pic_readfile(ps);
    std::string t(d.begin(), d.end());
    EXPECT_NE(t.find("gsave\n0 837.997 translate\n6 4 scale\n"), std::string::npos);
    ASSERT_TRUE(vxpxmap_savetofile(&pm, "%s,dpi=72,x=30,y=40,xoffset=2", ps.c_str()));
    d = pic_readfile(ps);
    t.assign(d.begin(), d.end());
    EXPECT_NE(t.find("gsave\n30 797.997 translate\n4 4 scale\n/picture 12 string def\n"), std::string::npos);
    std::string pdf = dir.file("p.pdf");
    ASSERT_TRUE(vxpxmap_savetofile(&pm, "%s", pdf.c_str()));
    d = pic_readfile(pdf);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 9), "%PDF-1.0\n");
    vxpxmap_free(&pm);
}

TEST(PicturesByType, XpmStringsPutOntoMaps)
{
    vxpxmap pm;
    make(&pm, vxpxmap_truecolor, 6, 4);
    vxpxmap_clear(&pm, 0x777777);
    // Placed at 1,1, row ".X " gives red at 1,1, blue at 2,1 and leaves 3,1 grey.
    ASSERT_TRUE(vxgraphic_putxpm(&pm, arrow_xpm, 1, 1, nullptr));
    EXPECT_EQ(vxpxmap_getpixel(&pm, 1, 1), 0xFF0000);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 2, 1), 0x0000FF);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 3, 1), 0x777777); // None leaves the map
    // Options move and cut it; a colour table recolours it.
    vxpxmap_clear(&pm, 0x777777);
    // The words override the 0,0 position with 4,2, and xs=1 keeps only the first column. So 4,2
    // is red and 5,2 stays grey.
    ASSERT_TRUE(vxgraphic_putxpmf(&pm, arrow_xpm, 0, 0, "x=%d,y=2,xs=1", 4));
    EXPECT_EQ(vxpxmap_getpixel(&pm, 4, 2), 0xFF0000);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 5, 2), 0x777777);
    uint32_t table[256];
    for (int i = 0; i < 256; i++)
        table[i] = 0x010101u * uint32_t(i);
    // With a table, each XPM colour's number is looked up in it: '.', the first listed after None,
    // gives 010101, and 'X' gives 020202.
    ASSERT_TRUE(vxgraphic_putxpm(&pm, arrow_xpm, 0, 0, table));
    EXPECT_EQ(vxpxmap_getpixel(&pm, 0, 0), 0x010101);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 1, 0), 0x020202);
    const char* const broken[] = {"3 2 300 1", nullptr};
    testing::internal::CaptureStdout();
    // A header asking for 300 colours is refused with a printed line before any pixel is drawn.
    EXPECT_FALSE(vxgraphic_putxpm(&pm, broken, 0, 0, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vxpxmap_createfrommem_xpm: too many colors (300)\n");
    vxpxmap_free(&pm);
}

} // namespace
