// vxImage from option strings, the graphic target, and the draw commands an image answers.
#include "vexa/core/font/font.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>
#include <climits>

#include <string>

namespace {

const char* const dot_xpm[] = {"2 1 2 1", "a c #00FF00", "b c None", "ab"};

// Writes a 7 x 5 PCX picture.
std::string write_pcx(const PicDir& dir)
{
    vxpxmap pm;
    pic_pattern(&pm, 7, 5);
    std::string name = dir.file("seven.pcx");
    EXPECT_TRUE(vxpxmap_savetofile(&pm, "%s", name.c_str()));
    vxpxmap_free(&pm);
    return name;
}

struct ImageTest : testing::Test {
    void SetUp() override
    {
        vxgraphic_select(nullptr, nullptr);
    }
    void TearDown() override { vxgraphic_select(nullptr, nullptr); }
};

TEST_F(ImageTest, APictureFileGivesItsOwnSize)
{
    PicDir dir;
    std::string name = write_pcx(dir);
    vxImage img("load=%s,xs=10,ys=10", name.c_str());
    EXPECT_TRUE(img.loaded);
    EXPECT_EQ(img.pxmap.width, 7);
    EXPECT_EQ(img.pxmap.height, 5);
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_truecolor));
    vxpxmap src;
    pic_pattern(&src, 7, 5);
    EXPECT_EQ(pic_pixels(&img.pxmap), pic_pixels(&src));
    vxpxmap_free(&src);
    // The image became the graphic target.
    EXPECT_EQ(vxg_pxmap(), &img.pxmap);
    EXPECT_EQ(vxg_width(), 7);
    vxgraphic_deselect(vxImage::eventCallback, &img);
    EXPECT_EQ(vxg_pxmap(), nullptr);

    // Loaded again as a palette image.
    EXPECT_TRUE(img.load("image=%s,palette,nostdout", name.c_str()));
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_palette));
    EXPECT_EQ(vxg_pxmap(), nullptr);
}

TEST_F(ImageTest, MissingPicturesLeaveTheGivenSize)
{
    PicDir dir;
    vxImage img;
    EXPECT_TRUE(img.load("load=%s,xs=12,ys=3,bgcolor=ff0000,nostdout", dir.file("none.bmp").c_str()));
    EXPECT_EQ(img.pxmap.width, 12);
    EXPECT_EQ(img.pxmap.height, 3);
    EXPECT_EQ(img.getPixel(11, 2), 0xFF0000);
    // A PCX that does not load makes load fail.
    std::vector<uint8_t> bad(10, 0);
    pic_writefile(dir.file("bad.pcx"), bad);
    EXPECT_FALSE(img.load("load=%s,xs=4,ys=4,nostdout", dir.file("bad.pcx").c_str()));
    EXPECT_EQ(img.pxmap.width, 4);
    EXPECT_TRUE(img.load("load=%s,xs=4,ys=4,nostdout", dir.file("none.pcx").c_str()));
}

TEST_F(ImageTest, PaletteBackgroundAndNostdout)
{
    vxImage other("width=3,height=3");
    ASSERT_EQ(vxg_pxmap(), &other.pxmap);
    vxImage img("width=200,height=100,palette,bgcolor=0,nostdout");
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_palette));
    EXPECT_EQ(img.pxmap.width, 200);
    EXPECT_EQ(img.pxmap.height, 100);
    EXPECT_EQ(img.getPixel(199, 99), 0);
    EXPECT_EQ(vxg_pxmap(), &other.pxmap);
    // Freeing forgets the pixels and the font.
    img.setFontId(3);
    img.free();
    EXPECT_FALSE(img.loaded);
    EXPECT_EQ(img.font, -1);
    EXPECT_EQ(img.pxmap.pixels, nullptr);
}

TEST_F(ImageTest, ConvertTakesTheFirstFormatInItsOrder)
{
    vxImage img("width=4,height=4,palette,nostdout");
    EXPECT_TRUE(img.convert("server truecolor"));
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_truecolor));
    EXPECT_TRUE(img.convert("indexed"));
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_palette));
    EXPECT_FALSE(img.convert("nothing"));
    EXPECT_EQ(img.pxmap.format, uint32_t(vxpxmap_palette));
}

TEST_F(ImageTest, TheTargetSavesRestoresAndIgnoresForeignDeselects)
{
    EXPECT_EQ(vxgraphic_command(vxdc_width), 0); // no target
    EXPECT_EQ(vxg_getpixel(0, 0), 0);
    vxImage a("width=5,height=5");
    vxImage b("width=9,height=9,nostdout");
    vxGraphicSave outer = vxgraphic_save();
    vxgraphic_select(vxImage::eventCallback, &b);
    EXPECT_EQ(vxg_width(), 9);
    vxgraphic_deselect(vxImage::eventCallback, &a); // not current: nothing changes
    EXPECT_EQ(vxg_width(), 9);
    {
        // A box inside the box restores its own target, and the outer one its own.
        vxGraphicSave inner = vxgraphic_save();
        vxgraphic_select(nullptr, nullptr);
        vxgraphic_restore(inner);
        EXPECT_EQ(vxg_width(), 9);
    }
    vxgraphic_restore(outer);
    EXPECT_EQ(vxg_width(), 5);
    EXPECT_EQ(vxg_view(), nullptr);
    for (int code : {1030, 1031, 1032, 1033, 1040, 1017, 1039, 999})
        EXPECT_EQ(vxgraphic_command(code, 1, 2, 3, 4), 0) << code;
}

TEST_F(ImageTest, DrawCommandsReachThePixels)
{
    vxImage img("width=30,height=20,bgcolor=0");
    vxg_setpixel(1, 1, 0x112233);
    EXPECT_EQ(vxg_getpixel(1, 1), 0x112233);
    vxg_fillrect(2, 2, 3, 2, 0xFF);
    EXPECT_EQ(img.getPixel(4, 3), 0xFF);
    EXPECT_EQ(img.getPixel(5, 3), 0);
    vxg_line(0, 10, 9, 10, 0xABCDEF);
    EXPECT_EQ(img.getPixel(9, 10), 0xABCDEF);
    vxg_doubleline(20, 0, 20, 5, 0x10, 0x20);
    EXPECT_EQ(img.getPixel(20, 5), 0x10);
    EXPECT_EQ(img.getPixel(21, 5), 0x20);
    vxgraphic_command(vxdc_palette, 7, 0x123456);
    EXPECT_EQ(img.pxmap.palette[7], 0x123456u);
    vxgraphic_command(vxdc_transparent, 0x00FF00);
    EXPECT_EQ(img.pxmap.palette[255], 0x00FF00u);
    img.pxmap.mousex = 17;
    img.pxmap.mousey = 4;
    EXPECT_EQ(vxgraphic_command(vxdc_mousex), 17);
    EXPECT_EQ(vxgraphic_command(vxdc_mousey), 4);
    EXPECT_EQ(vxg_height(), 20);
}

TEST_F(ImageTest, TheShadowedRectangleHasItsTwoPixelShadow)
{
    vxImage img("width=20,height=20,bgcolor=0");
    vxgraphic_command(vxdc_shadowrect, 2, 3, 6, 4, 0xFFFFFF);
    auto on = [&](int x, int y) { return img.getPixel(x, y) == 0xFFFFFF; };
    EXPECT_TRUE(on(2, 3));                 // the rectangle
    EXPECT_TRUE(on(8, 5) && on(9, 5));     // columns x + w, x + w + 1 from y + 2
    EXPECT_TRUE(on(8, 8) && on(9, 8));     // ... to y + h + 1
    EXPECT_FALSE(on(8, 4) || on(9, 9));
    EXPECT_TRUE(on(4, 7) && on(4, 8));     // rows y + h, y + h + 1 from x + 2
    EXPECT_FALSE(on(3, 8) || on(10, 8));
}

TEST_F(ImageTest, OddCommandArgumentsAreHarmless)
{
    vxImage img("width=8,height=8,bgcolor=0");
    // Shadows of rectangles at the ends of the int range, and null texts and lists.
    vxgraphic_command(vxdc_shadowrect, INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1);
    vxgraphic_command(vxdc_shadowrect, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 1);
    vxgraphic_command(vxdc_shadowrect, 4, 4, INT_MAX, INT_MIN, 1);
    vxgraphic_command(vxdc_text, 0, 0, 1, 0);
    vxgraphic_command(vxdc_centertext, 0, 1, 0);
    EXPECT_EQ(vxgraphic_command(vxdc_textwidth, 0), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_wrappedtext, 0, 0, 8, 8, 1, 0), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_save, 0), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_load, 0, 0, 0), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_putxpm, 0, 0, 0, 0), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_putxpmcolors, 0, 0, 0, 0), 0);
    vxgraphic_command(vxdc_fontlines, 0);
    vxgraphic_command(vxdc_systemfont, 0);
    vxgraphic_command(vxdc_putelement, 0, 0, 0, 0, 0, 0, 0);
    vxgraphic_command(vxdc_putpxmap, 0, 0, 0);
    EXPECT_EQ(img.getPixel(3, 3), 0);
}

TEST_F(ImageTest, TextCommandsUseTheImagesFont)
{
    vxImage img("width=80,height=20,bgcolor=0");
    EXPECT_EQ(vxg_textwidth("Hallo"), vxfont_textwidth(-1, "Hallo"));
    EXPECT_EQ(vxg_fontheight(), vxfont_height(-1));
    EXPECT_GT(vxg_fontheight(), 0);
    EXPECT_EQ(vxgraphic_command(vxdc_charwidth, 'W'), vxfont_charwidth(-1, 'W'));
    vxg_printf(0, 0, 0xFFFFFF, "%d%%", 42);
    int ink = 0;
    for (uint32_t v : pic_pixels(&img.pxmap))
        ink += v == 0xFFFFFF;
    EXPECT_GT(ink, 10);
    vxImage blank("width=80,height=20,bgcolor=0");
    vxg_char(0, 0, 0xFF0000, 0x141); // the low 8 bits: 'A'
    int red = 0;
    for (uint32_t v : pic_pixels(&blank.pxmap))
        red += v == 0xFF0000;
    EXPECT_GT(red, 3);
    EXPECT_GT(vxgraphic_command(vxdc_wrappedtext, 0, 0, 40, 20, 0xFF, intptr_t("ein zwei drei vier")), 0);
}

TEST_F(ImageTest, FileAndPictureCommands)
{
    PicDir dir;
    std::string name = write_pcx(dir);
    vxImage img("width=10,height=8,bgcolor=0");
    EXPECT_TRUE(vxg_loadfile("%s", name.c_str()));
    vxpxmap src;
    pic_pattern(&src, 7, 5);
    EXPECT_EQ(img.getPixel(6, 4), vxpxmap_getpixel(&src, 6, 4));
    EXPECT_EQ(vxgraphic_command(vxdc_load, 3, 3, intptr_t(name.c_str())), 1);
    EXPECT_EQ(img.getPixel(3, 3), vxpxmap_getpixel(&src, 0, 0));
    // A '%' in a file name of a command is a plain character.
    std::string saved = dir.file("out%d%s.ppm");
    EXPECT_EQ(vxgraphic_command(vxdc_save, intptr_t(saved.c_str())), 1);
    EXPECT_EQ(pic_readfile(saved).size(), 12u + 10 * 8 * 3);
    EXPECT_TRUE(vxg_putxpm(dot_xpm, "x=%d,y=1", 8));
    EXPECT_EQ(img.getPixel(8, 1), 0x00FF00);
    uint32_t table[256] = {};
    table[0] = 0x0000AA;
    EXPECT_EQ(vxgraphic_command(vxdc_putxpmcolors, 0, 7, intptr_t(dot_xpm), intptr_t(table)), 1);
    EXPECT_EQ(img.getPixel(0, 7), 0x0000AA);
    vxImage small("width=2,height=2,bgcolor=ff00ff,nostdout");
    vxg_put(1, 6, &small.pxmap);
    EXPECT_EQ(img.getPixel(2, 7), 0xFF00FF);
    img.put(&small, 8, 0);
    EXPECT_EQ(img.getPixel(9, 1), 0xFF00FF);
    vxpxmap_free(&src);
}

} // namespace
