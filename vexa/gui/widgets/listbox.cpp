// The list box: its life, its lines and its painting.
#include "vexa/gui/widgets/listbox.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/widgets/listbox_internal.h"
#include "vexa/gui/widgets/painters.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

// Shading for even lines when markedlines is on, used instead of the scheme's colour.
constexpr int markedColour = 0xEDF3FE;       // the shading of every even line
constexpr int markedSelection = 0x3D80DF;    // the selection band with "markedlines"

// Gets the list box back from the header handed to the painter; the constructor stores the list in
// the header's self.
vxListBox* self(vxElementHeader* h)
{
    return static_cast<vxListBox*>(h->self);
}

// The check box in front of a line whose band starts at top.
void paint_check(const vxListBox* l, vxElementHeader* h, int top, bool on)
{
    const int* s = h->scheme;
    // The box sits 3 pixels in from the left and is centred on the band: a lineHeight of 17 puts
    // it 2 pixels below top. A line shorter than 13 gives a negative offset, so the box reaches
    // past its band.
    int bx = h->geometry.x + 3, by = top + (l->lineHeight - 13) / 2;
    vxpaint_sunkenbox(h->parentPxmap, bx, by, h->greyed ? s[vxes_grey] : h->bgColor, s[vxes_verylight],
                      s[vxes_dark], s[vxes_black]);
    if (on)
        vxpaint_tick(h->parentPxmap, bx + 2, by + 2, h->greyed ? s[vxes_textgrey] : s[vxes_black]);
}

// Visible line i (absolute line first + i): its shading, the selection band, its check box
// and its text.
void paint_line(const vxListBox* l, vxElementHeader* h, int i)
{
    // i counts rows on screen and n counts absolute lines; a row past the last line of a short
    // list paints nothing.
    int n = l->first + i;
    if (n < 0 || n >= l->count)
        return;
    const vxGeometry& g = h->geometry;
    const int* s = h->scheme;
    vxpxmap* pm = h->parentPxmap;
    // Rows start 4 pixels below the element's top, the same offset that clickAt and paintMove use.
    int top = g.y + 4 + i * l->lineHeight;
    int colour = s[vxes_text];
    // Even absolute lines are shaded, not even rows, so the stripes stay with their lines as the
    // list scrolls.
    if (l->markedLines && n % 2 == 0)
        vxpxmap_fillrect(pm, g.x + 2, top, g.xs - 4, l->lineHeight, markedColour);
    // A read-only list draws no selection band and keeps the plain text colour.
    if (n == l->selected && !l->readOnly) {
        vxpxmap_fillrect(pm, g.x + 2, top, g.xs - 4, l->lineHeight, l->markedLines ? markedSelection : s[vxes_blue]);
        colour = l->markedLines ? 0xFFFFFF : s[vxes_textsel];
    }
    if (l->chooseBox)
        paint_check(l, h, top, l->checks[size_t(n)] != 0);
    // The text routine reads a limit of 0 as none: a list narrower than its margins gets 1.
    int limit = std::max(g.xs - (l->chooseBox ? 28 : 8), 1);
    // Text starts 24 pixels in behind a check box, else 4; with the limits above, both cases leave
    // 4 pixels free on the right.
    vxtext_draw(pm, h->fontId, g.x + (l->chooseBox ? 24 : 4), top, colour, h->greyed, false, -1, limit, -1,
                l->lines[size_t(n)].c_str());
}

void listbox_paint(vxElementHeader* h)
{
    vxListBox* l = self(h);
    // With refresh off nothing is drawn and nothing is invalidated.
    if (!h->refreshOn)
        return;
    const vxGeometry& g = h->geometry;
    const int* s = h->scheme;
    vxpxmap* pm = h->parentPxmap;
    // The whole rectangle is cleared first, so the rows and the bar are drawn over a fresh
    // background.
    vxpxmap_fillrect(pm, g.x, g.y, g.xs, g.ys, h->bgColor);
    // The border frame lies 2 pixels outside the element's rectangle.
    if (h->border != 0)
        vxdecor_frame(pm, 2, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, s[vxes_light], s[vxes_dark], s[vxes_black],
                      s[vxes_verylight]);
    // paint_line also drops rows past count, so a visible count left over from beginUpdate paints
    // no stale lines.
    for (int i = 0; i < l->visible && l->count != 0; i++)
        paint_line(l, h, i);
    // The bar lies over the list's own rectangle, so it is painted after the rows.
    l->bar.paint();
    vxelem_invalidate(h);
}

// The operations table that each list hands to its header: its name, vxlistbox_event and the
// painter above.
constexpr vxelem_ops listbox_ops = {"list box", vxlistbox_event, listbox_paint};

// Capital and small ASCII letters alike; other bytes by their value.
int fold(unsigned char c)
{
    // Only ASCII capitals fold, so 'Q' becomes 'q'; bytes from 128 up, as in UTF-8 text, compare
    // by their raw value.
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

bool less_folded(const std::string& a, const std::string& b)
{
    // Compares the common prefix byte by byte, folded. "Zebra" and "apple" differ at once ('z' >
    // 'a'); "apple" and "APPLE pie" tie over 5 bytes, so the shorter one sorts first.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        int ca = fold((unsigned char)a[i]), cb = fold((unsigned char)b[i]);
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

} // namespace

// The header gets the operations table and a pointer back to this list, which self() and the
// handler read.
vxListBox::vxListBox() : head(&listbox_ops, this)
{
    reset();
}

VXELEM_OPENCONSTRUCTOR(vxListBox)

void vxListBox::reset()
{
    resetElement();
    bar.reset();
    // A capacity of 0 marks a list that never had a line; clickAt ignores clicks then.
    count = capacity = visible = 0;
    lines = {};
    checks = {};
    head.border = 1;
    selected = first = 0;
    // A line height of 1 until updateScrollBar reads the font keeps any division by it defined.
    lineHeight = 1;
    barShown = bulk = markedLines = chooseBox = readOnly = false;
}

VXELEM_OPEN(vxListBox)

bool vxListBox::openText(const char* text)
{
    // Reopening closes first, so the lines from an earlier open are dropped.
    close();
    // Set before the option words are read, so a background word can replace it.
    head.bgColor = vxcolor_get(vxcolor_white);
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    char** w = o.words.v;
    vxgeom_compute(&head.geometry);

    std::vector<std::string> entries;
    vxcfgstr_entries(w, o.start, &entries);
    if (!entries.empty()) {
        // With bulk set, addLineText does no scroll-bar work and no redraw for each entry; the
        // single updateScrollBar below covers them all.
        bulk = true;
        for (const std::string& e : entries)
            addLineText(e.c_str());
        bulk = false;
    }
    vxcfgstr_flag(w, o.start, "markedlines", &markedLines);
    vxcfgstr_flag(w, o.start, "choosebox", &chooseBox);
    vxcfgstr_flag(w, o.start, "readonly", &readOnly);

    vxelem_guard g(&head);
    // Mouse, key focus unless noKeyFocus, hover and an own scroll bar; no tab handling.
    attach(true, !head.noKeyFocus, true, true, false);
    // From here on, each step runs only while the guard reports the element alive.
    if (!g.alive())
        return false;
    // Works out lineHeight, visible and the bar for the lines just added.
    updateScrollBar();
    if (g.alive())
        paint();
    return true;
}

void vxListBox::close()
{
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    // The bar is closed first, while the list is still attached.
    bar.close();
    if (!g.alive())
        return;
    detach();
    reset();
}

void vxListBox::addLine(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    if (fmt && std::strcmp(fmt, "%s") == 0) {
        // The usual way to add data: the text as it stands, without a formatting pass.
        const char* text = va_arg(ap, const char*);
        va_end(ap);
        addLineText(text);
        return;
    }
    char text[lineRoom + 1] = {};   // a longer line is cut; no format, an empty line
    if (fmt)
        std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    addLineText(text);
}

void vxListBox::addLineText(const char* text)
{
    if (capacity == 0)
        capacity = growth;
    count++;
    if (count >= capacity)
        capacity += growth;
    // A null text adds an empty line; a longer text keeps only its first lineRoom characters.
    size_t len = text ? strnlen(text, lineRoom) : 0;
    lines.emplace_back(text ? text : "", len);
    // Each new line starts unchecked, which keeps checks as long as lines.
    checks.push_back(0);
    if (bulk)
        return;
    vxelem_guard g(&head);
    // The scroll bar is updated first so that visible and first fit the new count; the redraw is
    // requested, not done on the spot.
    updateScrollBar();
    if (g.alive())
        requestRedraw();
}

void vxListBox::clear()
{
    // Unlike beginUpdate, this resets selected and first at once and repaints.
    count = 0;
    lines.clear();
    checks.clear();
    selected = first = 0;
    vxelem_guard g(&head);
    updateScrollBar();
    if (g.alive())
        paint();
}

void vxListBox::beginUpdate()
{
    // selected and first keep their values until endUpdate sets them.
    count = 0;
    lines.clear();
    checks.clear();
    bulk = true;
}

void vxListBox::endUpdate()
{
    first = 0;
    // With -1 no band is drawn, getSelection returns -1 and getSelectedText copies nothing.
    selected = head.focused ? 0 : -1;
    bulk = false;
    vxelem_guard g(&head);
    updateScrollBar();
    if (g.alive())
        paint();
}

void vxListBox::sort()
{
    if (count < 2)
        return;
    // Indexes are sorted instead of strings so that each check mark can follow its line. For "b",
    // "A", "a" the order is 1, 2, 0: "A" and "a" tie, and the stable sort keeps them in input
    // order.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return less_folded(lines[size_t(a)], lines[size_t(b)]); });
    std::vector<std::string> sortedLines(order.size());
    std::vector<uint8_t> sortedChecks(order.size());
    for (size_t i = 0; i < order.size(); i++) {
        // Moving empties the old strings; the vectors are replaced as a whole right after.
        sortedLines[i] = std::move(lines[size_t(order[i])]);
        sortedChecks[i] = checks[size_t(order[i])];
    }
    lines = std::move(sortedLines);
    checks = std::move(sortedChecks);
}

void vxListBox::select(int index)
{
    // An index out of range is clamped: in 10 lines select(50) picks 9 and select(-3) picks 0.
    selected = count == 0 ? -1 : std::clamp(index, 0, count - 1);
    keepSelectionVisible();
    paint();
}

int vxListBox::getSelection() const
{
    return count == 0 ? -1 : selected;
}

int vxListBox::getSelectedText(char* out, int room) const
{
    // Nothing is written, and out is left as it is, when there is no buffer, no room or no
    // selected line.
    if (out && room > 0 && selected >= 0 && selected < count) {
        const std::string& t = lines[size_t(selected)];
        // At most room - 1 bytes plus the zero are written: "Hello" with room 4 gives "Hel".
        size_t n = std::min(t.size(), size_t(room - 1));
        std::memcpy(out, t.data(), n);
        out[n] = 0;
    }
    return selected;
}

std::string vxListBox::getSelectedText() const
{
    return selected >= 0 && selected < count ? lines[size_t(selected)] : std::string();
}

void vxListBox::setFocus()
{
    if (head.focused)
        return;
    vxelem_guard g(&head);
    bool granted = requestFocus();
    // A read-only list may be granted the focus, but it never marks itself focused or scrolls into
    // view.
    if (!g.alive() || !granted || readOnly)
        return;
    head.focused = true;
    scrollIntoView();
    if (g.alive())
        paint();
}

void vxListBox::paintMove(int from)
{
    vxElementHeader* h = &head;
    // a and b are the on-screen rows of the old and the new selection.
    int a = from - first, b = selected - first;
    // An old selection of -1, or a row scrolled out of view, is not shown, so the whole list is
    // painted instead.
    bool shown = a >= 0 && a < visible && b >= 0 && b < visible;
    // Nothing of a line may reach into its neighbours, or the full paint's order counts:
    // engraved text does (one pixel down), and check boxes taller than a line.
    if (!shown || h->greyed || (chooseBox && lineHeight < 13)) {
        paint();
        return;
    }
    // A closed, disabled or refresh-off list draws nothing here.
    if (!h->isOpen || !h->enabled || !h->refreshOn)
        return;
    const vxGeometry& g = h->geometry;
    for (int i : {a, b}) {
        // Each row is erased across the full width, the bar's column included, so the bar is
        // painted again below.
        vxpxmap_fillrect(h->parentPxmap, g.x, g.y + 4 + i * lineHeight, g.xs, lineHeight, h->bgColor);
        paint_line(this, h, i);
    }
    bar.paint();
    // Only the band from one row to the other is flushed: rows 2 and 5 give top 2 and 4 rows.
    int top = std::min(a, b), rows = std::abs(a - b) + 1;
    vxelem_invalidaterect(h, g.x, g.y + 4 + top * lineHeight, g.xs, rows * lineHeight);
}

void vxListBox::updateScrollBar()
{
    // The font height is kept at least 1, so the divisions here and in clickAt never divide by
    // zero.
    lineHeight = std::max(vxfont_height(head.fontId), 1);
    const vxGeometry& g = head.geometry;
    // A height of 150 with 14-pixel lines gives (150 - 8) / 14 = 10 rows; with 25 lines, first is
    // kept within 0..15. A list too low for one line shows 0.
    visible = std::clamp((g.ys - 8) / lineHeight, 0, count);
    first = std::clamp(first, 0, count - visible);
    vxelem_guard guard(&head);
    if (visible < count) {
        // Open already over the same rectangle: only the thumb changes.
        if (!barShown) {
            // Opened over the list's own rectangle, vertical only, at the default thickness, with
            // the list's header as user data for the element event callback.
            bar.open(vxelem_eventcallback, &head, head.parentCallback, head.parentData, head.parentPxmap, g.x, g.y,
                     g.xs, g.ys, true, false, 0);
            if (!guard.alive())
                return;
            barShown = true;
        }
        // Laying the bar out again only when its thumb changes.
        int size = visible * 100 / count;
        if (bar.vSize != size)
            bar.setVSize(size);
        if (bar.vPos != 0)
            bar.setVPos(0);
        // Tells the parent that the list has a bar of its own; the else branch sends 0 when the
        // bar goes.
        vxelem_request(&head, vxreq_ownscrollbar, head.parentHandle, 1);
    } else {
        bar.close();
        if (!guard.alive())
            return;
        barShown = false;
        vxelem_request(&head, vxreq_ownscrollbar, head.parentHandle, 0);
    }
}

void vxListBox::keepSelectionVisible()
{
    int before = first;
    if (selected >= 0 && selected < first)
        first = selected;
    if (visible > 0 && selected >= first + visible)
        first = selected - visible + 1;
    // The clamp keeps the last page full and gives 0 when all lines fit.
    first = std::clamp(first, 0, std::max(count - visible, 0));
    // The bar is moved only when the view changed.
    if (first != before)
        setBarFromFirst();
}

void vxListBox::setBarFromFirst()
{
    // The position is first as a share of the scroll range: 7 of 15 gives 46. It is skipped when
    // all lines fit, which would leave a range of 0.
    if (visible != count)
        bar.setVPos(first * 100 / (count - visible));
}
