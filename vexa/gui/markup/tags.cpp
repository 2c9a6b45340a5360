// The tags of a page: the table of names and what each does.
#include "vexa/core/font/font.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/pagetext.h"
#include "vexa/gui/markup/splice.h"
#include "vexa/gui/view/view.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

using Tag = void (*)(vxGUIScript* p, const std::string& arg);

// The pen's moves by a number or a per cent of the target's width or height.
int scaled(const std::string& arg, int whole)
{
    // The leading number is read; a '%' right after it takes that share of whole in 64-bit
    // arithmetic: "25%" with whole 640 gives 160, and "25" gives 25.
    size_t end = 0;
    int64_t v = vxpage_atol(arg.c_str(), &end);
    if (end < arg.size() && arg[end] == '%')
        v = v * whole / 100;
    return vxpage_clamppen(v);
}

int hexarg(const std::string& arg)
{
    // Only the low 24 bits are kept, i.e. the last six hex digits.
    return int(vxpage_hex(arg.c_str(), nullptr) & 0xFFFFFF);
}

void center(vxGUIScript* p, const std::string&)
{
    // Text is collected until "/center". A second "center" drops what was collected so far.
    p->centering = true;
    p->centerBuffer.clear();
}

void endcenter(vxGUIScript* p, const std::string&)
{
    // A "/center" with no open block does nothing.
    if (!p->centering)
        return;
    p->centering = false;
    // The collected text shows as it stands ("%%" gives one '%').
    std::string text = vxmarkup_format(p->centerBuffer.c_str());
    int w = vxfont_textwidth(p->font, text.c_str());
    // The text is centred between the margins: width 800, margins 20 and 20, text 200 wide gives
    // cx = 20 + (760 - 200) / 2 = 300.
    int64_t cx = p->leftMargin + (int64_t(p->width) - p->leftMargin - p->rightMargin - w) / 2;
    vxtext_draw(p->targetPxmap, p->font, vxpage_clamppen(cx), p->y, p->textColor, false, false, -1, 0, -1,
                text.c_str());
    // The pen moves down one line only when the collected text holds a line feed.
    if (text.find('\n') != std::string::npos)
        p->y = vxpage_clamppen(int64_t(p->y) + vxfont_height(p->font) + p->lineOffset);
    p->centerBuffer.clear();
}

void bold(vxGUIScript* p, const std::string&) { p->font = p->boldFont; }
void endbold(vxGUIScript* p, const std::string&) { p->font = p->normalFont; }

void hline(vxGUIScript* p, const std::string&)
{
    // Two grey lines one pixel apart across the space between the margins, then the pen moves 12
    // pixels down and back to the left margin.
    p->x = p->leftMargin;
    vxg_line(p->leftMargin, p->y + 5, p->width - p->rightMargin, p->y + 5, 0xD0D0D0);
    vxg_line(p->leftMargin, p->y + 6, p->width - p->rightMargin, p->y + 6, 0xF0F0F0);
    p->y = vxpage_clamppen(int64_t(p->y) + 12);
}

void offset(vxGUIScript* p, const std::string& a)
{
    p->x = p->leftMargin;
    // The pen moves down by the argument (up if it is negative) and back to the left margin.
    p->y = vxpage_clamppen(p->y + vxpage_atol(a.c_str(), nullptr));
}

void textcolor(vxGUIScript* p, const std::string& a) { vxcfgstr_colorvalue(a.c_str(), &p->textColor); }

void fonttag(vxGUIScript* p, const std::string& a) { vxpage_setface(p, a.c_str()); }

// The point is stored under the unmarked name; restore and xrestore read it back through getValue.
void save(vxGUIScript* p, const std::string& a) { p->newPoint(vxpage_unmarked(a), "ypoint", p->y); }
void xsave(vxGUIScript* p, const std::string& a) { p->newPoint(vxpage_unmarked(a), "xpoint", p->x); }

void restore(vxGUIScript* p, const std::string& a)
{
    // A value of 0 leaves the pen where it is, so a point saved at 0 has no effect when restored.
    int v = p->getValue(vxpage_unmarked(a).c_str());
    if (v != 0)
        p->y = v;
}

void xrestore(vxGUIScript* p, const std::string& a)
{
    int v = p->getValue(vxpage_unmarked(a).c_str());
    if (v != 0)
        p->x = v;
}

void xtag(vxGUIScript* p, const std::string& a) { p->x = scaled(a, p->width); }
void ytag(vxGUIScript* p, const std::string& a) { p->y = scaled(a, p->height); }
void yinc(vxGUIScript* p, const std::string& a) { p->y = vxpage_clamppen(p->y + vxpage_atol(a.c_str(), nullptr)); }
void ydec(vxGUIScript* p, const std::string& a) { p->y = vxpage_clamppen(p->y - vxpage_atol(a.c_str(), nullptr)); }
void xinc(vxGUIScript* p, const std::string& a) { p->x = vxpage_clamppen(p->x + vxpage_atol(a.c_str(), nullptr)); }

void leftborder(vxGUIScript* p, const std::string& a)
{
    // The margin can be a per cent of the page width, and the pen moves to the new margin.
    p->leftMargin = scaled(a, p->width);
    p->x = p->leftMargin;
}

void backgroundcolor(vxGUIScript* p, const std::string& a)
{
    vxcfgstr_colorvalue(a.c_str(), &p->bgColor);
    // The new colour fills the whole width from firstY down to the bottom of the page.
    vxg_fillrect(0, p->firstY, p->width, p->height - p->firstY, p->bgColor);
}

void standardview(vxGUIScript* p, const std::string& a)
{
    int i = p->findElement(vxpage_unmarked(a).c_str());
    // Only an existing element of type "view" with a widget is selected; anything else is ignored.
    if (i < 0 || p->elements[size_t(i)].typeName != "view" || !p->elements[size_t(i)].widget)
        return;
    static_cast<vxView*>(p->elements[size_t(i)].widget)->select();
    p->movedTarget = true;
    p->takeTarget();
}

void fillrect(vxGUIScript* p, const std::string& a)
{
    const char* s = a.c_str();
    size_t used = 0;
    // The argument is "width,height,colour", where height and colour are optional and the colour
    // is hex.
    int64_t w = vxpage_atol(s, &used);
    s += used;
    int64_t h = 0;
    uint32_t colour = 0;
    if (*s == ',') {
        h = vxpage_atol(++s, &used);
        s += used;
        if (*s == ',')
            colour = vxpage_hex(s + 1, nullptr) & 0xFFFFFF;
    }
    // A zero size fills to the margin: at x 50 on a page 800 wide with right margin 20, w is 730.
    if (w == 0)
        w = int64_t(p->width) - p->rightMargin - p->x;
    if (h == 0)
        h = int64_t(p->height) - p->bottomMargin - p->y;
    // A size that is still not positive draws nothing.
    if (w > 0 && h > 0)
        vxg_fillrect(p->x, p->y, vxpage_clamppen(w), vxpage_clamppen(h), int(colour));
}

void linkcolor(vxGUIScript* p, const std::string& a) { p->linkColor = hexarg(a); }
void linkbackground(vxGUIScript* p, const std::string& a) { p->linkBackground = hexarg(a); }
void linkhighlight(vxGUIScript* p, const std::string& a) { p->linkHighlight = hexarg(a); }
void linkactive(vxGUIScript* p, const std::string& a) { p->linkActive = hexarg(a); }
void rightborder(vxGUIScript* p, const std::string& a) { p->rightMargin = vxpage_clamppen(vxpage_atol(a.c_str(), nullptr)); }
void rightborderpos(vxGUIScript* p, const std::string& a)
{
    // The position is given from the left edge: on a page 800 wide, "700" gives a right margin of
    // 100.
    p->rightMargin = vxpage_clamppen(int64_t(p->width) - vxpage_atol(a.c_str(), nullptr));
}
void lineoffset(vxGUIScript* p, const std::string& a) { p->lineOffset = vxpage_clampnumber(vxpage_atol(a.c_str(), nullptr)); }

// One character at the pen, sharing the line's bottom edge. Inside a centred block it
// joins the centred text, inside a table definition the table's words.
void putglyph(vxGUIScript* p, int font, int colour, unsigned char c)
{
    // The '%' is doubled because endcenter runs vxmarkup_format, which turns "%%" back into one
    // '%'.
    if (p->centering) {
        p->centerBuffer += char(c);
        if (c == '%')
            p->centerBuffer += '%';
        return;
    }
    // Inside a table definition it joins the cell's text; a comma or '%' stays one.
    if (p->tableCapture) {
        // The comma is doubled so the table reader's field cut sees one literal comma; the '%' is
        // doubled for buildcell's format step.
        p->tableBuffer += char(c);
        if (c == ',' || c == '%')
            p->tableBuffer += char(c);
        return;
    }
    // firstY records the height of the first glyph drawn on the page.
    if (p->firstY == -1)
        p->firstY = p->y;
    int h = vxfont_height(font);
    // On the line whose height is lineHeight, a smaller font is moved down to share the line's
    // bottom edge: lineHeight 20 and a font 14 high gives a shift of 6.
    int shift = p->y == p->lineY && h < p->lineHeight ? p->lineHeight - h : 0;
    vxtext_drawchar(p->targetPxmap, font, p->x, p->y + shift, colour, false, p->underline, -1, c);
    p->x = vxpage_clamppen(int64_t(p->x) + vxfont_charwidth(p->font, c));
}

void chartag(vxGUIScript* p, const std::string& a)
{
    // Only the first character of the argument is drawn.
    if (!a.empty())
        putglyph(p, p->font, p->textColor, (unsigned char)a[0]);
}

void achar(vxGUIScript* p, const std::string& a)
{
    static const int colours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    size_t i = 0;
    int f = p->normalFont;
    // The argument is an optional 'B' for the bold font, then one hex digit picking a colour from
    // the table, then the character: "B9x" draws 'x' bold in colour 0x0000FF.
    if (i < a.size() && a[i] == 'B') {
        f = p->boldFont;
        i++;
    }
    // Both the digit and the character must be present, otherwise nothing happens.
    if (i + 1 >= a.size())
        return;
    char d = char(toupper((unsigned char)a[i]));
    int k = d >= '0' && d <= '9' ? d - '0' : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
    if (k < 0)
        return;
    // The chosen colour stays as the text colour after this tag.
    p->textColor = colours[k];
    putglyph(p, f, p->textColor, (unsigned char)a[i + 1]);
}

// The break goes through putWord as a line feed.
void br(vxGUIScript* p, const std::string&) { p->putWord("\n", 1); }
void setxleftborder(vxGUIScript* p, const std::string&) { p->x = p->leftMargin; }

// "big" and "small": the first name of the list that the face's name holds.
void stepface(vxGUIScript* p, int direction)
{
    static const char* const faces[] = {"arial12", "arial14", "arial16", "arial18", "arial20", "arial22",
                                        "arial24", "arial26", nullptr, "crnew12", "crnew14", "crnew16",
                                        "crnew18", "crnew20", "crnew22", "crnew24", "crnew26", nullptr};
    // The match ignores case, so "Arial16" matches "arial16".
    std::string name = p->fontName;
    for (char& c : name)
        c = char(tolower((unsigned char)c));
    // Each group is a ladder; big searches its lower seven rungs, small its upper seven.
    for (int g = 0; g < 2; g++) {
        // Each group has eight names and a null, so g * 9 starts the second group.
        const char* const* rung = faces + g * 9;
        for (int i = 0; i < 7; i++) {
            // "big" looks up rungs 0 to 6 and takes the next one up; "small" looks up rungs 1 to 7
            // and takes the one below. "arial16" goes to "Arial18" or "Arial14"; the largest face
            // has no bigger step and the smallest no smaller one.
            int from = direction > 0 ? i : i + 1;
            int to = direction > 0 ? i + 1 : i;
            // The search is by substring, and the first rung found in the name wins.
            if (name.find(rung[from]) != std::string::npos) {
                std::string face = rung[to];
                // Faces of the first group get a capital 'A'; the second group keeps its
                // lower-case 'c'.
                face[0] = g == 0 ? 'A' : 'c';
                vxpage_setface(p, face.c_str());
                return;
            }
        }
    }
}

void big(vxGUIScript* p, const std::string&) { stepface(p, 1); }
void small(vxGUIScript* p, const std::string&) { stepface(p, -1); }

void halfsize(vxGUIScript* p, const std::string&) { p->halfSize = true; }
void endhalfsize(vxGUIScript* p, const std::string&)
{
    // Ending the mode also switches half size off in the text drawing, passing the page's
    // background colour.
    p->halfSize = false;
    vxtext_sethalfsize(false, p->bgColor);
}
void pushfont(vxGUIScript* p, const std::string&)
{
    // There is a single slot: a second pushfont before popfont overwrites the first.
    p->pushedFont = p->font;
    p->pushedBoldFont = p->boldFont;
}
void popfont(vxGUIScript* p, const std::string&)
{
    p->font = p->pushedFont;
    p->boldFont = p->pushedBoldFont;
}
// Only the bold font changes; "b" switches to it later.
void boldfont(vxGUIScript* p, const std::string& a) { p->boldFont = vxpage_font(p, a.c_str()); }
void nothing(vxGUIScript*, const std::string&) {}
void underline(vxGUIScript* p, const std::string&) { p->underline = true; }
void endunderline(vxGUIScript* p, const std::string&) { p->underline = false; }

void elementtag(vxGUIScript*, const std::string&) {}   // marks the element tags in the table

// doTag matches name in full but ignoring case.
struct TagRow {
    const char* name;
    Tag run;
};

// In the order of the language's tag table. Element tags create the class of their name.
const TagRow tags[] = {
    {"none", nothing},          {"center", center},
    {"/center", endcenter},     {"b", bold},
    {"/b", endbold},            {"link", vxpage_link},
    {"hline", hline},           {"button", elementtag},
    {"offset", offset},         {"lineinput", elementtag},
    {"updowncontrol", elementtag}, {"image", vxpage_image},
    {"table", vxpage_table},    {"/table", vxpage_endtable},
    {"textcolor", textcolor},   {"font", fonttag},
    {"terminal", elementtag},      {"save", save},
    {"image_xpm", vxpage_imagexpm}, {"x", xtag},
    {"yinc", yinc},             {"restore", restore},
    {"ydec", ydec},             {"backgroundcolor", backgroundcolor},
    {"switchbutton", elementtag},  {"view", elementtag},
    {"standardview", standardview}, {"leftborder", leftborder},
    {"listbox", elementtag},       {"y", ytag},
    {"fillrect", fillrect},     {"linkcolor", linkcolor},
    {"linkbackground", linkbackground}, {"linkhighlight", linkhighlight},
    {"linkactive", linkactive}, {"rightborder", rightborder},
    {"tabbar", elementtag},        {"memimage", vxpage_memimage},
    {"rightborderpos", rightborderpos}, {"slide", elementtag},
    {"checkbox", elementtag},      {"combobox", elementtag},
    {"lineoffset", lineoffset}, {"char", chartag},
    {"achar", achar},           {"xoffset", xinc},
    {"bullet", vxpage_bullet},  {"xsave", xsave},
    {"xrestore", xrestore},     {"progressbar", elementtag},
    {"xinc", xinc},             {"editor", elementtag},
    {"br", br},                 {"setxleftborder", setxleftborder},
    {"big", big},               {"small", small},
    {"rtfeditor", elementtag},     {"antialias_doublesize", halfsize},
    {"/antialias_doublesize", endhalfsize}, {"pushfont", pushfont},
    {"popfont", popfont},       {"boldfont", boldfont},
    {"selectable_on", nothing}, {"selectable_off", nothing},
    {"u", underline},           {"/u", endunderline},
};

}  // namespace

void vxGUIScript::doTag(const char* tag, size_t n)
{
    // The name runs to the first blank or '='; the argument follows the first '='.
    size_t nameEnd = 0;
    // "b x=1" gives the name "b" and the argument "1".
    while (nameEnd < n && tag[nameEnd] != ' ' && tag[nameEnd] != '=')
        nameEnd++;
    // The argument starts after the first '=' anywhere in the tag, even one that comes after a
    // blank.
    const char* eq = static_cast<const char*>(memchr(tag, '=', n));
    std::string arg = eq ? std::string(eq + 1, size_t(tag + n - eq - 1)) : std::string();
    for (const TagRow& r : tags) {
        // The whole name must match, ignoring case: "B" finds "b", while "bo" finds nothing. A
        // name not in the table does nothing.
        if (strlen(r.name) != nameEnd || strncasecmp(r.name, tag, nameEnd) != 0)
            continue;
        // Element tags are recognised by the address of elementtag; an element is made only when
        // vxpage_class knows the name.
        if (r.run == elementtag) {
            if (const vxPageClass* c = vxpage_class(r.name))
                vxpage_element(this, c, arg);
        } else {
            r.run(this, arg);
        }
        // The first matching row wins, so the table's order decides between duplicates.
        return;
    }
}
