// Element tags, link buttons, the numbers and fields of tag arguments, and page fonts.
#include "vexa/core/font/font.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/pagetext.h"
#include "vexa/gui/widgets/button.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

// Decimal values in tag arguments saturate at one thousand million, on either sign.
constexpr int64_t numberlimit = 1000000000;
// Pen positions clamp to plus or minus 67108864 (2^26).
constexpr int64_t penlimit = int64_t(1) << 26;

// An option word from the first one on begins with "x=" (compared with case).
bool givesx(const std::string& options, int first)
{
    // Counts comma-separated words from 0; first is 1 for labelled classes, so the label is
    // skipped. "Save,x=10" with first 1 gives true, while "x=1" as the only word with first 1
    // gives false.
    int word = 0;
    for (size_t at = 0; at <= options.size(); word++) {
        size_t comma = options.find(',', at);
        if (word >= first && options.compare(at, 2, "x=") == 0)
            return true;
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    return false;
}

}  // namespace

int64_t vxpage_atol(const char* text, size_t* end)
{
    const char* s = text;
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
        s++;
    bool negative = *s == '-';
    if (*s == '-' || *s == '+')
        s++;
    const char* digits = s;
    int64_t v = 0;
    // Digits beyond the limit are read but ignored: "12345678901" builds 1234567890, stops
    // growing, and is then clamped to 1000000000.
    for (; *s >= '0' && *s <= '9'; s++)
        if (v < numberlimit)
            v = v * 10 + (*s - '0');
    if (v > numberlimit)
        v = numberlimit;
    // end is 0 when no digit was read; otherwise it is the length consumed, blanks and sign
    // included. "  -7x" gives -7 with end 4.
    if (end)
        *end = s == digits ? 0 : size_t(s - text);
    return negative ? -v : v;
}

uint32_t vxpage_hex(const char* text, size_t* end)
{
    const char* s = text;
    while (*s == ' ')
        s++;
    // The 0x prefix is taken only before a hex digit, so "0x" alone reads 0, with end just after
    // its "0".
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && isxdigit((unsigned char)s[2]))
        s += 2;
    uint64_t v = 0;
    for (; isxdigit((unsigned char)*s); s++) {
        int d = isdigit((unsigned char)*s) ? *s - '0' : tolower((unsigned char)*s) - 'a' + 10;
        v = v * 16 + uint64_t(d);
        if (v > 0xFFFFFFFFull)
            v = 0xFFFFFFFFull;
    }
    // When no digit follows, end counts only the leading blanks, where vxpage_atol would give 0.
    if (end)
        *end = size_t(s - text);
    return uint32_t(v);
}

int vxpage_clamppen(int64_t v) { return int(v < -penlimit ? -penlimit : v > penlimit ? penlimit : v); }
int vxpage_clampnumber(int64_t v) { return int(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

std::string vxpage_field(const std::string& arg, size_t* pos)
{
    std::string field;
    size_t i = *pos;
    // A comma ends the field unless it is doubled, in which case ",," gives one comma; a line feed
    // also ends the field. "a,,b,c" read from 0 gives "a,b" and leaves pos at "c".
    while (i < arg.size()) {
        char c = arg[i];
        if (c == ',') {
            if (i + 1 < arg.size() && arg[i + 1] == ',') {
                field += ',';
                i += 2;
                continue;
            }
            i++;
            break;
        }
        if (c == '\n') {
            i++;
            break;
        }
        field += c;
        i++;
    }
    *pos = i;
    return field;
}

std::string vxpage_unmarked(const std::string& field)
{
    std::string s = field;
    vxcfgstr_unmark(s.data());
    // Built from c_str(), the copy ends at the first zero byte, so anything unmark leaves after
    // its terminator is dropped.
    return s.c_str();
}

void vxpage_setface(vxGUIScript* p, const char* description)
{
    // Taken before the fonts change, so a page that is in bold stays bold after the face is
    // swapped.
    bool wasBold = p->font == p->boldFont;
    p->normalFont = vxpage_font(p, description);
    std::string boldName = description;
    // The bold name is the description plus 'b', or the description itself when it contains
    // "var13".
    if (!strstr(description, "var13"))
        boldName += 'b';
    p->boldFont = vxpage_font(p, boldName.c_str());
    p->font = wasBold ? p->boldFont : p->normalFont;
    p->fontName = boldName;
}

void vxpage_element(vxGUIScript* p, const vxPageClass* cls, const std::string& arg)
{
    // firstY records the pen's y at the page's first element or link.
    if (p->firstY == -1)
        p->firstY = p->y;
    size_t pos = 0;
    std::string name = vxpage_unmarked(vxpage_field(arg, &pos));
    std::string options = arg.substr(pos);

    vxGUIScriptElement& e = p->elements[size_t(p->newEntry(cls, name))];
    void* object = e.widget;   // the entry may move when a view's children grow the table

    if (cls->pageFont)
        vxgui_setdefaultfont(p->font);
    // For example, with the pen's y at 100, a button (dy -2) with ",yoffs=3" is placed at y 101.
    // yoffs counts only for classes that allow it.
    int64_t ey = int64_t(p->y) + cls->dy;
    if (cls->yoffs) {
        size_t at = options.find(",yoffs=");
        if (at != std::string::npos)
            ey += vxpage_atol(options.c_str() + at + 7, nullptr);
    }
    // The options are data: the page's position words come after them, so its y places
    // the element; options that give an x keep it. A label is no option: whatever it
    // holds, it never places the element.
    std::string text = options;
    if (!givesx(options, cls->labelled ? 1 : 0))
        text += ",x=" + std::to_string(p->x);
    text += ",y=" + std::to_string(vxpage_clamppen(ey));
    text += cls->extra;
    cls->open(object, text.c_str());
    if (cls->afterOpen)
        cls->afterOpen(object, p);

    vxElementHeader* h = cls->header(object);
    // An element that did not open leaves the pen where it was.
    if (!h->isOpen)
        return;
    // Inline elements move the pen to their right edge on the same line. Block elements start a
    // new line at the left margin below their bottom edge, 5 further down for vxplace_blockgap.
    if (cls->place == vxplace_inline) {
        p->x = vxpage_clamppen(vxelem_rightedge(h));
    } else {
        p->x = p->leftMargin;
        p->y = vxpage_clamppen(int64_t(vxelem_bottomedge(h)) + (cls->place == vxplace_blockgap ? 5 : 0));
    }
}

void vxpage_link(vxGUIScript* p, const std::string& arg)
{
    if (p->firstY == -1)
        p->firstY = p->y;
    size_t pos = 0;
    std::string name = vxpage_unmarked(vxpage_field(arg, &pos));
    std::string caption = vxpage_field(arg, &pos);
    std::string options = arg.substr(pos);
    std::string shown = vxpage_unmarked(caption);

    int right = p->width - p->rightMargin;
    int cw = vxfont_textwidth(p->font, shown.c_str());
    // The link wraps when its caption would pass right. With width 600 and rightMargin 20, right
    // is 580, so at x 550 a caption 50 wide moves to the left margin one font height down.
    if (int64_t(p->x) + cw > right) {
        p->x = p->leftMargin;
        p->y = vxpage_clamppen(int64_t(p->y) + vxfont_height(p->font));
    }
    int i = p->newEntry(vxpage_class("link"), name);
    vxGUIScriptElement& e = p->elements[size_t(i)];
    auto* b = static_cast<vxButton*>(e.widget);
    // The target in full, as written: the "url" option, else the caption.
    e.target = shown;
    char** words = nullptr;
    vxcfgstr_split_alloc(options.c_str(), &words);
    for (int k = 0; words && words[k]; k++)
        if (strncasecmp(words[k], "url=", 4) == 0 && words[k][4]) {
            e.target = words[k] + 4;
            break;
        }
    vxcfgstr_free(&words);

    char place[200];
    // The colours are written as six hex digits, from the page's link colours.
    snprintf(place, sizeof place,
             ",x=%d,y=%d,hlink,fontid=%d,textcolor=%06x,transparentcolor=%06x,highlightcolor=%06x,activecolor=%06x,",
             p->x, p->y, p->font, unsigned(p->linkColor), unsigned(p->linkBackground), unsigned(p->linkHighlight),
             unsigned(p->linkActive));
    // The caption is one word of the button's options whatever it holds.
    std::string text = vxcfgstr_quote(caption.c_str()) + place + options;
    b->openText(text.c_str());
    // The pen advances by the caption width but stays left of right, so the next link tests its
    // own width from there.
    p->x = vxpage_clamppen(int64_t(p->x) + cw);
    if (p->x >= right)
        p->x = right - 1;
}
