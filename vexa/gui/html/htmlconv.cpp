// HTML help pages into mark-up page text: the tag table, links, pictures and the
// conversion loop.
#include "vexa/gui/html/htmlconv.h"

#include "vexa/core/files/files.h"
#include "vexa/core/options/cfgstr_text.h"
#include "vexa/gui/html/htmlread.h"
#include "vexa/gui/markup/splice.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool has(const std::string& s, const char* part)
{
    return s.find(part) != std::string::npos;
}

void catf(std::string& out, const char* format, int value)
{
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, format, value);
    if (n > 0)
        out.append(buf, (size_t)n < sizeof buf ? (size_t)n : sizeof buf - 1);
}

// Output that ends the line (or the block): a line feed of the source after it is
// dropped.
void putbreak(vxHtmlState& st, const char* text)
{
    vxhtml_out(st) += text;
    st.spaceok = false;
    st.atline = true;
}

// A centred block stands on lines of its own: the page centres the text collected
// between the tags and moves down only when it holds a line break.
void centre(vxHtmlState& st, const char* tag)
{
    std::string& out = vxhtml_out(st);
    if (!st.atline) {
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        out += '\n';
    }
    putbreak(st, tag);
}

// The size a page is asked for: nested headings and "big" or "small" steps count on,
// but the font stays between the smallest and the largest size of the built-in faces.
void fonttag(vxHtmlState& st)
{
    int size = st.fontsize < vxhtml_minfont ? vxhtml_minfont : st.fontsize > vxhtml_maxfont ? vxhtml_maxfont : st.fontsize;
    catf(vxhtml_out(st), st.pre ? "<font=crnew%d>" : "<font=arial%d>", size);
}

void resize(vxHtmlState& st, int by)
{
    // The count keeps far from the int range however many tags a page opens.
    if (st.fontsize + by > -1000000 && st.fontsize + by < 1000000)
        st.fontsize += by;
    fonttag(st);
}

// The value of an attribute (name ends with '='): after the blanks that follow the '='
// (a line break in the tag reads as one), quoted with '"' or '\'' up to the closing
// quote, else up to the next blank; at most max characters.
std::string attribute(const std::string& tag, const char* name, size_t max)
{
    size_t at = tag.find(name);
    if (at == std::string::npos)
        return "";
    at += std::strlen(name);
    while (at < tag.size() && tag[at] == ' ')
        at++;
    char quote = ' ';
    if (at < tag.size() && (tag[at] == '"' || tag[at] == '\''))
        quote = tag[at++];
    size_t stop = tag.find(quote, at);
    if (stop == std::string::npos)
        stop = tag.size();
    return tag.substr(at, stop - at < max ? stop - at : max);
}

// A decimal number for a colour channel (blanks before it skipped), clamped to 0-255;
// false when there is none.
bool channel(const char*& p, int* value)
{
    while (*p == ' ')
        p++;
    const char* start = p;
    if (*p == '-' || *p == '+')
        p++;
    if (*p < '0' || *p > '9')
        return false;
    int v = vxcfgtext::parse_int(start);
    while (*p >= '0' && *p <= '9')
        p++;
    *value = v < 0 ? 0 : v > 255 ? 255 : v;
    return true;
}

void span(vxHtmlState& st, const std::string& tag)
{
    if (has(tag, "bold;"))
        vxhtml_out(st) += "<b>";
    size_t at = tag.find("color: rgb(");
    if (at == std::string::npos)
        return;
    const char* p = tag.c_str() + at + 11;
    int rgb[3];
    for (int i = 0; i < 3; i++) {
        if (!channel(p, &rgb[i]))
            return;
        while (*p == ' ')
            p++;
        if (i < 2 && *p++ != ',')
            return;
    }
    catf(vxhtml_out(st), "<textcolor=%06x>", (rgb[0] << 16) | (rgb[1] << 8) | rgb[2]);
}

// <font color="#rrggbb">: the hex digits after the '#'.
void fontcolour(vxHtmlState& st, const std::string& tag)
{
    size_t at = 13, n = 0;
    while (n < 6 && at + n < tag.size() && std::strchr("0123456789abcdefABCDEF", tag[at + n]))
        n++;
    if (n > 0)
        vxhtml_out(st) += "<textcolor=" + tag.substr(at, n) + ">";
}

void image(vxHtmlState& st, const std::string& tag)
{
    std::string src = attribute(tag, has(tag, "SRC=") ? "SRC=" : "src=", vxhtml_tagmax);
    // The extension is the part after the last '.' of the file's own name.
    size_t slash = src.rfind('/');
    size_t dot = src.rfind('.');
    std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? src.substr(0, dot)
                           : src;
    for (const char* ext : {".pcx", ".bmp", ".xpm"}) {
        if (base.empty() || base.back() == '/')
            break;   // no name: a dot-file of the folder is no picture of the page
        std::string name = base + ext;
        if (vxfile_exists(name.c_str())) {
            putbreak(st, ("<image=" + vxmarkup_field(name.c_str()) + ">").c_str());
            return;
        }
    }
    std::string& out = vxhtml_out(st);
    out += "### Image not displayed: ";
    vxmarkup_appendliteral(out, src.data(), src.size());
    putbreak(st, " ###\n");
}

// The value of a comment tag: after the tag's first '=' up to the next blank.
void commenttag(vxHtmlState& st, const std::string& tag, const char* name)
{
    size_t at = tag.find('=') + 1;
    size_t stop = tag.find(' ', at);
    std::string& out = vxhtml_out(st);
    out += '<';
    out += name;
    out += '=';
    out += tag.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    out += '>';
}

// Writes the open link: its caption is plain text in a field, its target follows
// ",url=". Blanks at the caption's ends stay outside the link.
void closelink(vxHtmlState& st)
{
    if (!st.inlink)
        return;
    st.inlink = false;
    std::string& cap = st.caption;
    size_t first = cap.find_first_not_of(' ');
    size_t last = cap.find_last_not_of(' ');
    std::string lead = first == std::string::npos ? cap : cap.substr(0, first);
    std::string trail = first == std::string::npos ? "" : cap.substr(last + 1);
    std::string text = first == std::string::npos ? "" : cap.substr(first, last + 1 - first);
    // An empty caption would leave nothing to click and a doubled comma in the tag.
    if (text.empty())
        text = st.target.empty() ? " " : st.target;
    std::string& out = *st.page;
    out += lead;
    catf(out, "<link=htmllink_%03d,", st.thislink);
    out += vxmarkup_field(text.c_str());
    if (!st.target.empty())
        out += ",url=" + vxmarkup_field(st.target.c_str());
    out += '>';
    out += trail;
    st.spaceok = trail.empty();
    st.caption.clear();
    st.target.clear();
    st.dropped.clear();
    if (st.fontsize != st.linkfontsize || st.pre != st.linkpre)
        fonttag(st);
}

void openlink(vxHtmlState& st, const std::string& tag)
{
    closelink(st);
    st.thislink = st.linkno++;
    st.target = attribute(tag, "href=", vxhtml_targetmax);
    st.inlink = true;
    st.linkfontsize = st.fontsize;
    st.linkpre = st.pre;
}

// Translates one tag; false at "/body".
bool translate(vxHtmlState& st, const std::string& tag)
{
    std::string_view t = tag;   // compares lengths first
    std::string& out = vxhtml_out(st);
    if (t == "/body")
        return false;
    if (t == "br" || t.starts_with("br "))
        putbreak(st, "\n");
    else if (t == "b")
        out += "<b>";
    else if (t == "/b")
        out += "</b>";
    else if (t == "u")
        out += "<u>";
    else if (t == "/u")
        out += "</u>";
    else if (t == "i")
        out += "<i>";
    else if (t == "/i")
        out += "</i>";
    else if (t.starts_with("span "))
        span(st, tag);
    else if (t == "/span")
        catf(out, "</b><textcolor=%06x>", st.textcolor);
    else if (t == "big" || t == "/small")
        resize(st, 2);
    else if (t == "small" || t == "/big")
        resize(st, -2);
    else if (t.starts_with("hr"))
        putbreak(st, "<hline>");
    else if (t == "pre" || t == "/pre") {
        st.pre = t == "pre";
        fonttag(st);
        st.keeplines = st.pre;
    } else if (t.starts_with("img "))
        image(st, tag);
    else if (t == "center")
        centre(st, "<center>");
    else if (t == "/center")
        centre(st, "</center>");
    else if (t == "li") {
        if (st.numbered)
            catf(out, "%d. ", st.itemno++);
        else
            out += "<bullet=1>    ";
        st.spaceok = false;
        st.atline = false;
    } else if (t == "/li" || t == "/ul" || t == "/ol")
        putbreak(st, "\n");
    else if (t == "h1" || t == "h2") {
        resize(st, t == "h1" ? 4 : 2);
        out += "<b>";
    } else if (t == "/h1" || t == "/h2") {
        resize(st, t == "/h1" ? -4 : -2);
        putbreak(st, "</b>\n\n");
    } else if (t == "/h3" || t == "/h4" || t == "/h5")
        putbreak(st, "\n\n");
    else if (t.starts_with("font color=\"#"))
        fontcolour(st, tag);
    else if (t == "/font")
        catf(out, "<textcolor=%06x></b>", st.textcolor);
    else if (t == "ul" || t == "ol") {
        putbreak(st, "\n");
        st.numbered = t == "ol";
        st.itemno = 1;
    } else if (t.starts_with("a ") && has(tag, "href="))
        openlink(st, tag);
    else if (t.starts_with("a ") && has(tag, "name=")) {
        closelink(st);
        catf(*st.page, "<save=htmlypos_%03d>", st.anchorno++);
    } else if (t == "/a")
        closelink(st);
    else if (t.starts_with("!-- ysize="))
        catf(out, "<ysize=%d>", vxcfgtext::parse_int(tag.c_str() + tag.find('=') + 1));
    else if (has(tag, "!-- ")) {
        static const char* const comments[][2] = {
            {"!-- xsave=", "xsave"}, {"!-- save=", "save"}, {"!-- xrestore=", "xrestore"},
            {"!-- restore=", "restore"}, {"!-- xinc=", "xinc"}, {"!-- yinc=", "yinc"},
        };
        for (const auto& c : comments)
            if (has(tag, c[0])) {
                commenttag(st, tag, c[1]);
                break;
            }
    }
    return true;
}

} // namespace

bool vxhtml_convertdata(std::string& out, const char* data, size_t size, int first)
{
    out.clear();
    if (!data)
        return false;
    vxHtmlState st;
    st.p = data;
    st.end = data + size;
    st.page = &out;
    st.linkno = st.anchorno = first;
    std::string tag;
    if (!vxhtml_skipto(st, "body", tag))
        return false;
    size_t at = tag.find("text=\"#");
    if (at != std::string::npos) {
        unsigned colour = 0;
        if (std::sscanf(tag.c_str() + at + 7, "%6x", &colour) == 1)
            st.textcolor = (int)colour;
    }
    fonttag(st);
    for (;;) {
        vxhtml_readtext(st);
        if (st.p >= st.end)
            break;
        st.p++;   // the '<'
        vxhtml_readtag(st, tag);
        if (!translate(st, tag))
            break;
    }
    closelink(st);
    return true;
}

bool vxhtml_convert(std::string& out, const char* name, int first)
{
    std::string data;
    if (!name || !vxfile_readall(name, data)) {
        out.clear();
        return false;
    }
    return vxhtml_convertdata(out, data.data(), data.size(), first);
}
