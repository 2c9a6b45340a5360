// The colour scheme, its hook for engraved text, arrows, masks and frames.
#include "vexa/core/app/hooks.h"
#include "vexa/core/services/screen.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/core/tests/support/fresh_process.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Every map starts in this colour, and picture shows it as '.'.
constexpr int bg = 0x123456;

// A truecolor map filled with bg.
struct Map {
    vxpxmap pm;
    Map(int w, int h)
    {
        pm.width = w;
        pm.height = h;
        pm.format = vxpxmap_truecolor;
        // A failed allocation fails the test but the map is still used, so later checks fail too.
        EXPECT_TRUE(vxpxmap_allocate(&pm));
        vxpxmap_clear(&pm, bg);
    }
    ~Map() { vxpxmap_free(&pm); }
    // Rows of letters: '.' for bg, the legend's letter for its colour, '?' for any other.
    std::string picture(const std::map<int, char>& legend)
    {
        std::string out;
        for (int y = 0; y < pm.height; y++) {
            for (int x = 0; x < pm.width; x++) {
                int c = vxpxmap_getpixel(&pm, x, y);
                auto it = legend.find(c);
                // A colour not in the legend shows as '?', so any unexpected colour makes the
                // picture differ.
                out += c == bg ? '.' : it == legend.end() ? '?' : it->second;
            }
            out += '\n';
        }
        return out;
    }
};

// Every test starts from the scheme's defaults, whatever the tests before it set.
class Scheme : public ::testing::Test {
protected:
    // vxcolor_init puts the scheme back to its defaults, undoing colours that earlier tests set.
    void SetUp() override { vxcolor_init(); }
};

// Joins the lines with a newline after each, in the same form picture gives.
std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* l : lines)
        out += std::string(l) + "\n";
    return out;
}

}  // namespace

TEST_F(Scheme, DefaultsAndIndexes)
{
    // Index 11 and index -1 lie outside the scheme, so both read as -1.
    EXPECT_EQ(vxcolor_get(11), -1);
    EXPECT_EQ(vxcolor_get(-1), -1);
    const struct {
        int index;
        const char* name;
        int fallback;
    } table[] = {
        {vxcolor_grey, "grey", 0xD0D0D0},          {vxcolor_light, "light", 0xE0E0E0},
        {vxcolor_dark, "dark", 0x808080},          {vxcolor_white, "white", 0xFFFFFF},
        {vxcolor_black, "black", 0x000000},        {vxcolor_text, "text", 0x000000},
        {vxcolor_textgrey, "textgrey", 0x787878},  {vxcolor_darkc0, "darkc0", 0xC0C0C0},
        {vxcolor_verylight, "verylight", 0xF0F0F0},
        {vxcolor_textsel, "textsel", vxllgui_screenbits() <= 8 ? 0xFFFFFF : 0x000000},
        {vxcolor_blue, "blue", vxllgui_screenbits() <= 8 ? 0x000080 : 0xC0D8FF},
    };
    // A colour the platform reports by name wins; -1 from the platform means the fallback applies.
    for (auto& t : table) {
        int platform = vxllgui_systemcolor(t.name);
        EXPECT_EQ(vxcolor_get(t.index), platform == -1 ? t.fallback : platform) << t.name;
    }
    // Whatever the platform reports, white, black and darkc0 must come out as these fixed values.
    EXPECT_EQ(vxcolor_get(vxcolor_white), 0xFFFFFF);
    EXPECT_EQ(vxcolor_get(vxcolor_black), 0x000000);
    EXPECT_EQ(vxcolor_get(vxcolor_darkc0), 0xC0C0C0);
}

TEST_F(Scheme, GreyDerivesLightDarkAndDarkC0)
{
    const struct {
        int grey, light, dark, darkc0;
    } cases[] = {
        {0xC0C0C0, 0xD0D0D0, 0x707070, 0xB0B0B0},
        {0xF8F8F8, 0xFFFFFF, 0xA8A8A8, 0xE8E8E8},
        {0x303030, 0x404040, 0x000000, 0x202020},
        {0xFF4008, 0xFF5018, 0xAF0000, 0xEF3000},
    };
    // Setting grey derives the others per channel: light adds 0x10 and stops at 0xFF, dark takes
    // off 0x50 and stops at 0, and darkc0 takes off 0x10. For 0xFF4008 that gives FF/50/18,
    // AF/00/00 and EF/30/00.
    for (auto& c : cases) {
        vxcolor_set(vxcolor_grey, c.grey);
        EXPECT_EQ(vxcolor_get(vxcolor_grey), c.grey);
        EXPECT_EQ(vxcolor_get(vxcolor_light), c.light);
        EXPECT_EQ(vxcolor_get(vxcolor_dark), c.dark);
        EXPECT_EQ(vxcolor_get(vxcolor_darkc0), c.darkc0);
    }
    int textsel = vxcolor_get(vxcolor_textsel);
    // textsel cannot be set: its value stays as before.
    vxcolor_set(vxcolor_textsel, 0xABCDEF);
    EXPECT_EQ(vxcolor_get(vxcolor_textsel), textsel);
    // Setting an index outside the scheme is ignored.
    vxcolor_set(11, 0xABCDEF);
    vxcolor_set(-1, 0xABCDEF);
    vxcolor_set(vxcolor_text, 0x112233);
    EXPECT_EQ(vxcolor_get(vxcolor_text), 0x112233);
    // The saved copy keeps the value from save time even after a later set; an index outside the
    // scheme reads as -1.
    vxcolor_save();
    vxcolor_set(vxcolor_text, 0x445566);
    EXPECT_EQ(vxcolor_saved(vxcolor_text), 0x112233);
    EXPECT_EQ(vxcolor_saved(11), -1);
}

TEST(SchemeHook, NothingAnswersBeforeTheWidgetLayerStarts)
{
    // In a fresh run: the scheme's first use starts the widget layer.
    in_fresh_process([] {
        // An empty string passes the fresh run; any other text is reported as its failure.
        return vxhook_schemecolor(3) == -1 ? std::string() : "a scheme colour before the widget layer started\n";
    });
}

TEST_F(Scheme, EngravedTextTakesTheSchemeThroughTheHook)
{
    vxgui_init();
    vxcolor_set(vxcolor_white, 0x00AA00);
    vxcolor_set(vxcolor_dark, 0x0000AA);
    // Once vxgui_init has run, the hook answers 3 with the scheme's white.
    EXPECT_EQ(vxhook_schemecolor(3), 0x00AA00);
    Map m(12, 16);
    vxtext_drawchar(&m.pm, -1, 0, 0, 0xFF0000, true, false, -1, 'I');
    std::string p = m.picture({{0x00AA00, 'W'}, {0x0000AA, 'D'}});
    EXPECT_NE(p.find('W'), std::string::npos);
    EXPECT_NE(p.find('D'), std::string::npos);
    // The engraved 'I' shows both the scheme's white and its dark, and no pixel in the red passed
    // in or in any colour outside the legend.
    EXPECT_EQ(p.find('?'), std::string::npos);
}

TEST_F(Scheme, Arrows)
{
    int w, h;
    const char* up = vxdecor_arrowmask(0, "up", &w, &h);
    ASSERT_NE(up, nullptr);
    // A mask is w*h characters row by row, '*' drawn and '.' not; this one is 7 wide and 4 high.
    EXPECT_EQ(std::string(up, size_t(w * h)), "...*.....***...*****.*******");
    const char* left = vxdecor_arrowmask(0, "left", &w, &h);
    EXPECT_EQ(std::string(left, size_t(w * h)), "...*..**.*******.***..**...*");
    vxdecor_arrowmask(0, "double right", &w, &h);
    // The width and height are packed into one number, for example 97 for 9 wide and 7 high.
    EXPECT_EQ(w * 10 + h, 97);
    vxdecor_arrowmask(1, "down", &w, &h);
    EXPECT_EQ(w * 10 + h, 53);
    vxdecor_arrowmask(2, "right", &w, &h);
    EXPECT_EQ(w * 100 + h, 815);
    // Size 1 has no double-left arrow, so the call gives null.
    EXPECT_EQ(vxdecor_arrowmask(1, "double left", &w, &h), nullptr);

    // Centred in the box, halves toward zero; the name in any case.
    Map m(11, 8);
    // The 7-by-4 mask sits in the 10-by-7 box at 1,1 with offsets (10-7)/2=1 and (7-4)/2=1, so it
    // starts at column 2, row 2.
    vxdecor_arrow(&m.pm, "UP", 1, 1, 10, 7, 0xFF);
    EXPECT_EQ(m.picture({{0xFF, '*'}}), rows({"...........", "...........", ".....*.....", "....***....",
                                              "...*****...", "..*******..", "...........", "..........."}));
    Map n(11, 8);
    vxdecor_arrow(&n.pm, "sideways", 0, 0, 11, 8, 0xFF);
    vxdecor_smallarrow(&n.pm, "double left", 0, 0, 11, 8, 0xFF);
    // An unknown name, or one the small size lacks, draws nothing.
    EXPECT_EQ(n.picture({}), Map(11, 8).picture({}));
    vxdecor_bigarrow(&n.pm, "Down", 0, 0, 11, 6, 0xFF);
    // The big down arrow fills the whole 11-pixel width on its top row.
    EXPECT_EQ(n.picture({{0xFF, '*'}}).substr(0, 24), "***********\n.*********.\n");
}

TEST_F(Scheme, Masks)
{
    Map m(4, 2);
    // Only '*' draws; '.' and any other character leave the pixel alone.
    vxdecor_mask(&m.pm, 0, 0, "*.x*" ".**.", 4, 2, 0xFF);
    EXPECT_EQ(m.picture({{0xFF, '*'}}), rows({"*..*", ".**."}));
    const int table[9] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90};
    Map c(4, 2);
    // A digit d draws table[d-1], while '0' and a space draw nothing; the pattern ends after five
    // characters, so the rest of the second row keeps bg.
    vxdecor_colormask(&c.pm, 0, 0, "19 0" "2", 4, 2, table);   // a short pattern stops at its end
    EXPECT_EQ(c.picture({{0x10, '1'}, {0x90, '9'}, {0x20, '2'}}), rows({"19..", "2..."}));
}

TEST_F(Scheme, Frames)
{
    constexpr int W = 0xFFFFFF, K = 0x000001, D = 0x808080, L = 0xE0E0E0, G = 0xC0C0C0;
    const std::map<int, char> legend = {{W, 'W'}, {K, 'K'}, {D, 'D'}, {L, 'L'}, {G, 'G'}};
    struct row {
        int style;
        bool pressed;
        int c1, c2, c3, c4;
        std::string picture;
    };
    const row table[] = {
        {0, false, W, K, 0, 0, rows({".WWWWWK", ".W....K", ".W....K", ".W....K", ".KKKKKK"})},
        {0, true, W, K, 0, 0, rows({".KKKKKW", ".K....W", ".K....W", ".K....W", ".WWWWWW"})},
        {1, false, K, W, D, L, rows({".LLLLLK", ".LWWWDK", ".LW..DK", ".LDDDDK", ".KKKKKK"})},
        {1, true, K, W, D, L, rows({".DDDDDW", ".DKKKLW", ".DK..LW", ".DLLLLW", ".WWWWWW"})},
        {2, false, G, D, K, W, rows({".WWWWWK", ".WGGGGK", ".WG..DK", ".WGDDDK", ".KKKKKK"})},
        {2, true, G, D, K, W, rows({".DDDDDD", ".DKKKKG", ".DK...G", ".DK...G", ".DGGGGG"})},
        {4, false, K, 0, 0, 0, rows({".KKKKKK", ".K....K", ".K....K", ".K....K", ".KKKKKK"})},
        {6, true, K, 0, 0, 0, rows({".KKKKKK", ".K....K", ".K....K", ".K....K", ".KKKKKK"})},
    };
    for (const row& r : table) {
        Map m(7, 7);
        // The frame covers columns 1 to 6 and rows 1 to 5, leaving column 0, row 0 and row 6 as
        // bg. Style 0 draws c1 at top and left and c2 at bottom and right, swapped when pressed;
        // styles 1 and 2 add an inner ring; styles 4 and 6 draw one plain c1 rectangle.
        vxdecor_frame(&m.pm, r.style, r.pressed, 1, 1, 6, 5, r.c1, r.c2, r.c3, r.c4);
        std::string want = rows({"......."}) + r.picture + rows({"......."});
        EXPECT_EQ(m.picture(legend), want) << "style " << r.style << (r.pressed ? " pressed" : "");
    }
    // The dotted focus frame spans x..x+w and y..y+h.
    Map f(9, 8);
    // The dotted style 3 sets every other pixel and reaches x+w and y+h, one pixel further than
    // the solid styles.
    vxdecor_frame(&f.pm, 3, false, 1, 1, 6, 5, K, 0, 0, 0);
    EXPECT_EQ(f.picture(legend), rows({".........", ".........", ".K.K.K.K.", ".........", ".K.....K.",
                                       ".........", ".K.K.K.K.", "........."}));
    // Other styles: a two-colour frame in the scheme's white and black.
    Map o(7, 7), z(7, 7);
    // An unknown style ignores the colours passed in and draws what vxdecor_twocolorframe draws
    // with the scheme's white and black.
    vxdecor_frame(&o.pm, 99, false, 1, 1, 6, 5, 0x11, 0x22, 0x33, 0x44);
    vxdecor_twocolorframe(&z.pm, false, 1, 1, 6, 5, vxcolor_get(vxcolor_white), vxcolor_get(vxcolor_black));
    EXPECT_EQ(o.picture({}), z.picture({}));
    EXPECT_EQ(o.picture({{0, 'K'}, {W, 'W'}}).find('?'), std::string::npos);
}
