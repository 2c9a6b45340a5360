// Mark-up pages: the token rules and the text layout on an image target (compared with the
// same words drawn where they belong), the element tags in a window, and the page's
// operations by name.
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/tests/support/window.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

int a16() { return vxfont_arial16(); }

// A white truecolor image as the graphic target, and a second one (not a target) that the
// test draws the expected words into.
struct Canvas {
    vxImage page;
    vxImage want;
    Canvas(int w, int h)
    {
        want.load("xs=%d,ys=%d,truecolor,bgcolor=ffffff,nostdout", w, h);
        page.load("xs=%d,ys=%d,truecolor,bgcolor=ffffff", w, h);
        want.clear(0xFFFFFF);
        page.clear(0xFFFFFF);
    }
    void text(int font, int x, int y, const char* s, int colour = 0)
    {
        vxtext_draw(&want.pxmap, font, x, y, colour, false, false, -1, 0, -1, s);
    }
    // The first row where the two differ, or -1.
    int differs()
    {
        for (int y = 0; y < page.pxmap.height; y++)
            for (int x = 0; x < page.pxmap.width; x++)
                if (page.getPixel(x, y) != want.getPixel(x, y))
                    return y;
        return -1;
    }
};

struct MarkupPage : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
    }
    void TearDown() override { vxcurwin_reset(); }
};

TEST_F(MarkupPage, TokenRulesDrawWhatTheWordsSay)
{
    struct Case {
        const char* page;
        std::vector<const char*> lines;   // each at the left border, one Arial16 line apart
    };
    const Case cases[] = {
        {"Hallo, Welt! Wie geht's?", {"Hallo, Welt! Wie geht's?"}},
        {"eins\r\nzwei", {"eins", "zwei"}},
        {"a<char=>>b <char=<>c", {"a>b <c"}},
        {"vor<b nie geschlossen", {"vor"}},
        {"x<unbekannt=1>y<selectable_on>z", {"xyz"}},
        {"<NONE>a<BR>b", {"a", "b"}},
        {"<br />a", {"", "a"}},
        {"Rot,,Gr\xFCn;blau:gelb", {"Rot,,Gr\xFCn;blau:gelb"}},
        {"<u></u>50% <b></b>%s%n", {"50% %s%n"}},
    };
    for (const Case& c : cases) {
        Canvas cv(400, 100);
        vxGUIScript page;
        page.show(c.page);
        for (size_t i = 0; i < c.lines.size(); i++)
            cv.text(a16(), 10, 10 + int(i) * vxfont_height(a16()), c.lines[i]);
        EXPECT_EQ(cv.differs(), -1) << c.page;
    }
}

TEST_F(MarkupPage, WordsOfMixedHeightsShareTheirBottomEdge)
{
    int h16 = vxfont_height(a16()), h20 = vxfont_height(vxfont_arial20());
    ASSERT_GT(h20, h16);
    Canvas cv(400, 100);
    vxGUIScript page;
    page.show("klein <font=Arial20>GROSS<font=Arial16> wieder<br>unten");
    int x = 10;
    cv.text(a16(), x, 10 + h20 - h16, "klein ");
    x += vxfont_textwidth(a16(), "klein ");
    cv.text(vxfont_arial20(), x, 10, "GROSS");
    x += vxfont_textwidth(vxfont_arial20(), "GROSS");
    cv.text(a16(), x, 10 + h20 - h16, " wieder");
    cv.text(a16(), 10, 10 + h20, "unten");
    EXPECT_EQ(cv.differs(), -1);
}

TEST_F(MarkupPage, BreaksCentringAndWideWords)
{
    int h = vxfont_height(a16());
    {
        // A br moves by the line it ends, a second one by the font's height.
        Canvas cv(400, 120);
        vxGUIScript page;
        page.lineOffset = 0;
        EXPECT_EQ(page.show("<font=Arial20>a<font=Arial16><br><br>b"), 10 + vxfont_height(vxfont_arial20()) + h);
    }
    {
        // A word wider than the line at the line's start stays on that line.
        Canvas cv(100, 100);
        vxGUIScript page;
        page.show("Donaudampfschifffahrtsgesellschaft");
        EXPECT_EQ(page.lastY, 10);
        page.show("ab Donaudampfschifffahrtsgesellschaft");
        EXPECT_EQ(page.lastY, 10 + h);
    }
    {
        // A hyphen ends a word: the compound breaks after it.
        Canvas cv(10 + 20 + vxfont_textwidth(a16(), "Mehrzweck-") + 5, 100);
        vxGUIScript page;
        page.show("Mehrzweck-halle");
        cv.text(a16(), 10, 10, "Mehrzweck-");
        cv.text(a16(), 10, 10 + h, "halle");
        EXPECT_EQ(cv.differs(), -1);
    }
    {
        Canvas cv(400, 100);
        vxGUIScript page;
        page.show("<center>Hallo 100%%<br></center>weiter");
        int w = vxfont_textwidth(a16(), "Hallo 100%");
        cv.text(a16(), 10 + (400 - 10 - 20 - w) / 2, 10, "Hallo 100%");
        cv.text(a16(), 10, 10 + h, "weiter");
        EXPECT_EQ(cv.differs(), -1);
    }
}

TEST_F(MarkupPage, FontTagsNest)
{
    struct Case {
        const char* page;
        int font, bold;
    };
    const Case cases[] = {
        {"<b><font=Arial20>", vxfont_arial20b(), vxfont_arial20b()},
        {"<b><font=Arial20></b>", vxfont_arial20(), vxfont_arial20b()},
        {"<font=arial20><b>", vxfont_arial20b(), vxfont_arial20b()},
        {"<big>", vxfont_arial18(), vxfont_arial18b()},
        {"<small><small>", vxfont_arial12(), vxfont_arial12b()},
        {"<font=Arial26><big>", vxfont_arial26(), vxfont_arial26b()},
        {"<font=Arial24><big><big>", vxfont_arial26(), vxfont_arial26b()},
        {"<font=crnew12><big>", vxfont_crnew14(), vxfont_crnew14b()},
        {"<font=crnew14><big>", vxfont_builtin_8x16(), vxfont_builtin_8x16bold()},
        {"<font=crnew20><small><small><small>", vxfont_crnew14(), vxfont_crnew14b()},
        {"<pushfont><b><font=Arial20><popfont>", vxfont_arial16(), vxfont_arial16b()},
        {"<boldfont=Arial20b><b>", vxfont_arial20b(), vxfont_arial20b()},
        {"<font=var13><b>", vxfont_builtin_var13(), vxfont_builtin_var13()},
        // Sizes of the built-in faces are clamped; an Arial size takes the nearest built-in.
        {"<font=arial37>", vxfont_arial36(), vxfont_arial36b()},
        {"<font=Arial28>", vxfont_arial26(), vxfont_arial26b()},
        {"<font=ARIAL5000><b>", vxfont_arial48b(), vxfont_arial48b()},
        {"<font=arial-4>", vxfont_arial10(), vxfont_arial10b()},
        {"<font=arial99999999999999999999>", vxfont_arial48(), vxfont_arial48b()},
        {"<font=crnew-3>", vxfont_crnew10(), vxfont_crnew10b()},
        {"<font=crnew99999999999>", vxfont_builtin_8x16(), vxfont_builtin_8x16bold()},
    };
    Canvas cv(400, 100);
    for (const Case& c : cases) {
        vxGUIScript page;
        page.show(c.page);
        EXPECT_EQ(page.font, c.font) << c.page;
        EXPECT_EQ(page.boldFont, c.bold) << c.page;
    }
    // A face of the system is made once, however often pages name it; big leaves it.
    vxGUIScript page;
    page.show("<font=DejaVu Sans>");
    int first = page.font;
    page.show("<font=DejaVu Sans><big>");
    EXPECT_EQ(page.font, first);
    EXPECT_EQ(page.fontName, "DejaVu Sansb");
}

// System fonts made for pages are kept while a page holds them, up to a bound: a page that
// names more faces gets no more, and a later page's face takes the place of the oldest
// face that no page holds.
TEST_F(MarkupPage, SystemFontsMadeForPagesAreBounded)
{
    Canvas cv(400, 100);
    vxGUIScript keeper;
    keeper.show("<font=Kept Face><button=b,x>");
    int kept = keeper.font;
    ASSERT_NE(kept, 0);
    int before = vxmarkup_systemfontcount();
    std::string many;
    for (int i = 0; i < vxmarkup_maxsystemfonts; i++)
        many += "<font=Face " + std::to_string(i) + ">";
    vxGUIScript page;
    page.show(many.c_str());
    EXPECT_EQ(vxmarkup_systemfontcount(), vxmarkup_maxsystemfonts);
    EXPECT_EQ(page.font, 0);   // every kept font is held: the last faces are none
    EXPECT_GE(vxfont_resolve(kept), 0);
    // Built again, the page lets go of its faces: a new one takes the oldest place.
    page.show("<font=Fresh Face>");
    EXPECT_NE(page.font, 0);
    EXPECT_EQ(vxmarkup_systemfontcount(), vxmarkup_maxsystemfonts);
    EXPECT_GE(vxfont_resolve(kept), 0);
    EXPECT_EQ(keeper.font, kept);
    EXPECT_GE(vxmarkup_systemfontcount(), before);
}

// The element table grows by 100 entries and keeps 10 free, however many entries a page
// makes; names find their first entry (restore, values, elements) among thousands.
TEST_F(MarkupPage, ThousandsOfEntriesAndTheirNames)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    std::string text;
    for (int i = 0; i < 3000; i++)
        text += "<x=10><yinc=1><save=s" + std::to_string(i) + "><link=l" + std::to_string(i) + ",x><xsave=d>";
    text += "<restore=s1500><save=after>";
    vxGUIScript page;
    page.show(text.c_str());
    EXPECT_EQ(page.usedEntries, 9001u);
    EXPECT_EQ(page.elements.size(), 9100u);
    EXPECT_EQ(page.getValue("s0"), 11);
    EXPECT_EQ(page.getValue("s2999"), 3010);
    EXPECT_EQ(page.getValue("after"), page.getValue("s1500"));
    EXPECT_EQ(page.getValue("d"), page.elements[2].savedValue);   // the first of 3000
    EXPECT_EQ(page.findElement("l2999"), 8998);
    EXPECT_EQ(page.elements[8998].typeName, "link");
    EXPECT_EQ(page.findElement("fehlt"), -1);
    // A rebuild starts with an empty table again.
    page.show("<save=s0>");
    EXPECT_EQ(page.elements.size(), 100u);
    EXPECT_EQ(page.findElement("l0"), -1);
    EXPECT_EQ(page.getValue("s0"), 10);
}

TEST_F(MarkupPage, PenTagsAndTheirNumbers)
{
    struct Case {
        const char* page;
        int x, y, left;
    };
    const Case cases[] = {
        {"<x=50%>", 300, 10, 10},
        {"<leftborder=10%>", 60, 10, 60},
        {"<y=50%>", 10, 200, 10},
        {"<x=700>", 10, 10 + vxfont_height(a16()), 10},
        {"<x=580>", 579, 10, 10},
        {"<offset=20><xinc=5>", 15, 30, 10},
        {"<yinc=30><ydec=5><xoffset=7>", 17, 35, 10},
        {"<xsave=a><x=200><xrestore=a><save=b><yinc=50><restore=b>", 10, 10, 10},
        {"<rightborderpos=100><x=150>", 10, 10 + vxfont_height(a16()), 10},
        {"<rightborderpos=100><x=100>", 99, 10, 10},
        {"<yinc=99999999999999999999999999><ydec=1>", 10, (1 << 26) - 1, 10},
        {"<x=-99999999999999%><setxleftborder>", 10, 10, 10},
        {"<bullet=1>", 22, 10, 10},
        {"<bullet=2>", 10, 10, 10},
    };
    for (const Case& c : cases) {
        Canvas cv(600, 400);
        vxGUIScript page;
        page.show(c.page);
        EXPECT_EQ(page.x, c.x) << c.page;
        EXPECT_EQ(page.y, c.y) << c.page;
        EXPECT_EQ(page.leftMargin, c.left) << c.page;
    }
}

TEST_F(MarkupPage, RebuildingErasesTheOldPageInItsBackground)
{
    Canvas cv(200, 150);
    cv.page.clear(0x0000FF);
    vxGUIScript page;
    int h = vxfont_height(a16());
    page.show("<yinc=20>eins<br>zwei");
    EXPECT_EQ(page.firstY, 30);
    EXPECT_EQ(page.lastY, 30 + h);
    page.show("");
    EXPECT_EQ(cv.page.getPixel(5, 29), 0x0000FF);
    EXPECT_EQ(cv.page.getPixel(5, 30), 0xFFFFFF);
    EXPECT_EQ(cv.page.getPixel(5, 30 + h + 20), 0xFFFFFF);
    EXPECT_EQ(cv.page.getPixel(5, 30 + h + 21), 0x0000FF);
}

TEST_F(MarkupPage, DataInPageTextShowsAsText)
{
    int h = vxfont_height(a16());
    {
        // A player named "<button=x>" is text, and no element.
        Canvas cv(400, 100);
        vxGUIScript page;
        std::string text = "Spieler: " + vxmarkup_literal("<button=x>") + " <b>" + vxmarkup_literal(">>x") + "</b>";
        page.show(text.c_str());
        EXPECT_EQ(page.findElement("x"), -1);
        for (const vxGUIScriptElement& e : page.elements)
            EXPECT_FALSE(e.inUse);
        cv.text(a16(), 10, 10, "Spieler: <button=x> ");
        cv.text(vxfont_arial16b(), 10 + vxfont_textwidth(a16(), "Spieler: <button=x> "), 10, ">>x");
        EXPECT_EQ(cv.differs(), -1);
    }
    {
        // Centred text is no format.
        Canvas cv(400, 100);
        vxGUIScript page;
        std::string name = vxmarkup_literal("%s%n%d<%");
        page.show(("<center>" + name + "</center>").c_str());
        int w = vxfont_textwidth(a16(), "%s%n%d<%");
        cv.text(a16(), 10 + (400 - 30 - w) / 2, 10, "%s%n%d<%");
        EXPECT_EQ(cv.differs(), -1);
    }
    {
        // showf formats once into a growable text: 1 MB of an argument, "%s%n" in it.
        Canvas cv(600, 60);
        std::string big;
        while (big.size() < (1u << 20))
            big += "%s%n wort ";
        vxGUIScript page;
        int y = page.showf("<b>%s</b>", big.c_str());
        EXPECT_GT(y, 10 + 1000 * h);
        EXPECT_EQ(page.showf("%s", ""), 10);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-zero-length"
        EXPECT_EQ(page.showf(""), 0);
#pragma GCC diagnostic pop
    }
    {
        // Numbers beyond any size, fills of no size, colours beyond 24 bits.
        Canvas cv(200, 100);
        vxGUIScript page;
        page.show("<fillrect=99999999999999,99999999999999,fffffffffff><fillrect=-5,0,ff>"
                  "<linkcolor=123456789abc><lineoffset=-99999999999><rightborder=99999999999999><x=50%>a b c");
        EXPECT_EQ(page.linkColor, 0xFFFFFF);
        EXPECT_EQ(cv.page.getPixel(15, 15), 0xFFFFFF);
    }
}

TEST_F(MarkupPage, PicturesByHandleOnly)
{
    Canvas cv(300, 200);
    vxImage pic("xs=20,ys=10,truecolor,bgcolor=ff0000,nostdout");
    pic.clear(0xFF0000);
    int handle = vxmarkup_registerpxmap(&pic.pxmap);
    ASSERT_GT(handle, 0);
    vxGUIScript page;
    // A handle the program never gave, and an address written as a number, show nothing.
    page.show(("<memimage=" + std::to_string(intptr_t(&pic.pxmap)) + "><memimage=999><image_xpm=77>").c_str());
    EXPECT_EQ(page.x, 10);
    EXPECT_EQ(page.y, 10);
    EXPECT_EQ(cv.page.getPixel(12, 12), 0xFFFFFF);
    page.show(("<memimage=" + std::to_string(handle) + ">").c_str());
    EXPECT_EQ(cv.page.getPixel(12, 12), 0xFF0000);
    EXPECT_EQ(page.x, 30);
    EXPECT_EQ(page.y, 20);
    vxmarkup_unregister(handle);
    static const char* const dot[] = {"2 3 1 1", "+ c #00FF00", "++", "++", "++", nullptr};
    int xh = vxmarkup_registerxpm(dot);
    page.show(("ab<image_xpm=" + std::to_string(xh) + ",x=100>cd").c_str());
    EXPECT_EQ(cv.page.getPixel(100, 10), 0x00FF00);
    EXPECT_EQ(page.y, 13 + 0);   // below the picture; "cd" on that line
    vxmarkup_unregister(xh);

    // A missing picture file shows as words, and the page goes on after them.
    Canvas missing(500, 100);
    vxGUIScript p2;
    p2.show("<image=fehlt.bmp,x=5>weiter");
    missing.text(a16(), 10, 10, "#### IMAGE NOT FOUND: fehlt.bmp ####");
    missing.text(a16(), 10, 10 + vxfont_height(a16()), "weiter");
    EXPECT_EQ(missing.differs(), -1);
}

// ---- element tags in a window ---------------------------------------------------------------

TEST_F(MarkupPage, ElementTagsPlaceTheirElementsAtThePen)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    vxGUIScript page;
    int w = vxfont_textwidth(a16(), "Text ");
    page.show("Text <button=b1,Eins><button=b2,Zwei,yoffs=5><lineinput=li,a,x=300,xs=50>"
              "<checkbox=cb,Ja>ab <view=v1,xs=50,ys=30>cd");
    auto* b1 = static_cast<vxButton*>(page.element("b1"));
    auto* b2 = static_cast<vxButton*>(page.element("b2"));
    auto* li = static_cast<vxLineInput*>(page.element("li"));
    auto* cb = static_cast<vxCheckBox*>(page.element("cb"));
    auto* v1 = static_cast<vxView*>(page.element("v1"));
    ASSERT_TRUE(b1 && b2 && li && cb && v1);
    EXPECT_EQ(b1->head.geometry.x, 10 + w);
    EXPECT_EQ(b1->head.geometry.y, 8);
    EXPECT_EQ(b2->head.geometry.x, vxelem_rightedge(&b1->head));
    EXPECT_EQ(b2->head.geometry.y, 13);
    EXPECT_EQ(li->head.geometry.x, 300);
    EXPECT_EQ(li->head.geometry.y, 6);
    EXPECT_EQ(cb->head.geometry.x, 350);
    EXPECT_EQ(cb->head.transparentColor, 0xFFFFFF);
    // A block element ends the line: the words after it start below it.
    EXPECT_EQ(v1->head.geometry.y, 8);
    EXPECT_EQ(page.x, 10 + vxfont_textwidth(a16(), "cd"));
    EXPECT_EQ(page.y, vxelem_bottomedge(&v1->head));
    EXPECT_EQ(page.elements[4].typeName, "view");
    // A label is data: whatever it says, the page's pen places the element.
    for (const char* label : {"x=5", "x=5,y=9", "a,x=7"}) {
        page.show(("<button=lb," + vxmarkup_field(label) + "><checkbox=lc," + vxmarkup_field(label) + ">").c_str());
        auto* lb = static_cast<vxButton*>(page.element("lb"));
        auto* lc = static_cast<vxCheckBox*>(page.element("lc"));
        ASSERT_TRUE(lb && lc) << label;
        EXPECT_EQ(lb->head.geometry.x, 10) << label;
        EXPECT_STREQ(lb->label, label);
        EXPECT_EQ(lc->head.geometry.x, vxelem_rightedge(&lb->head)) << label;
    }
    page.show("Text <button=b1,Eins><button=b2,Zwei,yoffs=5><lineinput=li,a,x=300,xs=50>"
              "<checkbox=cb,Ja>ab <view=v1,xs=50,ys=30>cd");
    b1 = static_cast<vxButton*>(page.element("b1"));
    // Elements take the page's font; the build leaves no freeze and the default font behind.
    EXPECT_EQ(b1->head.fontId, a16());
    EXPECT_EQ(vxgui_defaultfont(), -2);
    EXPECT_FALSE(vxgui_frozen());
}

TEST_F(MarkupPage, StandardViewAndRebuildsAfterIt)
{
    vxtest_window t("test,xs=400,ys=300,bgcolor=ffffff");
    vxGUIScript page;
    page.show("<view=v,xs=100,ys=60,pxs=100,pys=60,bgcolor=ffffff><standardview=v><button=inner,Drin>");
    auto* v = static_cast<vxView*>(page.element("v"));
    ASSERT_TRUE(v);
    EXPECT_EQ(vxg_pxmap(), v->content);
    EXPECT_EQ(static_cast<vxButton*>(page.element("inner"))->head.parentData, &v->head);
    // The rebuild deletes the view and draws on the window's page again.
    page.show("<button=b,Aussen>");
    EXPECT_EQ(vxg_pxmap(), t.win.page.content);
    EXPECT_EQ(static_cast<vxButton*>(page.element("b"))->head.parentData, &t.win.page.head);
    // A name that is not a view selects nothing.
    page.show("<button=b,Aussen><standardview=b><standardview=fehlt>x");
    EXPECT_EQ(vxg_pxmap(), t.win.page.content);
}

TEST_F(MarkupPage, AHomeTargetThatEndedIsNotBroughtBack)
{
    // The page moved the target into its view; the window whose page was the home target
    // ends before the page is rebuilt. The rebuild neither restores nor draws on it.
    auto* t = new vxtest_window("test,xs=400,ys=300,bgcolor=ffffff");
    vxGUIScript page;
    page.show("<view=v,xs=100,ys=60,pxs=100,pys=60,bgcolor=ffffff><standardview=v>x");
    ASSERT_TRUE(page.element("v"));
    delete t;
    page.show("<button=b,Aussen>");
    EXPECT_EQ(vxgraphic_object(), nullptr);
    vxg_setpixel(1, 1, 0);
}

// ---- the page's operations by name ------------------------------------------------------------

TEST_F(MarkupPage, CodesNamesAndValues)
{
    vxtest_window t("test,xs=600,ys=400,bgcolor=ffffff");
    vxGUIScript page;
    page.show("<button=ok,OK><lineinput=li,default=12,xs=80><checkbox=d,A><checkbox=d,B><save=p><yinc=7><xsave=q>"
              "<switchbutton=sw,An><slide=sl, ,xs=80><progressbar=pb, ,xs=50><link=lk,Hilfe,url=www.example.org>");
    auto* ok = static_cast<vxButton*>(page.element("ok"));
    auto* li = static_cast<vxLineInput*>(page.element("li"));
    std::string name;
    ASSERT_TRUE(page.nameOfCode(ok->head.codes[0], &name));
    EXPECT_EQ(name, "ok");
    EXPECT_TRUE(page.isElement(ok->head.codes[0], "ok"));
    EXPECT_FALSE(page.isElement(ok->head.codes[0], "li"));
    EXPECT_FALSE(page.isElement(li->head.codes[14], "li"));
    EXPECT_TRUE(page.isElementChanged(li->head.codes[14], "li"));
    EXPECT_TRUE(page.isElement(li->head.codes[0], "li"));
    EXPECT_FALSE(page.isElement(-5, "ok"));

    EXPECT_EQ(page.getValue("li"), 12);
    EXPECT_EQ(page.getText("li"), "12");
    EXPECT_EQ(page.getValue("p"), 10);
    EXPECT_GT(page.getValue("q"), 0);
    EXPECT_EQ(page.getValue("fehlt"), 0);
    std::string kept = "vorher";
    EXPECT_FALSE(page.getText("ok", &kept));
    EXPECT_EQ(kept, "vorher");

    // Two elements of one name: values reach the first, grey reaches both.
    EXPECT_EQ(page.setValue("d", 1), 1);
    auto* d1 = static_cast<vxCheckBox*>(page.elements[size_t(page.findElement("d"))].widget);
    auto* d2 = static_cast<vxCheckBox*>(page.elements[size_t(page.findElement("d")) + 1].widget);
    EXPECT_TRUE(d1->isChecked());
    EXPECT_FALSE(d2->isChecked());
    page.grey("d");
    EXPECT_TRUE(d1->head.greyed && d2->head.greyed);
    page.ungrey("d");
    EXPECT_FALSE(d1->head.greyed || d2->head.greyed);

    EXPECT_EQ(page.setValue("pb", 250), 1);
    EXPECT_EQ(page.getValue("pb"), 100);
    EXPECT_EQ(page.setValue("sl", -20), 1);
    EXPECT_EQ(page.getValue("sl"), 0);
    page.setValue("sw", 1);
    EXPECT_EQ(page.getValue("sw"), 1);
    page.pressButton("ok");
    EXPECT_TRUE(ok->isPressed());
    EXPECT_EQ(page.getValue("ok"), 1);
    page.releaseButton("ok");
    EXPECT_FALSE(ok->isPressed());
    EXPECT_EQ(page.setValue("fehlt", 1), 0);
    EXPECT_FALSE(page.setText("ok", "x"));
    EXPECT_FALSE(page.clear("fehlt"));
    EXPECT_TRUE(page.clear("li"));
    EXPECT_EQ(page.getText("li"), "");
}

TEST_F(MarkupPage, GetValueReadsNumbersWithoutTheLocale)
{
    vxtest_window t("test,xs=400,ys=200");
    vxGUIScript page;
    page.show("<lineinput=li,0,xs=80>");
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"12,5", 12},       {"-3.7", -3},        {"3.99", 3},          {"  +4", 4},
        {"abc", 0},         {"", 0},             {"1e3", 1000},        {"1e10", INT_MAX},
        {"-1e300", INT_MIN}, {"1e999", INT_MAX}, {"1e-999", 0},        {"nan", 0},
        {"-inf", INT_MIN},  {"2147483648", INT_MAX}, {"-0.5", 0},     {"0x10", 0},
    };
    for (const Case& c : cases) {
        page.setText("li", c.text);
        EXPECT_EQ(page.getValue("li"), c.value) << c.text;
    }
}

TEST_F(MarkupPage, OpenLinkStartsOnlyAddressesAndDocuments)
{
    vxtest_window t("test,xs=600,ys=200");
    std::string dir = vxgetprogramdir();
    std::string longpath = "https://example.org/" + std::string(300, 'A');
    struct Case {
        std::string target;
        std::string started;   // empty: nothing starts, 0 answered
    };
    const std::vector<Case> cases = {
        {"http://example.org/Seite?A=1", "http://example.org/Seite?A=1"},
        {"HTTPS://Example.org", "HTTPS://Example.org"},
        {"mailto:anna@example.org", "mailto:anna@example.org"},
        {"www.Example.org/Pfad,mit,Komma", "http://www.Example.org/Pfad,mit,Komma"},
        {"anna@example.org", "mailto:anna@example.org"},
        {"hilfe/Index.html", dir + "/hilfe/Index.html"},
        {"liesmich.TXT", dir + "/liesmich.TXT"},
        {longpath, longpath},
        {"ftp://example.org", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"../geheim.txt", ""},
        {"/etc/hosts.txt", ""},
        {"-n.html", ""},
        {"a\tb.html", ""},
        {"programm.exe", ""},
        {"x.html;rm", ""},
        {"http://", ""},
        {"a@b@c", ""},
    };
    for (const Case& c : cases) {
        vxheadless_clear_records();
        vxGUIScript page;
        page.show(("<link=lk," + vxmarkup_field("Hier, bitte") + ",url=" + vxmarkup_field(c.target.c_str()) + ">")
                      .c_str());
        int r = page.openLink("lk");
        std::vector<vxheadless_start> starts = vxheadless_starts();
        if (c.started.empty()) {
            EXPECT_EQ(r, 0) << c.target;
            EXPECT_TRUE(starts.empty()) << c.target;
        } else {
            EXPECT_EQ(r, 1) << c.target;
            ASSERT_EQ(starts.size(), 1u) << c.target;
            EXPECT_EQ(starts[0].argv, (std::vector<std::string>{"xdg-open", c.started})) << c.target;
        }
    }
    // Without a url the caption is the target; no link of that name answers 0.
    vxheadless_clear_records();
    vxGUIScript page;
    page.show("<button=lk,Knopf><link=lk,www.example.org>");
    EXPECT_EQ(page.openLink("lk"), 1);
    EXPECT_EQ(page.openLink("fehlt"), 0);
    ASSERT_EQ(vxheadless_starts().size(), 1u);
    EXPECT_EQ(vxheadless_starts()[0].argv[1], "http://www.example.org");
}

}  // namespace
