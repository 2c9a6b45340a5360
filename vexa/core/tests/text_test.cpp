// Text drawing: glyphs plain, on a box, underlined and engraved; strings with line feeds and
// "..." cutting; wrapped text; the half-size blended mode. Expected pixels come from the fonts'
// own glyphs and widths, never from pixel counts of a generated font.
#include "vexa/core/app/hooks.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/pxmap_support.h"
#include "vexa/core/text/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

constexpr int red = 0xFF0000, blue = 0x0000FF, green = 0x00FF00, black = 0;

struct glyph {
    const uint8_t* bits = nullptr;
    int w = 0, h = 0;
    bool ink(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[y * w + x]; }
};

glyph glyphof(int font, int code)
{
    glyph g;
    EXPECT_TRUE(vxfont_glyph(font, code, &g.bits, &g.w, &g.h));
    return g;
}

uint32_t px(TestMap& m, int x, int y)
{
    return uint32_t(vxpxmap_getpixel(m.get(), x, y));
}

bool same(TestMap& a, TestMap& b)
{
    return test_dump(a.get()) == test_dump(b.get());
}

struct Text : ::testing::Test {
    void TearDown() override
    {
        vxtext_sethalfsize(false, 0xFFFFFF);
        vxhooks().schemecolor = nullptr;
    }
};

}  // namespace

TEST_F(Text, PlainGlyphSetsOnlyItsInk)
{
    TestMap m(vxpxmap_truecolor, 20, 20);
    vxpxmap_clear(m.get(), blue);
    vxtext_drawchar(m.get(), -1, 2, 3, red, false, false, -1, 'A');
    glyph g = glyphof(-1, 'A');
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(px(m, x, y), g.ink(x - 2, y - 3) ? uint32_t(red) : uint32_t(blue)) << x << "," << y;
}

TEST_F(Text, BackgroundBoxAndUnderline)
{
    TestMap m(vxpxmap_truecolor, 20, 20);
    vxpxmap_clear(m.get(), blue);
    vxtext_drawchar(m.get(), -1, 1, 1, red, false, true, green, 'a');
    glyph g = glyphof(-1, 'a');
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            bool cell = x >= 1 && x < 1 + g.w && y >= 1 && y < 1 + g.h;
            uint32_t want = !cell ? blue : (g.ink(x - 1, y - 1) || y == g.h) ? red : green;
            ASSERT_EQ(px(m, x, y), want) << x << "," << y;
        }
    // Plain cells for editors: the box first, then the ink.
    TestMap p(vxpxmap_truecolor, 20, 20);
    vxpxmap_clear(p.get(), blue);
    vxtext_drawcharplain(p.get(), -1, 1, 1, red, false, true, green, 'a');
    EXPECT_TRUE(same(m, p));
}

TEST_F(Text, EngravedGlyphLeavesItsSurroundings)
{
    TestMap m(vxpxmap_truecolor, 20, 20);
    vxpxmap_clear(m.get(), blue);
    vxtext_drawchar(m.get(), -1, 2, 2, red, true, true, -1, 'H');
    glyph g = glyphof(-1, 'H');
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            uint32_t want = g.ink(x - 2, y - 2) ? 0x808080 : g.ink(x - 3, y - 3) ? 0xFFFFFF : blue;
            ASSERT_EQ(px(m, x, y), want) << x << "," << y;
        }
    // The scheme's colours through the widget layer's hook; given colours win.
    vxhooks().schemecolor = [](int i) { return i == 3 ? 0xEEEEEE : i == 2 ? 0x444444 : -1; };
    vxtext_drawcharplain(m.get(), -1, 2, 2, red, true, false, -1, 'H');
    int x = -1, y = 0;
    for (int yy = g.h - 1; yy >= 0; yy--)
        for (int xx = 0; xx < g.w; xx++)
            if (g.ink(xx, yy)) {
                x = xx;
                y = yy;
            }
    ASSERT_GE(x, 0);
    EXPECT_EQ(px(m, 2 + x, 2 + y), 0x444444u);
    vxtext_drawchar(m.get(), -1, 2, 2, red, true, false, -1, 'H', green, black);
    EXPECT_EQ(px(m, 2 + x, 2 + y), uint32_t(black));
    EXPECT_EQ(px(m, 3 + x, 3 + y), uint32_t(g.ink(x + 1, y + 1) ? black : green));
}

TEST_F(Text, NothingForControlCodesAndInvalidFonts)
{
    TestMap m(vxpxmap_truecolor, 10, 10);
    vxpxmap_clear(m.get(), blue);
    TestMap ref(vxpxmap_truecolor, 10, 10);
    vxpxmap_clear(ref.get(), blue);
    vxtext_drawchar(m.get(), -1, 0, 0, red, false, true, green, 7);
    vxtext_drawchar(m.get(), 999999, 0, 0, red, false, true, green, 'A');
    vxtext_drawcharplain(m.get(), -1, 0, 0, red, false, true, green, 255);
    vxtext_drawcharblend(m.get(), -1, 0, 0, red, false, 31);
    vxtext_draw(m.get(), -4, 0, 0, red, false, true, green, 0, 0, "Hi");
    EXPECT_TRUE(same(m, ref));
}

TEST_F(Text, LineFeedStartsANewLineAtX)
{
    for (int font : {-1, vxfont_arial16()}) {
        TestMap m(vxpxmap_truecolor, 60, 50);
        TestMap ref(vxpxmap_truecolor, 60, 50);
        vxtext_draw(m.get(), font, 3, 2, red, false, false, -1, 0, -1, "ab\ncd");
        vxtext_draw(ref.get(), font, 3, 2, red, false, false, -1, 0, -1, "ab");
        vxtext_draw(ref.get(), font, 3, 2 + vxfont_height(font), red, false, false, -1, 0, -1, "cd");
        EXPECT_TRUE(same(m, ref));
    }
}

TEST_F(Text, UnderlineIndexMarksOneCharacter)
{
    TestMap m(vxpxmap_truecolor, 40, 20);
    vxtext_draw(m.get(), -1, 0, 0, red, false, false, -1, 0, 0, "ab");
    int w = vxfont_charwidth(-1, 'a'), h = vxfont_height(-1);
    glyph b = glyphof(-1, 'b');
    for (int x = 0; x < w; x++)
        EXPECT_EQ(px(m, x, h - 1), uint32_t(red));
    for (int x = 0; x < b.w; x++)
        EXPECT_EQ(px(m, w + x, h - 1), b.ink(x, h - 1) ? uint32_t(red) : 0u);
    // With underlineall every character is underlined, "..." excluded when cutting.
    TestMap all(vxpxmap_truecolor, 40, 20);
    vxtext_draw(all.get(), -1, 0, 0, red, false, true, -1, 0, -1, "ab");
    for (int x = 0; x < vxfont_textwidth(-1, "ab"); x++)
        EXPECT_EQ(px(all, x, h - 1), uint32_t(red));
}

TEST_F(Text, CutWithDotsAtAWidth)
{
    struct row {
        int font;
        const char* text;
        int n;       // characters drawn before "..."
        bool edge;   // maxwidth: the first character and "... " exactly; else one pixel past n - 1
    };
    int a16 = vxfont_arial16();
    const row rows[] = {
        {-1, "Hello World", 1, true},   // the first character even when it alone reaches the limit
        {-1, "Hello World", 1, false},
        {-1, "Hello World", 2, false},
        {a16, "Wimmelbild", 1, true},
        {a16, "Wimmelbild", 2, false},
        {a16, "Wimmelbild", 4, false},
    };
    for (const row& r : rows) {
        std::string prefix = std::string(r.text).substr(0, r.n);
        int dots = vxfont_textwidth(r.font, "... ");
        int maxwidth = r.edge ? vxfont_charwidth(r.font, r.text[0]) + dots
                              : vxfont_textwidth(r.font, prefix.substr(0, r.n - 1).c_str()) + dots + 1;
        ASSERT_LT(maxwidth, vxfont_textwidth(r.font, r.text));
        TestMap m(vxpxmap_truecolor, 200, 40);
        TestMap ref(vxpxmap_truecolor, 200, 40);
        vxtext_draw(m.get(), r.font, 5, 5, red, false, false, -1, maxwidth, -1, r.text);
        vxtext_draw(ref.get(), r.font, 5, 5, red, false, false, -1, 0, -1, prefix.c_str());
        vxtext_draw(ref.get(), r.font, 5 + vxfont_textwidth(r.font, prefix.c_str()), 5, red, false, false, -1, 0, -1,
                    "...");
        EXPECT_TRUE(same(m, ref)) << r.text << " maxwidth " << maxwidth;
    }
    // A text that fits is drawn whole.
    TestMap m(vxpxmap_truecolor, 100, 20);
    TestMap ref(vxpxmap_truecolor, 100, 20);
    vxtext_draw(m.get(), -1, 0, 0, red, false, false, -1, vxfont_textwidth(-1, "Hi"), -1, "Hi");
    vxtext_draw(ref.get(), -1, 0, 0, red, false, false, -1, 0, -1, "Hi");
    EXPECT_TRUE(same(m, ref));
}

TEST_F(Text, GermanLettersAndTheEuroAreOneGlyphEach)
{
    const char* text = "\344\366\374\337\200";  // "äöüß€"
    ASSERT_EQ(strlen(text), 5u) << "the program's strings are Windows-1252";
    for (int font : {-1, -2, vxfont_arial12(), vxfont_crnew14b()}) {
        TestMap m(vxpxmap_truecolor, 120, 30);
        TestMap ref(vxpxmap_truecolor, 120, 30);
        vxtext_draw(m.get(), font, 1, 1, red, false, false, -1, 0, -1, text);
        int x = 1, sum = 0;
        for (const char* p = text; *p; p++) {
            int w = vxfont_charwidth(font, static_cast<unsigned char>(*p));
            EXPECT_GT(w, 0);
            vxtext_drawchar(ref.get(), font, x, 1, red, false, false, -1, static_cast<unsigned char>(*p));
            x += w;
            sum += w;
        }
        EXPECT_EQ(vxfont_textwidth(font, text), sum);
        EXPECT_TRUE(same(m, ref));
    }
}

TEST_F(Text, WrappedText)
{
    int f = -1, h = vxfont_height(f);
    // Two words with a box exactly as wide as both with their blank: the second goes down.
    int both = vxfont_textwidth(f, "abc def");
    EXPECT_EQ(vxtext_wrappedheight(both, "abc def", f), 2 * h);
    EXPECT_EQ(vxtext_wrappedheight(both + 1, "abc def", f), h);
    EXPECT_EQ(vxtext_wrappedheight(100, "", f), h);
    EXPECT_EQ(vxtext_wrappedheight(100, "ab\ncd\n", f), 3 * h);
    // A word breaks after its hyphen.
    int first = vxfont_textwidth(f, "Zauber-");
    EXPECT_EQ(vxtext_wrappedheight(first + vxfont_textwidth(f, "wal"), "Zauber-wald", f), 2 * h);
    // A word wider than the box is broken character by character, from the first line on.
    int three = vxfont_textwidth(f, "abc");
    EXPECT_EQ(vxtext_wrappedheight(three, "abcdefgh", f), 3 * h);
    // Its characters stay inside the box: one that would cross the right edge starts the
    // next line (a path in a message box keeps off the box's edge).
    for (int font : {-1, -2, vxfont_arial12(), vxfont_arial16b()}) {
        const char* path = "/home/schule/.local/share/quorbel4/charset001/chs01.pcx";
        TestMap wide(vxpxmap_truecolor, 200, 200);
        int lines = vxtext_drawwrapped(wide.get(), font, 10, 10, 97, 180, red, path, false) / vxfont_height(font);
        EXPECT_EQ(vxtext_wrappedheight(97, path, font), lines * vxfont_height(font)) << font;
        EXPECT_GT(lines, 1) << font;
        int inside = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++) {
                bool ink = (vxpxmap_getpixel(wide.get(), x, y) & 0xFFFFFF) == uint32_t(red & 0xFFFFFF);
                EXPECT_FALSE(ink && x >= 10 + 97) << font << " at " << x << "," << y;
                inside += ink;
            }
        EXPECT_GT(inside, 50) << font;
    }
    // Tabs are four blanks; control characters are skipped.
    int a16 = vxfont_arial16();
    EXPECT_EQ(vxtext_wrappedheight(vxfont_textwidth(a16, "a    b") + 1, "a\tb", a16), vxfont_height(a16));
    TestMap m(vxpxmap_truecolor, 80, 40);
    TestMap ref(vxpxmap_truecolor, 80, 40);
    int used = vxtext_drawwrapped(m.get(), f, 2, 2, 70, 30, red, "ab\x01" "cd", false);
    vxtext_draw(ref.get(), f, 2, 2, red, false, false, -1, 0, -1, "abcd");
    EXPECT_EQ(used, h);
    EXPECT_TRUE(same(m, ref));
    // Measuring draws nothing; lines below the box are not drawn.
    TestMap empty(vxpxmap_truecolor, 80, 40);
    TestMap n(vxpxmap_truecolor, 80, 40);
    vxtext_drawwrapped(n.get(), f, 2, 2, 70, 30, red, "ab cd", true);
    EXPECT_TRUE(same(n, empty));
    vxtext_drawwrapped(n.get(), f, 2, 2, 70, h, red, "ab\ncd", false);
    TestMap one(vxpxmap_truecolor, 80, 40);
    vxtext_draw(one.get(), f, 2, 2, red, false, false, -1, 0, -1, "ab");
    EXPECT_TRUE(same(n, one));
}

TEST_F(Text, HalfSizeBlendsWholeCells)
{
    glyph a = glyphof(-1, 'A'), b = glyphof(-1, 'b');
    int bx = 4 + vxfont_charwidth(-1, 'A') / 2;
    // The same cells on software, server and DirectX maps, drawn twice (the second time
    // over the blend buffer of the first); black ink stays black on a DirectX map too.
    for (int format : {vxpxmap_truecolor, vxpxmap_server, vxpxmap_directx}) {
        SCOPED_TRACE(format);
        TestMap m(format, 40, 20);
        vxpxmap_clear(m.get(), red);
        vxtext_sethalfsize(true, 0xFFFFFF);
        for (int round = 0; round < 2; round++)
            vxtext_draw(m.get(), -1, 4, 2, black, false, false, -1, 0, -1, "Ab");
        EXPECT_EQ(m->format, uint32_t(format));
        // Pixel (x, y) of the half-size cell of g placed at (gx, gy).
        auto expect = [&](const glyph& g, int gx, int gy, int x, int y) {
            int ink = g.ink(2 * x, 2 * y) + g.ink(2 * x + 1, 2 * y) + g.ink(2 * x, 2 * y + 1) + g.ink(2 * x + 1, 2 * y + 1);
            uint32_t c = uint32_t((4 - ink) * 255 / 4);
            ASSERT_EQ(px(m, gx + x, gy + y), (c << 16) | (c << 8) | c) << gx + x << "," << gy + y;
        };
        for (int y = 0; y < a.h / 2; y++) {
            for (int x = 0; x < a.w / 2; x++)
                expect(a, 4, 2, x, y);
            for (int x = 0; x < b.w / 2; x++)
                expect(b, bx, 2, x, y);
        }
        EXPECT_EQ(px(m, 3, 2), uint32_t(red));
        EXPECT_EQ(px(m, 4, 2 + a.h / 2), uint32_t(red));
        EXPECT_EQ(px(m, bx + b.w / 2, 2), uint32_t(red));
        // Cut at the map's top and right edges.
        vxtext_draw(m.get(), -1, 38, -3, black, false, false, -1, 0, -1, "Ab");
        for (int y = 3; y < a.h / 2; y++)
            for (int x = 0; x < 2; x++)
                expect(a, 38, -3, x, y);
        EXPECT_EQ(px(m, 37, 0), uint32_t(red));
    }
    // Merging a truecolor picture onto a palette map is not supported: the map stays as it was.
    TestMap pal(vxpxmap_palette, 40, 20);
    TestMap palref(vxpxmap_palette, 40, 20);
    vxtext_draw(pal.get(), -1, 4, 2, black, false, false, -1, 0, -1, "A");
    EXPECT_TRUE(same(pal, palref));
    // Engraved text has no half-size form.
    TestMap e(vxpxmap_truecolor, 40, 20);
    TestMap ref(vxpxmap_truecolor, 40, 20);
    vxtext_draw(e.get(), -1, 0, 0, black, true, false, -1, 0, -1, "Ab");
    EXPECT_TRUE(same(e, ref));
}

TEST_F(Text, ServerAndDirectXMapsTakeTheSamePixelsAsSoftwareMaps)
{
    // Plain, on a background box, engraved and cut at every edge: each map as a truecolor map
    // takes it (the server and DirectX maps are written straight, not pixel by pixel).
    auto draw = [](vxpxmap* m) {
        vxpxmap_clear(m, blue);
        vxtext_draw(m, -1, 3, 2, red, false, false, -1, 0, -1, "Knopf");
        vxtext_drawchar(m, -1, 40, 1, green, false, true, 0x808080, 'W');
        vxtext_draw(m, -1, -4, 14, black, true, false, 0xC0C0C0, 0, -1, "Ab");
        vxtext_draw(m, -1, 52, -5, red, false, false, -1, 0, -1, "gy");
        vxtext_drawchar(m, -1, 55, 20, green, false, false, 0x808080, 'M');
    };
    TestMap ref(vxpxmap_truecolor, 60, 26);
    draw(ref.get());
    for (int format : {vxpxmap_server, vxpxmap_directx}) {
        SCOPED_TRACE(format);
        TestMap m(format, 60, 26);
        draw(m.get());
        for (int y = 0; y < 26; y++)
            for (int x = 0; x < 60; x++)
                ASSERT_EQ(px(m, x, y), px(ref, x, y)) << x << "," << y;
    }
}

TEST_F(Text, PaletteMapsAndClipping)
{
    TestMap m(vxpxmap_palette, 8, 8);
    vxpxmap_clear(m.get(), 0);
    vxtext_drawchar(m.get(), -1, -3, -4, 7, false, true, 9, 'W');
    glyph g = glyphof(-1, 'W');
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            bool cell = x + 3 < g.w && y + 4 < g.h;
            int want = !cell ? 0 : (g.ink(x + 3, y + 4) || y + 4 == g.h - 1) ? 7 : 9;
            ASSERT_EQ(vxpxmap_getpixel(m.get(), x, y), want) << x << "," << y;
        }
    // Far outside every edge: nothing is written and nothing is read past the map.
    TestMap t(vxpxmap_truecolor, 8, 8);
    for (int pos : {-1000, -13, 8, 1000}) {
        vxtext_draw(t.get(), vxfont_arial48(), pos, 0, red, false, true, green, 0, 0, "Wg");
        vxtext_draw(t.get(), vxfont_arial48(), 0, pos, red, true, true, green, 0, 0, "Wg");
    }
    vxtext_sethalfsize(true, 0xFFFFFF);
    vxtext_draw(t.get(), vxfont_arial48(), -20, -20, red, false, false, -1, 0, -1, "Wg");
    vxpxmap empty;
    vxtext_draw(&empty, -1, 0, 0, red, false, true, green, 0, 0, "Wg");
}

// Every draw command for text at the int range's ends: nothing lands on the map (a place
// that wrapped around drew onto it, or wrote before it), and a string that begins just
// before the map still shows its glyphs that reach onto it.
TEST_F(Text, CoordinatesAtTheIntRangesEndsDrawOnlyWhatLiesOnTheMap)
{
    const int ends[] = {INT_MIN, INT_MIN + 1, -1000000000, 1000000000, INT_MAX - 1, INT_MAX};
    for (bool half : {false, true}) {
        vxtext_sethalfsize(half, 0xFFFFFF);
        for (int font : {-1, vxfont_arial48()})
            for (int x : ends)
                for (int y : {INT_MIN, 0, 5, INT_MAX}) {
                    SCOPED_TRACE(testing::Message() << half << " " << font << " " << x << "," << y);
                    TestMap m(vxpxmap_truecolor, 40, 30);
                    TestMap ref(vxpxmap_truecolor, 40, 30);
                    vxtext_drawchar(m.get(), font, x, y, red, false, true, green, 'W');
                    vxtext_drawchar(m.get(), font, x, y, red, true, false, green, 'W');
                    vxtext_drawcharplain(m.get(), font, x, y, red, false, true, green, 'W');
                    vxtext_drawcharblend(m.get(), font, x, y, red, false, 'W');
                    vxtext_draw(m.get(), font, x, y, red, false, true, green, 0, 0, "Wg\nWg");
                    vxtext_draw(m.get(), font, x, y, red, true, false, green, 30, 0, "Wort, das nicht passt");
                    vxtext_drawwrapped(m.get(), font, x, y, 40, 30, red, "Ein Satz, der umbricht", false);
                    vxtext_drawwrapped(m.get(), font, x, y, INT_MAX, INT_MAX, red, "Ein Satz", false);
                    EXPECT_TRUE(same(m, ref));
                }
    }
    vxtext_sethalfsize(false, 0xFFFFFF);
    // A string that begins far left of the map: its glyphs past the map's left edge are
    // drawn, and the pen does not wrap around.
    TestMap m(vxpxmap_truecolor, 40, 30);
    int w = vxfont_textwidth(-1, "Wg");
    vxtext_draw(m.get(), -1, INT_MIN + 5, 0, red, false, false, -1, 0, -1, "Wg");
    TestMap ref(vxpxmap_truecolor, 40, 30);
    EXPECT_TRUE(same(m, ref));
    vxtext_draw(m.get(), -1, -w + 2, 0, red, false, false, -1, 0, -1, "Wg");
    int ink = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++)
            ink += px(m, x, y) == uint32_t(red);
    EXPECT_GT(ink, 0);
    // The height of wrapped text in a box that reaches past the range stays in it.
    EXPECT_GT(vxtext_drawwrapped(nullptr, -1, 0, INT_MAX - 5, 10, INT_MAX, red, "a b c d e f g h", true), 0);
}
