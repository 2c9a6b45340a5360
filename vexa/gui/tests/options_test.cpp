// Element geometry and the word parsers, each as a table of option texts.
#include "vexa/core/font/font.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/options/geometry.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/options/words.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// One table row: the option words, the parent's width and height, the rectangle expected after
// vxgeom_compute, and the expected return of vxgeom_parse. In the rows that return is true
// wherever an x word other than x=-1 appears, even a far out-of-range one.
struct GeomCase {
    const char* words;
    int parentXs, parentYs;
    int x, y, xs, ys;
    bool xGiven;
};

// With a 301-wide parent, "x=25%,xs=50%" gives 0..150 and "x=75%,xs=50%" gives 150..301, so the
// two halves meet with no gap and together cover the parent.
TEST(Geometry, ComputesTheRectangleFromPixelsPerCentAndLimits)
{
    // Traces from the rows: "x=50%,xs=100" in a 400-wide parent centres at 200, so x = 200 - 100/2
    // = 150. "x=25 percent,xs=10pixel" in 200 gives 50 - 5 = 45. "x=50%,x=30" keeps the per-cent
    // unit, so x is 30% of 200 = 60. With a huge minimum, xs is held to 1 << 28 and x becomes 100
    // - (1 << 28)/2.
    const GeomCase cases[] = {
        {"", 400, 300, 0, 0, 0, 0, false},                           // nothing given
        {"x=10,y=20,xs=30,ys=40", 400, 300, 10, 20, 30, 40, true},
        {"x=50%,xs=100", 400, 300, 150, 0, 100, 0, true},            // per-cent x is a centre
        {"x=50%,xs=50%", 301, 300, 75, 0, 150, 0, true},             // both per cent
        {"x=25%,xs=50%", 301, 300, 0, 0, 150, 0, true},              // with the next: no gap
        {"x=75%,xs=50%", 301, 300, 150, 0, 151, 0, true},
        {"y=50%,ys=50%", 400, 100, 0, 25, 0, 50, false},
        {"ys=50%", 400, 101, 0, 0, 0, 50, false},                    // from the top edge
        {"xs=500", 300, 300, 0, 0, 300, 0, false},                   // cut to the parent
        {"xs=500,minxs=400", 300, 300, 0, 0, 400, 0, false},         // the minimum may exceed it
        {"xs=80,minxs=60,maxxs=50", 300, 300, 0, 0, 50, 0, false},   // the maximum wins
        {"minys=12pix,ys=5", 300, 300, 0, 0, 0, 12, false},          // units of limits ignored
        {"x=-1,y=4", 300, 300, 0, 4, 0, 0, false},                   // x of -1 is no x
        {"x=50%,x=30", 200, 300, 60, 0, 0, 0, true},                 // no unit keeps per cent
        {"x=50%,x=30pix", 200, 300, 30, 0, 0, 0, true},
        {"x=25 percent,xs=10pixel", 200, 300, 45, 0, 10, 0, true},
        {"X = 7 , Width=9", 200, 300, 7, 0, 9, 0, true},             // blanks and case
        {"xs=1e300%,x=1e300", 200, 300, 1 << 28, 0, 200, 0, true},   // far out of range
        {"x=50%,xs=50%,minxs=1e30", 200, 300, 100 - (1 << 27), 0, 1 << 28, 0, true}, // huge minimum
        {"x=-1e30,minys=2147483647,ys=5", 200, 300, -(1 << 28), 0, 0, 1 << 28, true},
    };
    // Every row starts from a fresh word list and vxgeom_init, so no given value or unit leaks
    // from one row into the next; setparent supplies the sizes that per-cent values and the cut to
    // the parent are taken from.
    for (const GeomCase& c : cases) {
        vxWordList w(c.words);
        vxGeometry g;
        vxgeom_init(&g);
        vxgeom_setparent(&g, c.parentXs, c.parentYs);
        EXPECT_EQ(vxgeom_parse(w.v, 0, &g), c.xGiven) << c.words;
        vxgeom_compute(&g);
        EXPECT_EQ(g.x, c.x) << c.words;
        EXPECT_EQ(g.y, c.y) << c.words;
        EXPECT_EQ(g.xs, c.xs) << c.words;
        EXPECT_EQ(g.ys, c.ys) << c.words;
    }
}

TEST(Geometry, TakesItsWordsAndLeavesTheRest)
{
    // Parsing starts at index 1, so "Label" at index 0 is never looked at. x=5, sizepixel and ys=3
    // are taken as geometry words and "bold" is not, so only "Label" and "bold" remain.
    vxWordList w("Label,x=5,bold,sizepixel,ys=3");
    vxGeometry g;
    vxgeom_parse(w.v, 1, &g);
    std::string rest;
    // vxcfgstr_rest gathers every word still untaken from the index on, each behind a comma, which
    // is why the expected text starts with one.
    vxcfgstr_rest(&rest, w.v, 0);
    EXPECT_EQ(rest, ",Label,bold");
}

TEST(Geometry, DefaultSizesOnlyWhereNoneWasGivenAndKeep)
{
    vxWordList w("xs=50%");
    vxGeometry g;
    // In a 200 by 100 parent the given xs of 50% becomes 100, while ys, never given, takes the
    // default of 12.
    vxgeom_setparent(&g, 200, 100);
    vxgeom_parse(w.v, 0, &g);
    vxgeom_defaultxs(&g, 40);   // given: stays half the parent
    vxgeom_defaultys(&g, 12);   // not given: 12 pixels
    vxgeom_compute(&g);
    EXPECT_EQ(g.xs, 100);
    EXPECT_EQ(g.ys, 12);

    // These hand-set values are what keep records. The expected 5 and 6 show that neither a larger
    // parent nor switching xs to pixels changes the sizes on the next compute.
    g.x = 3, g.y = 4, g.xs = 5, g.ys = 6;
    vxgeom_keep(&g);
    vxgeom_setparent(&g, 1000, 1000);
    g.xsInPixels = true;
    vxgeom_compute(&g);
    EXPECT_EQ(g.xs, 5);
    EXPECT_EQ(g.ys, 6);
}

// ---- word parsers ------------------------------------------------------------------------

struct ParserCase {
    const char* words;
    // Each run calls one parser from index 0 and renders what it wrote, seeds included, as text,
    // so an output the parser left alone shows up as its seed value.
    std::function<std::string(char**)> run;   // the parser's results as text
    std::string want;
    const char* rest;                         // the words left behind
};

std::string str(int v)
{
    return std::to_string(v);
}

// Six zero-padded hex digits; -1 is returned as "-1" rather than as a hex pattern, as the default
// window row "bg -1" expects.
std::string hex(int v)
{
    char b[16];
    std::snprintf(b, sizeof b, "%06x", (unsigned)v);
    return v == -1 ? "-1" : b;
}

std::string list(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& e : v)
        s += "[" + e + "]";
    return s;
}

// current is the value handed in. The rows show it coming back unchanged when no border word
// matches ("bold" gives 5), while a bare "border" gives 2.
auto border(int current)
{
    return [current](char** w) { return str(vxcfgstr_border(w, 0, current)); };
}

std::string font(char** w)
{
    // A seed, so a parser that leaves the id alone is seen.
    int id = -2;
    vxcfgstr_font(w, 0, &id);
    return str(id);
}

// Wraps any parser taking (words, index, bool*), starting the flag false so "1" shows only when
// the parser set it.
template <typename F>
auto flag(F parser)
{
    return [parser](char** w) {
        bool f = false;
        parser(w, 0, &f);
        return std::string(f ? "1" : "0");
    };
}

std::string textcolour(char** w)
{
    // The seed shows whether the parser wrote: "bgcolor=ff0000" leaves 111111 and the result is
    // false, so no " given" is appended.
    int c = 0x111111;
    bool given = vxcfgstr_textcolor(w, 0, &c);
    return hex(c) + (given ? " given" : "");
}

std::string btn(char** w)
{
    vxBtnAttr a;
    // The seed 77 shows a hotkey the parser cannot read being left alone, as in "hotkey=ctrl q".
    a.hotkey = 77;
    vxcfgstr_btnattr(w, 0, &a);
    std::string s;
    s += a.arrow ? "arrow " : "";
    s += a.bigArrow ? "big " : "";
    s += a.smallArrow ? "small " : "";
    s += a.skip ? "skip " : "";
    s += a.linkStyle ? "link " : "";
    s += a.keepPressed ? "keep " : "";
    s += a.pressed ? "pressed " : "";
    s += a.thinBorder ? "thin " : "";
    return s + "hotkey " + str(a.hotkey);
}

std::string entries(char** w)
{
    // The "old" seed shows that a matching entries word replaces the list rather than appending to
    // it, and that an unmatched one such as "entries = a|b" leaves it as it was.
    std::vector<std::string> e{"old"};
    vxcfgstr_entries(w, 0, &e);
    return list(e);
}

std::string table(char** w)
{
    std::vector<std::string> e;
    // Seeds: "style=3" is not a table word and stays in the rest, so style stays 1.
    int style = 1, autonumber = 0;
    vxcfgstr_table(w, 0, &e, &style, &autonumber);
    return list(e) + " style " + str(style) + " auto " + str(autonumber);
}

std::string menubar(char** w)
{
    std::vector<vxMenuBarEntry> e;
    vxcfgstr_menubar(w, 0, &e);
    std::string s;
    for (const auto& m : e)
        s += "[" + m.text + (m.separator ? " sep" : "") + "]";
    return s;
}

std::string lineinput(char** w)
{
    vxLineInputAttr a;
    vxcfgstr_lineinput(w, 0, &a);
    return str(a.maxLen) + " [" + a.defaultText + "]" + (a.rightAlign ? " right" : "") + (a.keepFocus ? " keep" : "") +
           (a.password ? " password" : "");
}

std::string editor(char** w)
{
    vxEditorAttr a;
    vxcfgstr_editor(w, 0, &a);
    return str(a.lines) + "x" + str(a.columns) + " tabs " + str(a.tabs) + (a.wordBreak ? " wordbreak" : "") +
           (a.colored ? " colored" : "");
}

std::string terminal(char** w)
{
    vxTerminalAttr a;
    vxcfgstr_terminal(w, 0, &a);
    return str(a.scrollback) + " " + str(a.columns) + "x" + str(a.lines) + " [" + a.logFile + "]" +
           (a.cursor ? " cursor" : "") + (a.drawDirect ? " direct" : "");
}

std::string slide(char** w)
{
    double v = 0;
    bool showPos = false;
    vxcfgstr_slide(w, 0, &v, &showPos);
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return std::string(b) + (showPos ? " showpos" : "");
}

std::string updown(char** w)
{
    vxUpDownAttr a;
    vxcfgstr_updown(w, 0, &a);
    return str(a.min) + ".." + str(a.max) + " step " + str(a.step) + " value " + str(a.value) + " digits " +
           str(a.digits) + "." + str(a.decimals);
}

std::string scrollbars(char** w)
{
    // Both flags start true so the parser must clear them; "no vertical scrollbar" clears only the
    // vertical one.
    bool v = true, h = true;
    vxcfgstr_scrollbars(w, 0, &v, &h);
    return std::string(v ? "v" : "-") + (h ? "h" : "-");
}

std::string pxmap(char** w)
{
    vxPxmapAttr a;
    // 10 by 20 is kept unless pxs and pys are given, as the 640x480 row shows.
    a.width = 10, a.height = 20;
    vxcfgstr_pxmap(w, 0, &a);
    return "format " + str(a.format) + " " + str(a.width) + "x" + str(a.height) + " colours " + str(a.colours) +
           (a.noRedraw ? " noredraw" : "") + (a.openGl ? " opengl" : "");
}

std::string window(char** w)
{
    vxWindowAttr a;
    vxcfgstr_window(w, 0, &a);
    std::string s;
    s += a.sysMenu ? "sysmenu " : "";
    s += a.quitOnClose ? "quit " : "";
    s += a.closeOnClose ? "close " : "";
    s += a.noResize ? "noresize " : "";
    s += a.maximized ? "max " : "";
    s += a.redraw ? "redraw " : "";
    return s + "bg " + hex(a.bgColour);
}

std::string bars(char** w)
{
    int m = 0, t = 0, s = 0;
    vxcfgstr_bars(w, 0, &m, &t, &s);
    return str(m) + " " + str(t) + " " + str(s);
}

std::string contentsize(char** w)
{
    int x = 1, y = 2;
    vxcfgstr_contentsize(w, 0, &x, &y);
    return str(x) + "x" + str(y);
}

std::string filedialog(char** w)
{
    vxFileDialogAttr a;
    vxcfgstr_filedialog(w, 0, &a);
    return "[" + a.title + "] " + list(a.filters) + list(a.filterNames) + " [" + a.dir + "][" + a.defaultExt + "][" +
           a.suggestion + "]" + (a.save ? " save" : "") + (a.mustNotExist ? " new" : "");
}

TEST(Parsers, EachTakesItsWordsAndTheLaterValueWins)
{
    // The height expected from "statusbar" is the default font height plus 8, the same value
    // guimetrics("statusbarheight") reports.
    std::string statusbar = str(vxfont_height(vxgui_defaultfont()) + 8);
    std::string bars_want = "20 30 " + statusbar;
    // A later word of the same kind wins, e.g. "entries=a,entries=b|c" gives [b][c]. For border
    // and font, the first matching word ends the search and later ones stay in the rest. Integers
    // are held to plus or minus 2^28, as the autonumber and toolbar rows show.
    const ParserCase cases[] = {
        // border: the first border word ends the search
        {"border", border(5), "2", ""},
        {"border=3", border(5), "3", ""},
        {"Border=3", border(5), "5", ""},
        {"noborder,border=4", border(5), "0", ",border=4"},
        {"border=x,border=1", border(5), "5", ",border=1"},
        {"bold", border(5), "5", ",bold"},
        // fonts
        {"fontid=7", font, "7", ""},
        {"font=8x16,fontid=9", font, str(vxfont_builtin_8x16()), ",fontid=9"},
        {"Font = 13 Var", font, str(vxfont_builtin_var13()), ""},
        // flags shared by every element
        {"focus = no", flag(vxcfgstr_nokeyfocus), "1", ""},
        {"skip,grey", flag(vxcfgstr_nokeyfocus), "1", ",grey"},
        {"Greyed", flag(vxcfgstr_grey), "1", ""},
        {"greyish", flag(vxcfgstr_grey), "0", ",greyish"},
        // colours
        {"textcolor=0x00ff00,col=blue", textcolour, "000080 given", ""},
        {"bgcolor=ff0000", textcolour, "111111", ",bgcolor=ff0000"},
        {"colors=256", textcolour, "111111", ",colors=256"},
        // buttons
        {"bigarrow,hotkey=f5,Pressed", btn, "arrow big pressed hotkey 309", ""},
        {"smallarrow,nofocus,hlink,switch,thin frame", btn, "arrow small skip link keep thin hotkey 77", ""},
        {"hotkey=x", btn, "hotkey 120", ""},
        {"hotkey=Space,hotkey=return", btn, "hotkey 10", ""},
        {"hotkey=ctrl q", btn, "hotkey 77", ""},
        // lists
        {"entries=a|b|", entries, "[a][b][]", ""},
        {"Contents=New file|Open", entries, "[New file][Open]", ""},
        {"entries=one", entries, "[one]", ""},
        {"entries = a|b", entries, "[old]", ",entries = a|b"},      // compared as written
        {"entries=a,entries=b|c", entries, "[b][c]", ""},
        {"tabs=One|Two,graystyle,autonumber=3", table, "[One][Two] style 2 auto 3", ""},
        {"TABULATORS=x|y,style=3", table, "[x][y] style 1 auto 0", ",style=3"},
        {"tabs=a,autonumber=2147483647", table, "[a] style 1 auto 268435456", ""},   // held to ±2^28
        {"tabs=a,autonumber=-99999999999", table, "[a] style 1 auto -268435456", ""},
        {"menus=File|-|Edit|-", menubar, "[File][- sep][Edit][-]", ""},
        // text elements
        {"maxlen=20,default=Max Mustermann,password,keep focus", lineinput, "20 [Max Mustermann] keep password", ""},
        {"align=right,default=", lineinput, "0 [] right", ""},
        {"lines=5,columns=80,tabs=4,wordbreak,colored", editor, "5x80 tabs 4 wordbreak colored", ""},
        {"scrollback,columns=80,lines=25,logfile=C:/my log.txt,cursor=on", terminal,
         "300 80x25 [C:/my log.txt] cursor", ""},
        {"scrollback=50,drawdirect", terminal, "50 0x0 [] direct", ""},
        // values
        {"def=2.5,showposition", slide, "2.5 showpos", ""},
        {"min=-5,max=5,step=2,start=1,digits=3,decimal=1", updown, "-5..5 step 2 value 1 digits 3.1", ""},
        // views and windows
        {"no vertical scrollbar", scrollbars, "-h", ""},
        {"palette,colors=300", pxmap, "format 2 10x20 colours 300", ""},
        {"colors=300,bitmap=palette8", pxmap, "format 2 10x20 colours 300", ""},
        {"palette,colors=256", pxmap, "format 1 10x20 colours 256", ""},
        {"pxmap=server,pxs=640,pys=480,noredraw,stretch=2,opengl", pxmap,
         "format 4 640x480 colours 0 noredraw opengl", ",stretch=2"},
        {"pixmap=nonsense", pxmap, "format 3 10x20 colours 0", ""},
        {"", window, "sysmenu quit close noresize redraw bg -1", ""},
        {"noquit,resize,bgcolor=ff0000,max,nopaint,nosysmenu", window, "max bg ff0000", ""},
        {"menu,toolbar=30,statusbar", bars, bars_want, ""},
        {"toolbar=2147483647,statusbar=-2147483648", bars, "0 268435456 -268435456", ""},
        {"cwidth=300,pys=200", contentsize, "300x200", ""},
        // dialogs
        {"title=Datei \366ffnen,filter=*.txt|Texte,filter=*.pcx,dir=/tmp,ext=txt,suggestion=a b.txt,save,mustnotexist",
         filedialog, "[Datei \366ffnen] [*.txt][*.pcx][Texte][*.pcx] [/tmp][txt][a b.txt] save new", ""},
    };
    for (const ParserCase& c : cases) {
        vxWordList w(c.words);
        // Some parsers print warnings; capturing keeps them out of the test log.
        testing::internal::CaptureStdout();
        EXPECT_EQ(c.run(w.v), c.want) << c.words;
        // Ends the capture and drops its text; a capture must end before the next CaptureStdout.
        testing::internal::GetCapturedStdout();
        std::string rest;
        vxcfgstr_rest(&rest, w.v, 0);
        EXPECT_EQ(rest, c.rest) << c.words;
    }
}

TEST(Parsers, AnUnknownFontOrHotkeySaysSoOnceAndKeepsTheValue)
{
    // Both words are font words, but the first ends the search, so 8x16 is never applied and the
    // seed 42 survives the failed lookup.
    vxWordList w("font=No Such Font,font=8x16");
    int id = 42;
    testing::internal::CaptureStdout();
    vxcfgstr_font(w.v, 0, &id);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "font not loaded/found: No Such Font\n");
    EXPECT_EQ(id, 42);

    // For a hotkey with a modifier, the code keeps its seed of 5 while the modifiers are reset to
    // 0, and a warning quoting the raw text is printed.
    int code = 5, modifiers = 3;
    testing::internal::CaptureStdout();
    vxcfgstr_hotkey("ctrlq", &code, &modifiers);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "complex hotkey not fully supported yet ! (vxcfgstr_btnattr) \"ctrlq\"\n");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(modifiers, 0);
}

TEST(Parsers, AFontNameFindsARegisteredFamily)
{
    int arial = vxfont_arial12();
    const vxfont_entry* e = vxfont_get(arial);
    ASSERT_TRUE(e);
    // The family name is upper-cased before the lookup, so the match must ignore case.
    std::string family = e->family;
    for (char& c : family)
        c = (char)std::toupper((unsigned char)c);
    vxWordList w(("font=" + family).c_str());
    int id = 0;
    vxcfgstr_font(w.v, 0, &id);
    EXPECT_EQ(id, arial);
}

TEST(Parsers, FlagsLeftoversAndValuesInThem)
{
    // "standard view", with its blank, still matches "standardview", and the empty word between
    // the two commas is not carried into the rest.
    vxWordList w("standard view,url=X,,textx=4");
    bool standard = false;
    vxcfgstr_flag(w.v, 0, "standardview", &standard);
    EXPECT_TRUE(standard);
    std::string rest;
    vxcfgstr_rest(&rest, w.v, 0);
    EXPECT_EQ(rest, ",url=X,textx=4");

    std::string url;
    EXPECT_TRUE(vxcfgstr_getstring(",URL=Http://X.de/Seite,textx=4", "url", &url));
    EXPECT_EQ(url, "http://x.de/seite");
    // Without an equals sign, the text after the name is taken as is, leading blank included.
    EXPECT_TRUE(vxcfgstr_getstring(",textx 4", "textx", &url));
    EXPECT_EQ(url, " 4");
    // A missing name returns false and empties the output rather than keeping the previous value.
    EXPECT_FALSE(vxcfgstr_getstring(",a=b", "url", &url));
    EXPECT_EQ(url, "");
}

TEST(Parsers, ParsersStartAtTheirIndexAndStopAtTheEnd)
{
    vxWordList w("grey");
    bool f = false;
    // Index 1 is past the only word, so nothing is read.
    vxcfgstr_grey(w.v, 1, &f);   // behind a label there is nothing
    EXPECT_FALSE(f);
    vxGeometry g;
    g.givenXs = 55;
    // Parsing from beyond the end returns false but still resets givenXs from the seeded 55 to 0.
    EXPECT_FALSE(vxgeom_parse(w.v, 3, &g));
    EXPECT_EQ(g.givenXs, 0);   // the start values are written all the same
    // A null word list is passed; the test passes only if this call returns.
    vxcfgstr_grey(nullptr, 0, &f);
}

TEST(Metrics, FixedSizesAndTheDisplay)
{
    EXPECT_EQ(guimetrics("menuheight"), 20);
    EXPECT_EQ(guimetrics("toolbarheight"), 20);
    EXPECT_EQ(guimetrics("scrollbarwidth"), 15);
    EXPECT_EQ(guimetrics("statusbarheight"), vxfont_height(vxgui_defaultfont()) + 8);
    EXPECT_GT(guimetrics("screenxs"), 0);
    EXPECT_EQ(guimetrics("screenwidth"), guimetrics("screenxs"));
    testing::internal::CaptureStdout();
    // Names are case-sensitive: an unknown one returns 0 and prints itself on one line.
    EXPECT_EQ(guimetrics("MenuHeight"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "guimetrics: MenuHeight\n");
}

} // namespace
