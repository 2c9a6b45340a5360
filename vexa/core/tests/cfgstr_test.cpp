// Option strings: escaping, quoting, the split, values, geometry words and the parsers.
#include "vexa/core/options/cfgstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The words of a text, split on the heap.
struct Words {
    char** v = nullptr;
    // The constructor lets vxcfgstr_split_alloc fill v on the heap. The parsers below take v and
    // blank the words they consume in place, so calling list() after a parse shows which words
    // were taken.
    explicit Words(const char* text) { vxcfgstr_split_alloc(text, &v); }
    ~Words() { vxcfgstr_free(&v); }
    std::vector<std::string> list() const
    {
        std::vector<std::string> out;
        // The walk stops at the first null pointer, so an empty text, whose vector holds only that
        // null, gives an empty list.
        for (char** p = v; *p; p++)
            out.push_back(*p);
        return out;
    }
};

} // namespace

// Each comma ends one word, so a trailing comma adds a final empty word and "," alone gives two.
// Blanks around a word and around '=' are kept.
TEST(CfgStr, SplitKeepsEmptyWords)
{
    struct Case {
        const char* text;
        std::vector<std::string> want;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,,b,", {"a", "", "b", ""}},
        {",", {"", ""}},
        {" x = 1 ,y", {" x = 1 ", "y"}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Words(c.text).list(), c.want) << c.text;
        // The buffer is aligned to 8 and then passed from offset 1, so the split must place its
        // pointer array itself rather than rely on the caller's alignment.
        alignas(8) char buffer[256];
        char** v = nullptr;
        ASSERT_TRUE(vxcfgstr_split(c.text, &v, buffer + 1, sizeof buffer - 1)) << c.text;   // any alignment
        std::vector<std::string> got;
        for (char** p = v; *p; p++)
            got.push_back(*p);
        EXPECT_EQ(got, c.want) << c.text;
    }
    // A buffer too small gives an empty vector, never an overrun.
    char tiny[24];
    char** v = nullptr;
    // The call returns false, yet it still sets v to a vector whose first entry is null, so a
    // caller that ignores the result can walk it as an empty list.
    EXPECT_FALSE(vxcfgstr_split("abc,def,ghi", &v, tiny, sizeof tiny));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0], nullptr);
}

TEST(CfgStr, EscapePercentThenFormat)
{
    // A lone per cent sign is doubled and a conversion such as "%d" is kept. In the case below,
    // "%s" and "%06x" stay, while "%>" and the trailing "%" are doubled.
    EXPECT_EQ(vxcfgstr_escapepercent("x=50%,y=%d"), "x=50%%,y=%d");
    // vxcfgstr_printf accepts the same lone per cent sign and prints it as itself.
    EXPECT_EQ(vxcfgstr_printf("x=50%,y=%d", 7), "x=50%,y=7");
    EXPECT_EQ(vxcfgstr_escapepercent("a%s%06x%>%"), "a%s%06x%%>%%");
    // Whole conversions with flags or a precision are conversions, and "%%" is one per
    // cent sign: escaping them would leave the next conversion reading the wrong argument.
    EXPECT_EQ(vxcfgstr_printf("x=%-5d,%s", 7, "ab"), "x=7    ,ab");
    EXPECT_EQ(vxcfgstr_printf("v=%.2f,w=%+d,%ld", 1.5, 3, 9L), "v=1.50,w=+3,9");
    EXPECT_EQ(vxcfgstr_printf("xs=40%%,y=%d", 2), "xs=40%,y=2");
    // A per cent sign followed by a blank is printed as a literal, so the only argument goes to
    // the "%d".
    EXPECT_EQ(vxcfgstr_printf("50% d,%d", 4), "50% d,4");
    char small[6];
    vxcfgstr_escapepercent(small, sizeof small, "w=5%,h=2");
    // The output is cut to fit six bytes with its terminator, and the doubled mark stays whole:
    // "w=5%%" and nothing of ",h=2".
    EXPECT_STREQ(small, "w=5%%");
}

TEST(CfgStr, QuotedDataStaysOneWord)
{
    // A user's text with commas, per cent signs and option words in it.
    const char* name = "Anna,bold,bgcolor=red,50% %s%n";
    // Quoting makes the split return the name as one word, commas and all, and keeps printf from
    // reading its "%s" or "%n" as conversions.
    std::string opts = vxcfgstr_printf("%s,bold", vxcfgstr_quote(name).c_str());
    Words w(opts.c_str());
    EXPECT_EQ(w.list(), (std::vector<std::string>{name, "bold"}));
    int colour = 7;
    // From start index 1 only "bold" is examined, so the "bgcolor=red" inside the quoted word 0
    // leaves the preset 7 unchanged.
    vxcfgstr_bgcolor(w.v, 1, &colour);
    EXPECT_EQ(colour, 7);
    // Placed into the format itself it is no conversion either.
    std::string fmt = "title=" + vxcfgstr_quote(name) + ",x=%d";
    EXPECT_EQ(Words(vxcfgstr_printf(fmt.c_str(), 3).c_str()).list(),
              (std::vector<std::string>{std::string("title=") + name, "x=3"}));
    // The escape byte before a comma stays itself; an escaped mark byte and a mark pass
    // as they are, as the split would read them without the quote.
    struct Case {
        const char* value;
        const char* word;
    } cases[] = {
        {"a\x1b,b", "a\x1b,b"},         {"a\x1b%b", "a\x1b%b"},     {"\x1b\x1b,", "\x1b,"},
        {"a\x1b\x1f" "b", "a\x1f" "b"}, {"a\x1f" "b", "a,b"},       {"\x1b", "\x1b"},
    };
    // Each value is quoted, followed by ",x", and split. The wanted word is what the split yields
    // for the unquoted value, so the lone mark byte comes back as a comma.
    for (const Case& c : cases)
        EXPECT_EQ(Words((vxcfgstr_quote(c.value) + ",x").c_str()).list(), (std::vector<std::string>{c.word, "x"}))
            << c.value;
}

TEST(CfgStr, ColourValues)
{
    // start presets the output, so cases whose want equals 5 prove that empty, non-hex and bare
    // "0x" values leave it untouched. Hex is read without a prefix ("ff00" gives 0x00FF00), and
    // "add" is read as hex before any name.
    struct Case {
        const char* text;
        int start, want;
    } cases[] = {
        {"bgcolor = ff00", 5, 0x00FF00}, {"bgcolor=0x10", 5, 0x10},   {"bgcolor=none", 5, -1},
        {"bgcolor=transparent", 5, 255}, {"bgcolor=", 5, 5},          {"bgcolor=zz", 5, 5},
        {"LightGrey", 5, 0xC0C0C0},      {"grey", 5, 0xD0D0D0},       {"x=off", 5, -1},
        {"red", 5, 0x800000},            {"0x", 5, 5},                {"add", 5, 0xADD},
    };
    for (auto& c : cases) {
        int colour = c.start;
        vxcfgstr_colorvalue(c.text, &colour);
        EXPECT_EQ(colour, c.want) << c.text;
    }
    // All four spellings are taken and blanked. The last value, yellow, is the one that stays.
    Words w("label,background=white,bgcol=blue,backgroundcolor=yellow");
    int colour = 0;
    vxcfgstr_bgcolor(w.v, 1, &colour);
    EXPECT_EQ(colour, 0xFFFF00);   // the last one counts
    EXPECT_EQ(w.list(), (std::vector<std::string>{"label", "", "", ""}));
}

TEST(CfgStr, NumbersWithUnits)
{
    // Unit 1 comes from "%" or "percent" and unit 2 from "pix" or "pixel". "px" gives unit 0 with
    // value 120. Blanks inside the digits are skipped, so " 1 2 0 pixel" reads 120. A word without
    // '=' gives 0 and 0, and 1e999 clamps to the largest double.
    struct Case {
        const char* word;
        double value;
        int unit;
    } cases[] = {
        {"xs=50%", 50, 1},      {"xs=120pix", 120, 2},   {"xs=120px", 120, 0},  {"xs = 1 2 0 pixel", 120, 2},
        {"y=-2.5percent", -2.5, 1}, {"x=7", 7, 0},       {"x=%", 0, 0},         {"noequals5", 0, 0},
        {"x=3e2", 300, 0},      {"x=1e999", 1.7976931348623157e308, 0},
    };
    for (auto& c : cases) {
        // Both outputs are preset to -1, so each case proves that the value and the unit are both
        // written.
        double v = -1;
        int u = -1;
        vxcfgstr_number(c.word, &v, &u);
        EXPECT_DOUBLE_EQ(v, c.value) << c.word;
        EXPECT_EQ(u, c.unit) << c.word;
    }
    int i = 0, u = 0;
    // 99.9 is cut toward zero, giving 99, and the per cent unit is kept.
    vxcfgstr_int("w=99.9%", &i, &u);
    EXPECT_EQ(i, 99);
    EXPECT_EQ(u, 1);
    vxcfgstr_int("w=1e999", &i, &u);
    // An overflowing value clamps to INT_MAX.
    EXPECT_EQ(i, 2147483647);
}

TEST(CfgStr, GeometryKeywords)
{
    // Matching ignores case ("XS" gives 13, the same as "width"). Blanks around '=' are allowed.
    // Both "xposition=5" and the empty word give 0.
    struct Case {
        const char* word;
        int code;
    } cases[] = {
        {"maxxs=300", 9}, {"xposition=5", 0}, {"x=5", 11},       {"XS=3", 13},     {"width=3", 13},
        {"height=1", 14}, {"y = 2", 12},      {"sizepixel", 1},  {"ypospix", 6},   {"xpospixel", 5},
        {"minys=4", 8},   {"", 0},            {"positionpixel", 4}, {"ysizepix", 3},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxcfgstr_geomkeyword(c.word), c.code) << c.word;
}

TEST(CfgStr, RectTakesOnlyPositionAndSize)
{
    Words w("title,x=50%,ys=20pix,maxxs=300,bold");
    int x = 0, y = 0, xs = 20, ys = 0;
    vxcfgstr_rect(w.v, 1, &x, &y, &xs, &ys);
    EXPECT_EQ(x, 50);
    // A position preset to 0 and not given comes back as -1, while a size preset to 20 and not
    // given keeps its 20.
    EXPECT_EQ(y, -1);   // preset 0 and not given
    EXPECT_EQ(xs, 20);  // preset and not given
    EXPECT_EQ(ys, 20);
    // Only x and ys were taken and blanked. "maxxs=300" is left for other parsers.
    EXPECT_EQ(w.list(), (std::vector<std::string>{"title", "", "", "maxxs=300", "bold"}));
    // Word 0 is never taken from start index 1.
    Words t("x=3,y=4");
    x = y = 0;
    // Null size pointers are accepted. x is -1 because word 0 "x=3" lies before the start.
    vxcfgstr_rect(t.v, 1, &x, &y, nullptr, nullptr);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, 4);
    // Only the return is checked here: a start past the last word must not fail.
    vxcfgstr_rect(t.v, 99, &x, &y, nullptr, nullptr);   // a start past the end
}

TEST(CfgStr, ImagePaletteAndFormat)
{
    // "LOAD=" matches ignoring case. Only the first load word is taken, its value keeps its
    // blanks, and the later "load=second.pcx" stays in the vector.
    Words w("pic,LOAD= a b.pcx,load=second.pcx,palettecode=12,Palette_16");
    std::string file;
    EXPECT_TRUE(vxcfgstr_image(w.v, 1, &file));
    EXPECT_EQ(file, " a b.pcx");   // blanks kept
    EXPECT_EQ(vxcfgstr_palettecode(w.v, 1), 12);
    // "Palette_16" gives type 2 in place of the default 3 and is blanked, as is "palettecode=12".
    EXPECT_EQ(vxcfgstr_pxmaptype(w.v, 1, 3), 2);
    EXPECT_EQ(w.list(), (std::vector<std::string>{"pic", "", "load=second.pcx", "", ""}));
    Words none("pic,bold");
    file = "old";
    EXPECT_FALSE(vxcfgstr_image(none.v, 1, &file));
    // With no load word the result is false and the file string is cleared, not left as "old".
    EXPECT_EQ(file, "");
    EXPECT_EQ(vxcfgstr_palettecode(none.v, 1), 0);
    EXPECT_EQ(vxcfgstr_pxmaptype(none.v, 1, 5), 5);
    Words types("t,indexed,server,directx");
    // The three type words together give 6.
    EXPECT_EQ(vxcfgstr_pxmaptype(types.v, 1, 0), 6);
}

TEST(CfgStr, PageFontAndSearchWords)
{
    Words p("doc,dpi=300,x-dpi=150,ydpi=72,topborder=1.5,leftborder=2,landscape,A3,highcolor,other");
    int dpi = 0, xdpi = 0, ydpi = 0, paper = 1;
    bool landscape = false, truecolour = false;
    // bottom is preset to 9 and not given, so it must keep 9. "A3" sets paper to 2 and "highcolor"
    // sets the true-colour flag.
    double top = 0, bottom = 9, left = 0, right = 0;
    vxcfgstr_page(p.v, 1, &dpi, &xdpi, &ydpi, &paper, &landscape, &top, &bottom, &left, &right, &truecolour);
    EXPECT_EQ(dpi, 300);
    EXPECT_EQ(xdpi, 150);
    EXPECT_EQ(ydpi, 72);
    EXPECT_EQ(paper, 2);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(truecolour);
    EXPECT_DOUBLE_EQ(top, 1.5);
    EXPECT_DOUBLE_EQ(bottom, 9);
    EXPECT_DOUBLE_EQ(left, 2);
    EXPECT_EQ(p.list().back(), "other");

    // "understriked" sets underline, "height" fills ys, and "italic" is absent, so it stays false.
    Words f("Arial,bold,understriked,height=14,xs=7,points=12,xsextra=1,ascent=11,descent=3");
    int points = 0, xs = 0, ys = 0, ascent = 0, descent = 0, xsextra = 0;
    bool bold = false, italic = false, underline = false;
    vxcfgstr_fontattr(f.v, 1, &points, &xs, &ys, &bold, &italic, &underline, &ascent, &descent, &xsextra);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
    EXPECT_TRUE(underline);
    EXPECT_EQ(ys, 14);
    EXPECT_EQ(xs, 7);
    EXPECT_EQ(points, 12);
    EXPECT_EQ(xsextra, 1);
    EXPECT_EQ(ascent, 11);
    EXPECT_EQ(descent, 3);

    Words s("*.pcx,recursive,showdirs,hidden");
    bool rec = false, dirs = false, hidden = false, cs = false;
    vxcfgstr_dirsearch(s.v, 1, &rec, &dirs, &hidden, &cs);
    EXPECT_TRUE(rec && dirs && hidden);
    EXPECT_FALSE(cs);
}

TEST(CfgStr, WholeTextLookups)
{
    // Keys match ignoring case. A missing key returns the default.
    EXPECT_EQ(vxcfgstr_getint("Xs=12", "xs", 5), 12);
    EXPECT_EQ(vxcfgstr_getint("a,b", "xs", 5), 5);
    EXPECT_EQ(vxcfgstr_getint("n= -4,", "N", 0), -4);
    EXPECT_EQ(vxcfgstr_getint("n=99999999999", "n", 0), 2147483647);
    // A key whose value is not a number gives 0, not the default 5.
    EXPECT_EQ(vxcfgstr_getint("n=abc", "n", 5), 0);
    // "Maximized" counts for "max", so a word need not equal the key.
    EXPECT_TRUE(vxcfgstr_has("title,Maximized", "max"));
    EXPECT_FALSE(vxcfgstr_has("title", "max"));
}
