// The editing core: text, marks, measuring, scrolling, the cursor and painting.
#include "vexa/gui/widgets/linecore.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <cstring>

namespace {

int width_of(const vxLineCore* c, char ch)
{
    // In password mode every character measures as '*', the same as painttext draws it.
    return vxfont_charwidth(c->head->fontId, c->password ? '*' : (unsigned char)ch);
}

// Width of the characters from..to (excluded).
int span_width(const vxLineCore* c, int from, int to)
{
    int w = 0;
    // from below 0 counts from 0, and the loop stops at the terminating zero, so a to past the end
    // is harmless. For example, from=-3, to=2 measures characters 0 and 1.
    for (int i = std::max(from, 0); i < to && c->text[i]; i++)
        w += width_of(c, c->text[i]);
    return w;
}

// A font without the glyph measures 1, so that nothing divides by zero.
int glyph_width(const vxLineCore* c, char ch)
{
    return std::max(1, vxfont_charwidth(c->head->fontId, (unsigned char)ch));
}

} // namespace

// ---- text and marks ------------------------------------------------------------------

void vxline_reset(vxLineCore* c, bool rightAlign)
{
    // The saved cursor strip is freed without being restored. maxLength returns to 1000, and the
    // cursor, scroll, anchors and flags return to 0 or false.
    c->cursorStrip.free();
    std::memset(c->text, 0, sizeof c->text);
    std::memset(c->marks, 0, sizeof c->marks);
    c->first = 0;
    c->editing = false;
    c->cursor = c->cursorX = c->cursorPhase = 0;
    c->mouseSelecting = c->shiftHeld = false;
    c->mouseAnchor = c->shiftAnchor = 0;
    c->maxLength = 1000;
    c->rightAlign = rightAlign;
    c->keepFocus = c->password = false;
    c->changed = false;
}

int vxline_length(const vxLineCore* c)
{
    return (int)strnlen(c->text, vxline_maxtext);
}

void vxline_settext(vxLineCore* c, const char* text)
{
    // At most vxline_maxtext characters are copied and the rest of the store is zeroed; null gives
    // an empty text. The marks are not touched here, but clamp zeroes those past the new length.
    size_t n = text ? strnlen(text, vxline_maxtext) : 0;
    std::memcpy(c->text, text ? text : "", n);
    std::memset(c->text + n, 0, sizeof c->text - n);
    vxline_clamp(c);
    if (c->editing)
        vxline_scrolltocursor(c);   // the new text is shown around the cursor
}

void vxline_copytext(const vxLineCore* c, char* out, int room)
{
    if (!out || room <= 0)
        return;
    // At most room-1 characters, always zero-terminated; for example, room 4 and "hello" give
    // "hel".
    size_t n = std::min(strnlen(c->text, vxline_maxtext), (size_t)room - 1);
    std::memcpy(out, c->text, n);
    out[n] = 0;
}

void vxline_insert(vxLineCore* c, int pos, const char* s, int n)
{
    int len = vxline_length(c);
    pos = std::clamp(pos, 0, len);
    n = std::clamp(n, 0, vxline_maxtext);
    if (n == 0 || !s)
        return;
    // The inserted characters come first; what follows them is cut at the end of the store.
    std::string t(c->text, (size_t)len), m(c->marks, (size_t)len);
    t.insert((size_t)pos, s, (size_t)n);
    m.insert((size_t)pos, (size_t)n, 0);
    size_t keep = std::min(t.size(), (size_t)vxline_maxtext);
    std::memcpy(c->text, t.data(), keep);
    std::memcpy(c->marks, m.data(), keep);
    std::memset(c->text + keep, 0, sizeof c->text - keep);
    std::memset(c->marks + keep, 0, sizeof c->marks - keep);
}

void vxline_remove(vxLineCore* c, int pos, int n)
{
    int len = vxline_length(c);
    if (pos < 0 || pos >= len || n <= 0)
        return;
    // n is capped at the characters left. The text move includes the terminating zero (the +1),
    // and the freed marks at the end are cleared. For example, len 5, pos 3, n 9 gives n=2 and
    // moves 1 byte, the zero.
    n = std::min(n, len - pos);
    std::memmove(c->text + pos, c->text + pos + n, (size_t)(len - pos - n + 1));
    std::memmove(c->marks + pos, c->marks + pos + n, (size_t)(len - pos - n));
    std::memset(c->marks + len - n, 0, (size_t)n);
}

void vxline_clamp(vxLineCore* c)
{
    int len = vxline_length(c);
    // After this, first is never past the cursor, the anchors lie within the text, and cursorX
    // matches the cursor.
    std::memset(c->marks + len, 0, sizeof c->marks - (size_t)len);
    c->cursor = std::clamp(c->cursor, 0, len);
    c->first = std::clamp(c->first, 0, c->cursor);
    c->shiftAnchor = std::clamp(c->shiftAnchor, 0, len);
    c->mouseAnchor = std::clamp(c->mouseAnchor, 0, len);
    c->cursorX = vxline_xofindex(c, c->cursor);
}

bool vxline_hasselection(const vxLineCore* c)
{
    int len = vxline_length(c);
    for (int i = 0; i < len; i++)
        if (c->marks[i])
            return true;
    return false;
}

void vxline_selectall(vxLineCore* c)
{
    std::memset(c->marks, 1, (size_t)vxline_length(c));
}

void vxline_clearselection(vxLineCore* c)
{
    std::memset(c->marks, 0, sizeof c->marks);
}

void vxline_selectrange(vxLineCore* c, int from, int to)
{
    vxline_clearselection(c);
    int len = vxline_length(c);
    // The ends may come in either order and are clamped; for example, (7,2) with len 5 marks
    // characters 2 to 4.
    int a = std::clamp(std::min(from, to), 0, len), b = std::clamp(std::max(from, to), 0, len);
    std::memset(c->marks + a, 1, (size_t)(b - a));
}

std::string vxline_selectedtext(const vxLineCore* c)
{
    std::string s;
    // Collects every marked character in order, also from separate runs.
    for (int i = 0; c->text[i]; i++)
        if (c->marks[i])
            s += c->text[i];
    return s;
}

void vxline_deleteselection(vxLineCore* c)
{
    int len = vxline_length(c);
    int a = 0;
    // The selection removed is the run starting at the first marked character; the cursor goes to
    // its start and then all marks are cleared.
    while (a < len && !c->marks[a])
        a++;
    if (a == len)
        return;
    int b = a;
    while (b < len && c->marks[b])
        b++;
    c->cursor = a;
    vxline_remove(c, a, b - a);
    vxline_clearselection(c);
    vxline_clamp(c);
}

void vxline_cursortoselection(vxLineCore* c)
{
    int len = vxline_length(c);
    // Without marks, the cursor stays where it is.
    for (int i = 0; i < len; i++)
        if (c->marks[i]) {
            c->cursor = i;
            return;
        }
}

void vxline_cursorafterselection(vxLineCore* c)
{
    for (int i = vxline_length(c) - 1; i >= 0; i--)
        if (c->marks[i]) {
            c->cursor = i + 1;
            return;
        }
}

void vxline_cursortoend(vxLineCore* c)
{
    c->cursor = vxline_length(c);
    // While editing, the scroll restarts from 0 so the end is shown; otherwise the cursor is only
    // clamped.
    if (c->editing) {
        c->first = 0;
        vxline_scrolltocursor(c);
    } else {
        vxline_clamp(c);
    }
}

// ---- measuring -------------------------------------------------------------------------

int vxline_textwidth(const vxLineCore* c)
{
    return span_width(c, 0, vxline_length(c));
}

bool vxline_rightaligned(const vxLineCore* c)
{
    // True only when nothing is scrolled away and the text leaves 8 pixels to spare. For example,
    // xs=100 and reserve=20 right-align while the text is narrower than 72.
    return c->rightAlign && c->first == 0 &&
           vxline_textwidth(c) < c->head->geometry.xs - c->reserve - 8;
}

// Where the characters start, from the element's left edge.
static int text_start(const vxLineCore* c)
{
    if (vxline_rightaligned(c))
        return c->head->geometry.xs - vxline_textwidth(c) - c->reserve - 2;
    return 4;
}

int vxline_xofindex(const vxLineCore* c, int n)
{
    return text_start(c) + span_width(c, c->first, n);
}

int vxline_indexatx(vxLineCore* c, int x)
{
    // Right alignment subtracts the same start that text_start uses. Half an 'm' is added so a
    // click rounds to the nearest gap. For example, with 'm' 8 wide and characters 6 wide, x=10
    // becomes 14, passes two characters and returns 2. first is set to 0 on return.
    if (vxline_rightaligned(c))
        x += vxline_textwidth(c) + c->reserve - c->head->geometry.xs + 2;
    x += vxfont_charwidth(c->head->fontId, 'm') / 2;
    int len = vxline_length(c);
    int i = std::min(c->first, len);
    while (i < len) {
        int w = width_of(c, c->text[i]);
        if (x < w)
            break;
        x -= w;
        i++;
    }
    c->first = 0;
    return i;
}

void vxline_scrolltocursor(vxLineCore* c)
{
    int wide = glyph_width(c, 'W');
    // avail is the width left after the reserve, an 8-pixel border and one 'W'. step is half the
    // number of 'W's that fit, rounded up. For example, xs=200, no reserve, a border and W=10 give
    // avail=182 and step=9.
    int avail = c->head->geometry.xs - c->reserve - (c->head->border ? 8 : 0) - wide;
    int step = std::max(1, (avail / wide + 1) / 2);
    c->cursor = std::clamp(c->cursor, 0, vxline_length(c));
    // A cursor at or before first, or too far right, restarts from 0 and advances first by step
    // characters until the span to the cursor fits.
    if (!(c->cursor > c->first && span_width(c, c->first, c->cursor) < avail)) {
        // A field narrower than one character ends with the cursor as first shown one.
        c->first = 0;
        while (c->first < c->cursor && span_width(c, c->first, c->cursor) >= avail)
            c->first += step;
    }
    c->first = std::clamp(c->first, 0, c->cursor);
    c->cursorX = vxline_xofindex(c, c->cursor);
}

// ---- cursor and painting ---------------------------------------------------------------

void vxline_hidecursor(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    // The pixels saved under the cursor line are put back and that strip is redrawn.
    if (c->cursorStrip.filled) {
        c->cursorStrip.restore();
        vxelem_invalidaterect(h, c->cursorStrip.x, c->cursorStrip.y, c->cursorStrip.w, c->cursorStrip.h);
        c->cursorStrip.free();
    }
    c->cursorPhase = 0;
}

static void show_cursor(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    if (!h->isOpen || !h->enabled || !h->parentPxmap)
        return;
    // The old strip is restored before saving, so the new save holds no cursor line. The strip is
    // 4 pixels wide around x, and the line is inset 3 pixels from the top and 4 from the bottom.
    if (c->cursorStrip.filled)
        c->cursorStrip.restore();
    const vxGeometry& g = h->geometry;
    int x = g.x + c->cursorX;
    c->cursorStrip.save(h->parentPxmap, x - 2, g.y, 4, g.ys);
    vxdraw_line(h->parentPxmap, x, g.y + 3, x, g.y + g.ys - 4, h->textColor);
    c->cursorPhase = 1;
    vxelem_invalidaterect(h, x - 2, g.y, 4, g.ys);
}

void vxline_blink(vxLineCore* c)
{
    if (c->cursorPhase)
        vxline_hidecursor(c);
    else
        show_cursor(c);
}

void vxline_paintfield(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    const vxGeometry& g = h->geometry;
    // Freed without restoring, because the fill below covers it.
    c->cursorStrip.free();   // the repaint covers the cursor
    c->cursorPhase = 0;
    vxdraw_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, h->bgColor);
    if (h->border)
        vxdecor_frame(h->parentPxmap, 2, true, g.x, g.y, g.xs, g.ys, h->scheme[vxes_light], h->scheme[vxes_dark],
                      h->scheme[vxes_black], h->scheme[vxes_verylight]);
}

void vxline_painttext(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    const vxGeometry& g = h->geometry;
    // The reserve on the right is kept free; the first character that would reach it ends the
    // loop.
    int limit = g.xs - c->reserve;
    int x = text_start(c);
    for (int i = c->first; c->text[i]; i++) {
        char ch = c->password ? '*' : c->text[i];
        int w = width_of(c, ch);
        if (x + w >= limit)
            break;
        // Marked characters are drawn in the selection colour on blue.
        if (c->marks[i])
            vxtext_drawchar(h->parentPxmap, h->fontId, g.x + x, g.y + c->textTop, h->scheme[vxes_textsel], h->greyed,
                            false, h->scheme[vxes_blue], (unsigned char)ch);
        else
            vxtext_drawchar(h->parentPxmap, h->fontId, g.x + x, g.y + c->textTop, h->textColor, h->greyed, false, -1,
                            (unsigned char)ch);
        x += w;
    }
}
