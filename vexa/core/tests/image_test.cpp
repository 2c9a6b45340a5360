// vxImage from option strings, the graphic target, and the draw commands an image answers.
#include "vexa/core/font/font.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <new>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A two-by-one XPM with two colours and one character per pixel: 'a' is green and 'b' is None, so
// putting it at (x, y) colours only (x, y) green.
const char* const dot_xpm[] = {"2 1 2 1", "a c #00FF00", "b c None", "ab"};

// Writes a 7 x 5 PCX picture.
std::string write_pcx(const PicDir& dir)
{
    // The 7 x 5 pattern from pic_pattern is written as PCX; tests rebuild the same pattern to
    // compare pixels. A failed save is recorded by EXPECT_TRUE, but the name is returned anyway.
    vxpxmap pm;
    pic_pattern(&pm, 7, 5);
    std::string name = dir.file("seven.pcx");
    EXPECT_TRUE(vxpxmap_savetofile(&pm, "%s", name.c_str()));
    vxpxmap_free(&pm);
    return name;
}

// Every test starts and ends with no graphic target, so a target selected by one test, possibly an
// image already destroyed, is never seen by the next.
struct ImageTest : testing::Test {
    void SetUp() override
    {
        vxgraphic_select(nullptr, nullptr);
    }
    void TearDown() override { vxgraphic_select(nullptr, nullptr); }
};

// Although xs=10 and ys=10 are given, a picture that loads sets the size to its own 7 x 5.
TEST_F(ImageTest, APictureFileGivesItsOwnSize)
{
    PicDir dir;
    std::string name = write_pcx(dir);
    // Constructing without nostdout makes the image the current target; the checks below rely on
    // that.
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
    // Deselecting with the same callback and object that are current clears the target.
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
    // A file that does not exist still succeeds: the pixmap takes xs by ys and is filled with
    // bgcolor, so the far corner (11, 2) is red.
    EXPECT_TRUE(img.load("load=%s,xs=12,ys=3,bgcolor=ff0000,nostdout", dir.file("none.bmp").c_str()));
    EXPECT_EQ(img.pxmap.width, 12);
    EXPECT_EQ(img.pxmap.height, 3);
    EXPECT_EQ(img.getPixel(11, 2), 0xFF0000);
    // A PCX that does not load makes load fail.
    std::vector<uint8_t> bad(10, 0);
    pic_writefile(dir.file("bad.pcx"), bad);
    // A PCX file that exists but cannot be read fails the load, yet the image is still sized 4 x 4
    // from the options.
    EXPECT_FALSE(img.load("load=%s,xs=4,ys=4,nostdout", dir.file("bad.pcx").c_str()));
    EXPECT_EQ(img.pxmap.width, 4);
    // A missing PCX behaves like any missing file and succeeds.
    EXPECT_TRUE(img.load("load=%s,xs=4,ys=4,nostdout", dir.file("none.pcx").c_str()));
}

TEST_F(ImageTest, PaletteBackgroundAndNostdout)
{
    // other becomes the target; img is built with nostdout afterwards and must not take it over.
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

// The argument is a list of format words tried in order. A list with no word the image accepts
// returns false and keeps the current format.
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

// b is built with nostdout, so a is still current when outer is saved; restoring outer brings back
// width 5, not 9.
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
    // Each of these command codes answers 0 with a 5 x 5 image as target, whatever the arguments.
    for (int code : {1030, 1031, 1032, 1033, 1040, 1017, 1039, 999})
        EXPECT_EQ(vxgraphic_command(code, 1, 2, 3, 4), 0) << code;
}

// Placement into one buffer lets a second image occupy exactly the address of the first. The
// restore therefore has to tell that the saved object ended rather than compare addresses.
TEST_F(ImageTest, ATargetThatEndedIsNeverRestored)
{
    // Saved, then gone: the restore leaves no target. A new target at the same address
    // is not the one saved either.
    alignas(vxImage) unsigned char room[sizeof(vxImage)];
    auto* a = new (room) vxImage("width=5,height=5");
    vxGraphicSave saved = vxgraphic_save();
    // b is built without nostdout and becomes the target before a is destroyed.
    vxImage b("width=9,height=9");
    a->~vxImage();
    vxgraphic_restore(saved);
    EXPECT_EQ(vxgraphic_object(), nullptr);
    EXPECT_EQ(vxg_width(), 0);
    vxgraphic_select(vxImage::eventCallback, &b);
    // again takes the target on construction, then b is selected once more. The saved state must
    // still not resolve to the new object at the old address.
    auto* again = new (room) vxImage("width=7,height=7");
    vxgraphic_select(vxImage::eventCallback, &b);
    vxgraphic_restore(saved);
    EXPECT_EQ(vxgraphic_object(), nullptr);
    again->~vxImage();
    // A saved "no target" restores to none.
    vxgraphic_select(nullptr, nullptr);
    vxGraphicSave none = vxgraphic_save();
    vxgraphic_select(vxImage::eventCallback, &b);
    vxgraphic_restore(none);
    EXPECT_EQ(vxgraphic_object(), nullptr);
}

TEST_F(ImageTest, DrawCommandsReachThePixels)
{
    vxImage img("width=30,height=20,bgcolor=0");
    vxg_setpixel(1, 1, 0x112233);
    EXPECT_EQ(vxg_getpixel(1, 1), 0x112233);
    // The last two arguments are width and height, not an end point: 3 x 2 from (2, 2) covers x 2
    // to 4 and y 2 to 3, so (4, 3) is set and (5, 3) is not.
    vxg_fillrect(2, 2, 3, 2, 0xFF);
    EXPECT_EQ(img.getPixel(4, 3), 0xFF);
    EXPECT_EQ(img.getPixel(5, 3), 0);
    vxg_line(0, 10, 9, 10, 0xABCDEF);
    EXPECT_EQ(img.getPixel(9, 10), 0xABCDEF);
    // The second colour goes one column to the right of the line, so x = 21 gets 0x20.
    vxg_doubleline(20, 0, 20, 5, 0x10, 0x20);
    EXPECT_EQ(img.getPixel(20, 5), 0x10);
    EXPECT_EQ(img.getPixel(21, 5), 0x20);
    vxgraphic_command(vxdc_palette, 7, 0x123456);
    EXPECT_EQ(img.pxmap.palette[7], 0x123456u);
    // The transparent colour is stored in the last palette entry, 255.
    vxgraphic_command(vxdc_transparent, 0x00FF00);
    EXPECT_EQ(img.pxmap.palette[255], 0x00FF00u);
    // Mouse commands read these pixmap fields directly.
    img.pxmap.mousex = 17;
    img.pxmap.mousey = 4;
    EXPECT_EQ(vxgraphic_command(vxdc_mousex), 17);
    EXPECT_EQ(vxgraphic_command(vxdc_mousey), 4);
    EXPECT_EQ(vxg_height(), 20);
}

TEST_F(ImageTest, TheShadowedRectangleHasItsTwoPixelShadow)
{
    vxImage img("width=20,height=20,bgcolor=0");
    // With x = 2, y = 3, w = 6 and h = 4, the rectangle spans x 2 to 7 and y 3 to 6. The shadow
    // columns 8 and 9 run from y 5 to 8, and the shadow rows 7 and 8 run from x 4 to 9.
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
    // The commands below must not crash or write into the image. Null text, list and file
    // arguments are passed as 0, and (3, 3) must stay black afterwards.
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

// A font of two glyphs ('!' and '"') in the text format, unlike every built-in one.
const char* const tiny_font[] = {
    "header:", "name=ImageTiny", "proportional", "xsize=3", "ysize=3", "chars=3", "ascent=2", "descent=1",
    "slant=0", "weight=400", "width=0", "pts=3", "foundry=Test", "desiredxs=3", "desiredys=3",
    "propxs=1 2 3", "propdataoffset=0 3 9", "data:",
    ".", ".", ".",
    "*.", ".*", "**",
    "*.*", "...", "***",
    nullptr,
};

// The glyph's cell at (x, y) of the image: its ink in the colour, the rest still black.
testing::AssertionResult shows(vxImage& img, int font, int code, int x, int y, int colour)
{
    // The glyph comes as w by h bytes, one per pixel, where non-zero means ink.
    const uint8_t* bits;
    int w, h;
    if (!vxfont_glyph(font, code, &bits, &w, &h))
        return testing::AssertionFailure() << "no glyph " << code;
    int ink = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            int want = bits[j * w + i] ? colour : 0;
            ink += bits[j * w + i] != 0;
            if (img.getPixel(x + i, y + j) != want)
                return testing::AssertionFailure() << "glyph " << code << " pixel " << i << "," << j;
        }
    // A glyph with no ink would match a black image trivially, so it counts as a failure.
    if (ink == 0)
        return testing::AssertionFailure() << "glyph " << code << " has no ink";
    return testing::AssertionSuccess();
}

TEST_F(ImageTest, TextCommandsUseTheImagesFont)
{
    const int white = 0xFFFFFF;
    int a16 = vxfont_arial16();
    int tiny = vxfont_load(tiny_font);
    ASSERT_NE(tiny, 0);
    // Both checks make sure Arial16 differs from the default font, so each way below can only pass
    // if that way really selected its font.
    ASSERT_NE(vxfont_charwidth(a16, 'W'), vxfont_charwidth(-1, 'W'));
    ASSERT_NE(vxfont_height(a16), vxfont_height(-1));
    vxImage img("width=120,height=40,bgcolor=0");
    // Without a choice: the default font; a character command takes the low 8 bits.
    EXPECT_EQ(vxg_fontheight(), vxfont_height(-1));
    // Only the low 8 bits count, so 0x157 draws 'W'.
    vxg_char(1, 1, white, 0x100 | 'W');
    EXPECT_TRUE(shows(img, -1, 'W', 1, 1, white));

    // Counted here and compared at the end: choosing by family name must reuse the registered font
    // and not load another copy.
    int fonts = vxfont_count();
    // Each way selects a font; font is the number the image must then draw with.
    struct Way {
        const char* what;
        std::function<void()> choose;
        int font;
        char first, second;   // two codes with glyphs in that font
    };
    const Way ways[] = {
        {"font number", [&] { vxg_setfont(a16); }, a16, 'W', 'g'},
        {"family name", [] { vxg_setsystemfont("Arial16"); }, a16, 'W', 'g'},
        {"family name by command", [] { vxgraphic_command(vxdc_systemfont, intptr_t("arial16")); }, a16, 'W', 'g'},
        {"family name through the image", [&] { EXPECT_EQ(img.setSystemFont("Arial16"), a16); }, a16, 'W', 'g'},
        {"font lines", [] { vxgraphic_command(vxdc_fontlines, intptr_t(tiny_font)); }, tiny, '!', '"'},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        // Resetting to the default first means a way that selects nothing leaves the default and
        // fails the comparisons.
        vxg_setfont(-1);
        w.choose();
        int f = w.font;
        const char text[] = {w.first, w.second, 0};
        EXPECT_EQ(vxg_textwidth(text), vxfont_textwidth(f, text));
        EXPECT_EQ(vxg_fontheight(), vxfont_height(f));
        EXPECT_EQ(vxgraphic_command(vxdc_charwidth, w.first), vxfont_charwidth(f, w.first));
        // A two-character text fits in one line of width 100, so the wrapped text reports one font
        // height as its height.
        EXPECT_EQ(vxgraphic_command(vxdc_wrappedtext, 0, 0, 100, 40, white, intptr_t(text)), vxfont_height(f));

        vxgraphic_command(vxdc_clear, 0);
        vxg_text(3, 2, white, text);
        EXPECT_TRUE(shows(img, f, w.first, 3, 2, white));
        EXPECT_TRUE(shows(img, f, w.second, 3 + vxfont_charwidth(f, w.first), 2, white));
        vxgraphic_command(vxdc_clear, 0);
        vxgraphic_command(vxdc_char, 5, 4, white, w.second);
        EXPECT_TRUE(shows(img, f, w.second, 5, 4, white));
        vxgraphic_command(vxdc_clear, 0);
        const char one[] = {w.first, 0};
        vxgraphic_command(vxdc_centertext, 6, white, intptr_t(one));
        // Centring uses the image width of 120. A glyph 3 pixels wide lands at x = (120 - 3) / 2 =
        // 58.
        EXPECT_TRUE(shows(img, f, w.first, (120 - vxfont_charwidth(f, w.first)) / 2, 6, white));
    }
    // Asking for a family name again and again answers the registered font and makes none.
    EXPECT_EQ(vxfont_count(), fonts);
}

// One table of draw commands, each with pixels it must set and pixels it must leave.
TEST_F(ImageTest, DrawCommandsSetTheirPixels)
{
    // src is filled with A except for B at (1, 1). The put-element case copies from this map.
    const intptr_t W = 0xFFFFFF, A = 0xAA0000, B = 0x00BB00;
    vxImage src("width=4,height=3,bgcolor=aa0000,nostdout");
    src.setPixel(1, 1, int(B));
    // A command code with up to eight arguments; missing ones are passed as 0.
    struct Command {
        int code;
        std::vector<intptr_t> args;
    };
    struct Pixel {
        int x, y;
        intptr_t colour;
    };
    struct Case {
        const char* what;
        std::vector<Command> commands;
        std::vector<Pixel> set;              // pixels with the colour they must have
        std::vector<std::pair<int, int>> left; // pixels that must stay black
    };
    // Worked cases: the dashed line with 2 on and 1 off sets x 0, 1, 3, 4, 6, 7, 9 and 10 and
    // leaves 2, 5 and 8. The frame draws top and left in A and right and bottom in B. The put
    // element copies a 2 x 2 block from (1, 1) of src to (5, 6), so B lands at (5, 6) and A fills
    // the other three pixels.
    const Case cases[] = {
        {"circle", {{vxdc_circle, {10, 10, 4, W}}},
         {{14, 10, W}, {7, 10, W}, {10, 14, W}, {10, 7, W}}, {{10, 10}, {11, 11}, {15, 10}}},
        {"filled circle", {{vxdc_fillcircle, {10, 10, 4, W}}},
         {{10, 10, W}, {13, 10, W}, {7, 10, W}, {10, 7, W}, {10, 13, W}, {12, 12, W}}, {{15, 10}, {10, 15}, {14, 14}}},
        {"filled circle of radius 0", {{vxdc_fillcircle, {10, 10, 0, W}}},
         {{10, 10, W}}, {{9, 10}, {11, 10}, {10, 9}, {10, 11}}},
        {"rectangle", {{vxdc_rect, {2, 3, 5, 4, W}}},
         {{2, 3, W}, {6, 3, W}, {2, 6, W}, {6, 6, W}, {4, 3, W}, {2, 5, W}}, {{3, 4}, {4, 5}, {7, 3}, {2, 7}}},
        {"frame", {{vxdc_frame, {2, 3, 5, 4, A, B}}},
         {{2, 3, A}, {4, 3, A}, {2, 5, A}, {2, 6, A}, {6, 3, B}, {6, 4, B}, {4, 6, B}, {6, 6, B}}, {{3, 4}, {7, 4}}},
        {"filled frame", {{vxdc_filledframe, {2, 3, 5, 4, W, A, B}}},
         {{3, 4, W}, {5, 5, W}, {2, 3, A}, {2, 6, A}, {6, 6, B}}, {{1, 3}, {7, 7}}},
        {"move and lines from the pen", {{vxdc_moveto, {2, 2}}, {vxdc_lineto, {6, 2, W}}, {vxdc_lineto, {6, 5, A}}},
         {{2, 2, W}, {5, 2, W}, {6, 2, A}, {6, 3, A}, {6, 5, A}}, {{1, 2}, {7, 2}, {2, 3}, {6, 6}}},
        {"dashed line from the pen", {{vxdc_moveto, {0, 1}}, {vxdc_dashedlineto, {10, 1, W}}},
         {{0, 1, W}, {2, 1, W}, {6, 1, W}, {8, 1, W}, {10, 1, W}}, {{3, 1}, {5, 1}, {9, 1}, {11, 1}}},
        {"dashed line", {{vxdc_dashedline, {0, 1, 10, 1, W, 2, 1}}},
         {{0, 1, W}, {1, 1, W}, {3, 1, W}, {4, 1, W}, {9, 1, W}, {10, 1, W}}, {{2, 1}, {5, 1}, {8, 1}}},
        {"flood fill inside a rectangle", {{vxdc_rect, {2, 2, 6, 6, W}}, {vxdc_floodfill, {4, 4, A}}},
         {{3, 3, A}, {6, 6, A}, {2, 2, W}, {7, 4, W}}, {{0, 0}, {8, 8}, {1, 4}}},
        {"arc, clockwise from 0 to 90 degrees", {{vxdc_arc, {10, 10, 6, 3, 0, 90, W}}},
         {{16, 10, W}, {10, 13, W}}, {{4, 10}, {10, 7}, {10, 10}}},
        {"ellipse", {{vxdc_ellipse, {10, 10, 6, 3, W}}},
         {{16, 10, W}, {5, 10, W}, {10, 13, W}, {10, 8, W}}, {{10, 10}, {10, 12}, {17, 10}}},
        {"filled ellipse", {{vxdc_fillellipse, {10, 10, 6, 3, W}}},
         {{10, 10, W}, {5, 10, W}, {15, 10, W}, {10, 12, W}, {10, 8, W}}, {{17, 10}, {3, 10}, {10, 14}, {10, 6}}},
        {"filled ellipse without width", {{vxdc_fillellipse, {10, 10, 0, 3, W}}},
         {{10, 7, W}, {10, 10, W}, {10, 13, W}}, {{9, 10}, {11, 10}, {10, 6}, {10, 14}}},
        {"put element: a rectangle of another map", {{vxdc_putelement, {intptr_t(&src.pxmap), 5, 6, 2, 2, 1, 1}}},
         {{5, 6, B}, {6, 6, A}, {5, 7, A}, {6, 7, A}}, {{4, 6}, {7, 6}, {5, 8}, {5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh black 24 x 24 image per case becomes the target, so no case sees another case's
        // pixels.
        vxImage img("width=24,height=24,bgcolor=0");
        for (const Command& cmd : c.commands) {
            // Zero-filled so that a table entry with fewer arguments passes 0 for the rest.
            intptr_t a[8] = {};
            std::copy(cmd.args.begin(), cmd.args.end(), a);
            vxgraphic_command(cmd.code, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        }
        for (const Pixel& p : c.set)
            EXPECT_EQ(img.getPixel(p.x, p.y), p.colour) << p.x << "," << p.y;
        for (auto [x, y] : c.left)
            EXPECT_EQ(img.getPixel(x, y), 0) << x << "," << y;
    }
}

TEST_F(ImageTest, FileAndPictureCommands)
{
    PicDir dir;
    std::string name = write_pcx(dir);
    vxImage img("width=10,height=8,bgcolor=0");
    // The picture is drawn at (0, 0) of the target, so (6, 4) matches the pattern's corner.
    EXPECT_TRUE(vxg_loadfile("%s", name.c_str()));
    vxpxmap src;
    pic_pattern(&src, 7, 5);
    EXPECT_EQ(img.getPixel(6, 4), vxpxmap_getpixel(&src, 6, 4));
    // The command draws at (3, 3), so that pixel matches the pattern's (0, 0).
    EXPECT_EQ(vxgraphic_command(vxdc_load, 3, 3, intptr_t(name.c_str())), 1);
    EXPECT_EQ(img.getPixel(3, 3), vxpxmap_getpixel(&src, 0, 0));
    // A '%' in a file name of a command is a plain character.
    std::string saved = dir.file("out%d%s.ppm");
    EXPECT_EQ(vxgraphic_command(vxdc_save, intptr_t(saved.c_str())), 1);
    // A binary PPM of 10 x 8: a 12-byte header plus 3 bytes per pixel, 12 + 240 = 252 bytes.
    EXPECT_EQ(pic_readfile(saved).size(), 12u + 10 * 8 * 3);
    EXPECT_TRUE(vxg_putxpm(dot_xpm, "x=%d,y=1", 8));
    EXPECT_EQ(img.getPixel(8, 1), 0x00FF00);
    uint32_t table[256] = {};
    table[0] = 0x0000AA;
    // The colour comes from the given table, so (0, 7) takes table[0] instead of the XPM's green.
    EXPECT_EQ(vxgraphic_command(vxdc_putxpmcolors, 0, 7, intptr_t(dot_xpm), intptr_t(table)), 1);
    EXPECT_EQ(img.getPixel(0, 7), 0x0000AA);
    vxImage small("width=2,height=2,bgcolor=ff00ff,nostdout");
    // A 2 x 2 map put at (1, 6) covers x 1 to 2 and y 6 to 7; (2, 7) is its far corner.
    vxg_put(1, 6, &small.pxmap);
    EXPECT_EQ(img.getPixel(2, 7), 0xFF00FF);
    // put on the image itself places small at (8, 0), covering up to (9, 1).
    img.put(&small, 8, 0);
    EXPECT_EQ(img.getPixel(9, 1), 0xFF00FF);
    vxpxmap_free(&src);
}

} // namespace
