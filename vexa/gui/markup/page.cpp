// A mark-up page: its defaults, the build (token reader and word layout) and the destroy.
#include "vexa/gui/markup/page.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/markup/classes.h"
#include "vexa/gui/markup/pagetext.h"
#include "vexa/gui/scheme/color.h"

#include <cstdarg>
#include <cstring>

namespace {

// The element table starts with 100 entries and grows by 100.
constexpr int tablestep = 100;
constexpr int minfree = 10;

// A word ends after (and with) the first of these.
bool endsword(char c)
{
    switch (c) {
    case '\n': case '\r': case ' ': case '!': case ',': case '-': case '.': case ':': case ';': case '?':
        return true;
    default:
        return false;
    }
}

}  // namespace

vxGUIScript::vxGUIScript() { reset(); }

vxGUIScript::~vxGUIScript()
{
    destroying = true;
    destroyPage();
}

void vxGUIScript::reset()
{
    x = 10;
    y = 10;
    leftMargin = 10;
    rightMargin = 20;
    bottomMargin = 10;
    normalFont = vxmarkup_font("Arial16");
    boldFont = vxmarkup_font("Arial16b");
    font = normalFont;
    pushedFont = normalFont;
    pushedBoldFont = boldFont;
    fontName = "Arial16";
    textColor = 0x000000;
    bgColor = 0xFFFFFF;
    centering = false;
    centerBuffer.clear();
    tableBuffer.clear();
    tableCapture = false;
    tableIndex = -1;
    firstY = -1;
    lineOffset = 0;
    linkColor = 0x000080;
    linkBackground = 0xFFFFFF;
    linkHighlight = 0x0000FF;
    linkActive = 0x800080;
    underline = false;
    halfSize = false;
    destroying = false;
    built = false;
    movedTarget = false;
    clearEntries();
}

void vxGUIScript::clearEntries()
{
    elements.clear();
    elements.resize(tablestep);
    usedEntries = 0;
    names.clear();
}

void vxGUIScript::takeTarget()
{
    targetPxmap = vxg_pxmap();
    width = vxg_width();
    height = vxg_height();
}

int vxGUIScript::takeEntry(const std::string& name)
{
    ensureFree();
    int i = int(usedEntries++);
    vxGUIScriptElement& e = elements[size_t(i)];
    e.inUse = true;
    e.name = name;
    names[name].all.push_back(i);
    return i;
}

int vxGUIScript::newEntry(const vxPageClass* cls, const std::string& name)
{
    int i = takeEntry(name);
    vxGUIScriptElement& e = elements[size_t(i)];
    e.widget = cls->make();
    e.cls = cls;
    e.typeName = cls->type;
    NameEntries& n = names[name];
    if (n.firstValue < 0 && cls->getValue)
        n.firstValue = i;
    return i;
}

void vxGUIScript::newPoint(const std::string& name, const char* type, int value)
{
    int i = takeEntry(name);
    vxGUIScriptElement& e = elements[size_t(i)];
    e.widget = nullptr;
    e.cls = nullptr;
    e.savedValue = value;
    e.typeName = type;
    NameEntries& n = names[name];
    if (n.firstValue < 0)
        n.firstValue = i;
}

void vxGUIScript::ensureFree()
{
    // The used entries are the front of the table.
    if (elements.size() - usedEntries < size_t(minfree))
        elements.resize(elements.size() + tablestep);
}

const std::vector<int>* vxGUIScript::entriesOf(const char* name) const
{
    if (!name)
        return nullptr;
    auto it = names.find(name);
    return it == names.end() ? nullptr : &it->second.all;
}

int vxGUIScript::showf(const char* fmt, ...)
{
    if (!fmt || !*fmt) {
        // An empty format still ends the previous page, as a build does.
        vxgui_freeze();
        if (built)
            destroyPage();
        reset();
        vxgui_unfreeze();
        return 0;
    }
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    return show(text.c_str());
}

int vxGUIScript::show(const char* text)
{
    lineY = 0;
    lineHeight = 0;
    vxgui_freeze();
    if (built)
        destroyPage();
    reset();
    homeTarget = vxgraphic_save();
    homeParent = vxcurwin_save();
    takeTarget();
    firstY = -1;
    vxcolor_save();

    const char* t = text ? text : "";
    size_t n = strlen(t);
    size_t i = 0;
    while (i < n) {
        if (t[i] == '<') {
            // A tag ends at the first '>' that no other '>' follows; unclosed, at the end.
            size_t s = i + 1, j = s;
            while (j < n && !(t[j] == '>' && (j + 1 >= n || t[j + 1] != '>')))
                j++;
            ensureFree();
            doTag(t + s, j - s);
            i = j < n ? j + 1 : n;
        } else {
            size_t j = i;
            while (j < n && t[j] != '<')
                if (endsword(t[j++]))
                    break;
            putWord(t + i, j - i);
            i = j;
        }
    }
    putWord("", 0);

    lastY = y;
    built = true;
    if (font != 0)
        vxg_setfont(font);
    vxtext_sethalfsize(false, bgColor);
    vxgui_setdefaultfont(-2);
    vxgui_unfreeze();
    return y;
}

void vxGUIScript::destroyPage()
{
    if (!built)
        return;
    // Last made first: elements that went into a view of the page go before the view.
    for (size_t i = elements.size(); i-- > 0;) {
        vxGUIScriptElement& e = elements[i];
        if (e.inUse && e.cls && e.widget) {
            void* w = e.widget;
            e.widget = nullptr;
            e.cls->destroy(w);
        }
    }
    // A "standardview" moved the target into a view of the page, which is gone now. (From
    // the destructor the page's own target may be gone too: the target stays none then.)
    if (movedTarget && !destroying) {
        vxgraphic_restore(homeTarget);
        vxcurwin_restore(homeParent);
        movedTarget = false;
    }
    if (!destroying)
        clearEntries();
    vxpage_releasefonts(this);
    centerBuffer.clear();
    tableBuffer.clear();
    if (!destroying && vxgraphic_handler()) {
        int64_t h = int64_t(lastY) - firstY + 21;
        if (h > 0)
            vxg_fillrect(0, firstY, vxg_width(), int(h > INT32_MAX ? INT32_MAX : h), bgColor);
    }
    built = false;
}

// ---- words ---------------------------------------------------------------------------------

namespace {

// The part of the line drawn so far moves down by delta rows; the rows freed at its top
// take the background.
void shiftline(vxpxmap* pm, int left, int right, int top, int rows, int delta, int bg)
{
    if (!pm || !pm->pixels || delta <= 0 || rows <= 0)
        return;
    if (left < 0)
        left = 0;
    if (right > pm->width)
        right = pm->width;
    if (right <= left)
        return;
    for (int r = rows - 1; r >= 0; r--) {
        int from = top + r, to = from + delta;
        if (to < 0 || to >= pm->height || from < 0 || from >= pm->height)
            continue;
        if (pm->format == vxpxmap_truecolor) {
            uint32_t* p = vxpxmap_ints(pm);
            memmove(p + size_t(to) * pm->width + left, p + size_t(from) * pm->width + left,
                    size_t(right - left) * 4);
        } else {
            for (int c = left; c < right; c++)
                vxpxmap_setpixel(pm, c, to, vxpxmap_getpixel(pm, c, from));
        }
    }
    vxpxmap_fillrect(pm, left, top, right - left, delta, bg);
}

}  // namespace

void vxGUIScript::putWord(const char* word, size_t n)
{
    if (firstY == -1)
        firstY = y;
    if (centering) {
        centerBuffer.append(word, n);
        return;
    }
    if (tableCapture) {
        tableBuffer.append(word, n);
        return;
    }
    vxtext_sethalfsize(halfSize, bgColor);

    bool blank = false, newline = false;
    if (n > 0 && word[n - 1] == ' ') {
        blank = true;
        n--;
    } else if (n > 0 && word[n - 1] == '\n') {
        newline = true;
        n--;
    }
    if (n > 0 && word[n - 1] == '\r')
        n--;
    wordBuffer.assign(word, n);
    const char* w = wordBuffer.c_str();

    int right = width - rightMargin;
    int d = vxfont_textwidth(font, w);
    if (halfSize)
        d /= 2;
    int h = vxfont_height(font);
    if (y != lineY) {
        lineY = y;
        lineHeight = h;
    }
    // A word that does not fit starts a new line, unless it stands at the line's start
    // already (a word wider than the line runs over the border there). The new line is
    // this word's own.
    if (int64_t(x) + d > right && x > leftMargin) {
        newLine();
        lineY = y;
        lineHeight = h;
    }
    // Words of a line share their bottom edge: a smaller font is drawn lower, a taller one
    // moves what the line holds so far down.
    if (h > lineHeight) {
        shiftline(targetPxmap, leftMargin, right, lineY, lineHeight, h - lineHeight, bgColor);
        lineHeight = h;
    }
    int shift = lineHeight - h;

    if (n > 0)
        vxtext_draw(targetPxmap, font, x, y + shift, textColor, false, underline, -1, 0, -1, w);
    x = vxpage_clamppen(int64_t(x) + d);
    if (blank) {
        if (underline)
            vxtext_draw(targetPxmap, font, x, y + shift, textColor, false, true, -1, 0, -1, " ");
        int b = vxfont_charwidth(font, ' ');
        x = vxpage_clamppen(int64_t(x) + (halfSize ? b / 2 : b));
    } else if (newline) {
        newLine();
    }
    if (x >= right)
        x = right - 1;
}

void vxGUIScript::newLine()
{
    x = leftMargin;
    y = vxpage_clamppen(int64_t(y) + (halfSize ? lineHeight / 2 : lineHeight) + lineOffset);
}
