// HTML help pages into mark-up text: tags, entities, text runs, links, pictures.
#include "vexa/gui/html/htmlconv.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/gui/tests/support/markup_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

const std::string f16 = "<font=arial16>";

// The mark-up text of a page whose body is body (converted from memory).
std::string body(const std::string& text, int first = 1)
{
    std::string page = "<html><head><title>t</title></head><body>" + text + "</body></html>";
    std::string out = "old";
    EXPECT_TRUE(vxhtml_convertdata(out, page.data(), page.size(), first)) << text;
    return out;
}

// Restores the thread's current folder at the end of a test.
struct FolderGuard {
    std::string was = *vxdir_current() ? vxdir_current() : std::filesystem::current_path().string();
    ~FolderGuard() { vxdir_setcurrent(was.c_str()); }
};

} // namespace

TEST(HtmlConvert, TagsAndText)
{
    struct Case {
        const char* html;
        const char* markup;   // after the opening font tag
    } cases[] = {
        // entities
        {"a&amp;b", "a&b"},
        {"&lt;b&gt;", "<char=<>b<char=>>"},
        {"&auml;&ouml;&uuml;&Auml;&Ouml;&Uuml;&szlig;&sect;&micro;&nbsp;!", "\344\366\374\304\326\334\337\247\265 !"},
        {"&euro;&#228;&quot;x", "x"},
        // a bare '&' stays
        {"Fish & chips, AT&T, &;, &amp, &abcdefghi;", "Fish & chips, AT&T, &;, &amp, &abcdefghi;"},
        // line feeds: one blank between words, none after a blank or a break
        {"eins\nzwei", "eins zwei"},
        {"eins \n\nzwei", "eins zwei"},
        {"\nerste\r\n<br>\nzweite\t!", "erste \nzweite!"},
        {"<b>fett</b>\nweiter", "<b>fett</b> weiter"},
        {"<pre>a  b\nc\r\n</pre>\nd", "<font=crnew16>a  b\nc\n<font=arial16>d"},
        // a '>' of the text never joins the tag before it
        {"<b>> x</b>", "<b><char=>> x</b>"},
        // tags of the table; dropped ones keep their text
        {"<br /><u>u</u><i>i</i><hr><hr size=2>", "\n<u>u</u><i>i</i><hline><hline>"},
        {"<big>x</big><small>y</small>", "<font=arial18>x<font=arial16><font=arial14>y<font=arial16>"},
        {"<h1>T</h1>\n<h2>U</h2>\n<h3>V</h3>\nw",
         "<font=arial20><b>T<font=arial16></b>\n\n<font=arial18><b>U<font=arial16></b>\n\nV\n\nw"},
        {"<center>c</center><p>p</p><div>d</div><table><tr><td>t</td></tr></table>",
         "<center>c\n</center>pdt"},
        // a centred block stands on lines of its own
        {"a <center>\nT <br></center>\nb", "a\n<center>T \n</center>b"},
        {"<B>x</B><BR><Br>y", "xy"},
        {"<b\n>x</b >", "<b>x</b>"},
        // lists
        {"<ol><li>x<li>y</ol>", "\n1. x2. y\n"},
        {"<ul><li>x</li><li>y</li></ul>", "\n<bullet=1>    x\n<bullet=1>    y\n\n"},
        // colours
        {"<span style=\"font-weight: bold;\">x</span>", "<b>x</b><textcolor=000000>"},
        {"<span style=\"color: rgb(300, -5, 16);\">x", "<textcolor=ff0010>x"},
        {"<span style=\"color: rgb(1, 2);\">x", "x"},
        {"<font color=\"#00ff80\">x</font>", "<textcolor=00ff80>x<textcolor=000000></b>"},
        {"<font color=\"#abc\" face=\"Arial\">x", "<textcolor=abc>x"},
        // comments that carry page tags
        {"<!-- ysize=1250 --><!-- save=y1 --><!-- xsave=x1 --><!-- restore=y1 -->"
         "<!-- xrestore=x1 --><!-- xinc=5 --><!-- yinc=-3 --><!-- plain -->",
         "<ysize=1250><save=y1><xsave=x1><restore=y1><xrestore=x1><xinc=5><yinc=-3>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(body(c.html), f16 + c.markup) << c.html;
}

// Control bytes inside an entity's name are dropped before the name is read.
TEST(HtmlConvert, ControlBytesInsideAnEntity)
{
    EXPECT_EQ(body(std::string("&au\0ml;x", 9)), f16 + "\xE4x");
    EXPECT_EQ(body("&\x01sz\r\nlig;&a\tmp;"), f16 + "\xDF&");
    EXPECT_EQ(body(std::string("&\0;x", 5)), f16 + "&;x");
}

// Nested headings, "big" and "small" count on, but the fonts written stay within the sizes
// of the built-in faces, and closing them brings the size back.
TEST(HtmlConvert, FontSizesStayInTheBuiltInRange)
{
    auto repeat = [](const char* tag, int n) {
        std::string s;
        for (int i = 0; i < n; i++)
            s += tag;
        return s;
    };
    struct Case {
        std::string html;
        int smallest, largest;
    } cases[] = {
        {repeat("<h1>", 30) + "x" + repeat("</h1>", 30) + "y", 16, 48},
        {repeat("<big>", 30) + "x" + repeat("</big>", 30) + "y", 16, 48},
        {repeat("<small>", 30) + "x" + repeat("</small>", 30) + "y", 10, 16},
        {repeat("<pre><small>", 30) + "x" + repeat("<big>", 30) + "y", 10, 16},
    };
    for (const Case& c : cases) {
        std::string out = body(c.html);
        int smallest = 1000, largest = -1000, last = 0;
        for (const MarkupToken& t : markup_tokens(out)) {
            std::string name = markup_tagname(t.text), arg = markup_tagarg(t.text);
            if (!t.tag || name != "font")
                continue;
            last = std::stoi(arg.substr(5));
            smallest = std::min(smallest, last);
            largest = std::max(largest, last);
        }
        EXPECT_EQ(smallest, c.smallest) << c.html;
        EXPECT_EQ(largest, c.largest) << c.html;
        EXPECT_EQ(last, 16) << c.html;
    }
}

TEST(HtmlConvert, BodyTextColour)
{
    std::string page = "<body bgcolor=\"#ffffff\" text=\"#102030\"><span style=\"x\">a</span></body>";
    std::string out;
    ASSERT_TRUE(vxhtml_convertdata(out, page.data(), page.size(), 1));
    EXPECT_EQ(out, f16 + "a</b><textcolor=102030>");
}

TEST(HtmlConvert, LinksAndAnchors)
{
    struct Case {
        const char* html;
        int first;
        const char* markup;
    } cases[] = {
        {"<a href=\"x.html\">Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        // the target is the value of href, wherever it stands
        {"<a class=\"k\" href=\"x.html\" target=\"_blank\">Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        {"<a href=x.html title=y>Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        {"<a href='x.html'>Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        // blanks and a line break between '=' and the value
        {"<a href= \"x.html\">Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        {"<a href=\r\n  \"x.html\">Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        {"<a href=\tx.html>Mehr</a>", 1, "<link=htmllink_001,Mehr,url=x.html>"},
        {"<a href=\"\">Mehr</a>", 1, "<link=htmllink_001,Mehr>"},
        // numbering is shared by the page and starts at the caller's number
        {"<a name=\"top\"></a><a href=\"a\">A</a> und <a href=\"b\">B</a><a name=\"end\"></a>", 7,
         "<save=htmlypos_007><link=htmllink_007,A,url=a> und <link=htmllink_008,B,url=b><save=htmlypos_008>"},
        // the caption is plain text: inner tags dropped, the rest marked inside its field
        {"<a href=\"x,y%20\">A, <b>b</b> &lt;c&gt; 50%</a>!", 1,
         "<link=htmllink_001,A\x1f b <c\x1d 50\x1e,url=x\x1fy\x1e" "20>!"},
        // blanks at the caption's ends stay outside; an empty caption shows the target
        {"siehe <a href=\"x\">\nhier\n</a>\nund", 1, "siehe <link=htmllink_001,hier,url=x> und"},
        {"<a href=\"x.html\"><img src=\"pfeil.gif\"></a>", 1, "<link=htmllink_001,x.html,url=x.html>"},
        {"<a href=\"\"></a>", 1, "<link=htmllink_001, >"},
        // a font change inside a link is taken up after it
        {"<a href=\"x\"><big>M</a>e</big>", 1, "<link=htmllink_001,M,url=x><font=arial18>e<font=arial16>"},
        // a link left open ends at the next one, or at the end of the body
        {"<a href=\"a\">A<a href=\"b\">B", 1, "<link=htmllink_001,A,url=a><link=htmllink_002,B,url=b>"},
        {"</a><a name=\"n\">x</a>", 1, "<save=htmlypos_001>x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(body(c.html, c.first), f16 + c.markup) << c.html;

    // What the page shows of a link is its caption as written.
    std::string out = body("<a href=\"x\">A, &lt;b&gt; 50%</a>");
    EXPECT_EQ(markup_shown(out), "A, <b> 50%");
}

TEST(HtmlConvert, BoundedReads)
{
    // A tag is kept up to 499 characters: the link's target is cut, the page goes on.
    std::string href(3000, 'x');
    std::string out = body("<a href=\"" + href + "\">M</a>after");
    EXPECT_EQ(out, f16 + "<link=htmllink_001,M,url=" + std::string(499 - 8, 'x') + ">after");
    // A long run of text and an entity-like run of letters are copied.
    std::string text(100000, 'w');
    EXPECT_EQ(body(text + "&" + text), f16 + text + "&" + text);
}

TEST(HtmlConvert, EndsOfThePage)
{
    struct Case {
        std::string page;
        bool ok;
        std::string markup;
    } cases[] = {
        {"<html>no body</html>", false, ""},
        {"", false, ""},
        {"<BODY>upper</BODY>", false, ""},
        // the end of the file before "/body" ends the conversion, the text kept
        {"<body>text", true, f16 + "text"},
        {"<body>x<a href=\"u\">open", true, f16 + "x<link=htmllink_001,open,url=u>"},
        {"<body>x<b", true, f16 + "x<b>"},
        // nothing after "/body" counts
        {"<body>a</body>b<body>c", true, f16 + "a"},
        {std::string("<body>a\0b\x01</body>", 17), true, f16 + "ab"},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(vxhtml_convertdata(out, c.page.data(), c.page.size(), 1), c.ok) << c.page;
        EXPECT_EQ(out, c.markup) << c.page;
    }
}

TEST(HtmlConvert, FromAFile)
{
    ScratchDir dir;
    std::string page = dir.put("seite.html", "<html><body>Hallo &auml;</body></html>");
    std::string out;
    ASSERT_TRUE(vxhtml_convert(out, page.c_str(), 1));
    EXPECT_EQ(out, f16 + "Hallo \344");  // "Hallo ä"
    out = "old";
    EXPECT_FALSE(vxhtml_convert(out, (dir / "fehlt.html").c_str(), 1));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(vxhtml_convert(out, dir.path().c_str(), 1));
    EXPECT_FALSE(vxhtml_convert(out, nullptr, 1));
}

TEST(HtmlConvert, PicturesByBaseName)
{
    ScratchDir dir;
    FolderGuard guard;
    ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
    auto img = [](const char* src) { return body(std::string("<img src=\"") + src + "\">"); };

    EXPECT_EQ(img("bild.gif"), f16 + "### Image not displayed: bild.gif ###\n");
    dir.put(".pcx", "x");
    EXPECT_EQ(img(".gif"), f16 + "### Image not displayed: .gif ###\n");
    dir.put("bild.xpm", "x");
    EXPECT_EQ(img("bild.gif"), f16 + "<image=bild.xpm>");
    dir.put("bild.bmp", "x");
    EXPECT_EQ(img("bild.gif"), f16 + "<image=bild.bmp>");
    dir.put("bild.pcx", "x");
    EXPECT_EQ(img("bild.gif"), f16 + "<image=bild.pcx>");
    EXPECT_EQ(body("<img alt=\"a\" SRC=\"bild.png\" src=\"other.png\">"), f16 + "<image=bild.pcx>");

    // The extension is that of the file's own name, not of its folder.
    std::filesystem::create_directory(dir / "bilder.neu");
    dir.put("bilder.neu/pfeil.bmp", "x");
    EXPECT_EQ(img("bilder.neu/pfeil"), f16 + "<image=bilder.neu/pfeil.bmp>");
    EXPECT_EQ(img("bilder.neu/pfeil.jpeg"), f16 + "<image=bilder.neu/pfeil.bmp>");
    // A name with a comma stays one field; a missing one shows as text.
    dir.put("a,b.bmp", "x");
    EXPECT_EQ(img("a,b.png"), f16 + "<image=a\x1f" "b.bmp>");
    EXPECT_EQ(markup_shown(img("<x.gif")), "### Image not displayed: <x.gif ###\n");
}
