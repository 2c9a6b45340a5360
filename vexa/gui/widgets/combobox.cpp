// The combo box: its life, its entries and its painting.
#include "vexa/gui/widgets/combobox.h"

#include "vexa/core/font/font.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/widgets/combobox_internal.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

vxComboBox* self(vxElementHeader* h)
{
    return static_cast<vxComboBox*>(h->self);
}

// The button is drawn unless noButton; with noButton it appears only while the box has the focus.
bool button_shown(const vxComboBox* c)
{
    return !c->noButton || c->head.focused;
}

void combobox_paint(vxElementHeader* h)
{
    vxComboBox* c = self(h);
    const vxGeometry& g = h->geometry;
    const int* s = h->scheme;
    vxpxmap* pm = h->parentPxmap;
    int colour = h->textColor;
    // When focused, the whole line is blue and the text is drawn in the selection colour.
    if (h->focused) {
        vxpxmap_fillrect(pm, g.x, g.y, g.xs, g.ys, s[vxes_blue]);
        colour = s[vxes_textsel];
    } else {
        vxpxmap_fillrect(pm, g.x, g.y, g.xs, g.ys, h->bgColor);
    }
    // The border is drawn 2 pixels outside the geometry.
    if (h->border)
        vxdecor_frame(pm, 2, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, s[vxes_light], s[vxes_dark], s[vxes_black],
                      s[vxes_verylight]);

    // An index outside the entries, such as 0 with no entries, shows empty text.
    const char* text = c->selected >= 0 && c->selected < c->count ? c->entries[c->selected] : "";
    bool wide = c->noButton && !h->focused;   // the text may use the button's room
    int tx = 2;
    // For example, with xs=120, buttonWidth=20 and a text 50 wide: tx=120-20-50-2=48; when wide,
    // the button's 20 is added back, giving 68.
    if (c->rightAlign)
        tx = g.xs - c->buttonWidth - vxfont_textwidth(h->fontId, text) - 2 + (wide ? c->buttonWidth : 0);
    int limit = wide ? g.xs : g.xs - c->buttonWidth;
    // Characters are drawn one at a time and stop at the first that would reach limit, so a long
    // entry is cut, not wrapped.
    for (const char* p = text; *p; p++) {
        int cw = vxfont_charwidth(h->fontId, (unsigned char)*p);
        if (tx + cw >= limit)
            break;
        vxtext_drawchar(pm, h->fontId, g.x + tx, g.y + c->textY, colour, h->greyed, false, -1, (unsigned char)*p);
        tx += cw;
    }

    if (button_shown(c)) {
        // A pressed button is framed sunken and its arrow is moved 1 pixel right and down.
        int bx = g.x + c->buttonX, shift = c->buttonPressed ? 1 : 0;
        vxpxmap_fillrect(pm, bx, g.y, c->buttonWidth, g.ys, s[vxes_grey]);
        vxdecor_frame(pm, 2, c->buttonPressed, bx, g.y, c->buttonWidth, g.ys, s[vxes_grey], s[vxes_dark],
                      s[vxes_black], s[vxes_verylight]);
        vxdecor_arrow(pm, "down", bx + shift, g.y + shift, c->buttonWidth, g.ys, s[vxes_black]);
    }
    vxelem_invalidate(h);
}

constexpr vxelem_ops combobox_ops = {"combo box", vxcombobox_event, combobox_paint};

// Cuts to entryRoom characters; a null text is stored as empty.
void copy_entry(char* out, const char* text)
{
    std::snprintf(out, vxComboBox::entryRoom + 1, "%s", text ? text : "");
}

} // namespace

vxComboBox::vxComboBox() : head(&combobox_ops, this)
{
    reset();
}

void vxComboBox::reset()
{
    resetElement();
    count = selected = 0;
    for (auto& e : entries)
        e[0] = 0;
    buttonPressed = dropDownOpen = noButton = rightAlign = false;
    // -1 means no entry of the list is highlighted.
    highlighted = -1;
    head.border = 1;
    head.bgColor = vxcolor_get(vxcolor_white);
}

VXELEM_OPEN(vxComboBox)

bool vxComboBox::openText(const char* text)
{
    close();
    if (!text)
        text = "";
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    char** w = o.words.v;
    std::vector<std::string> given;
    vxcfgstr_entries(w, o.start, &given);
    // start is read from the whole text, and nobutton is found anywhere in it, not only among the
    // words.
    int start = vxcfgstr_getint(text, "start", 0);
    noButton = vxcfgstr_has(text, "nobutton");
    vxcfgstr_rightalign(w, o.start, &rightAlign);
    if (!given.empty()) {
        // Entries past maxEntries are dropped. start is kept within them; for example, start=7
        // with 3 entries selects 2. Without entries, selected stays 0.
        count = std::min(int(given.size()), maxEntries);
        for (int i = 0; i < count; i++)
            copy_entry(entries[i], given[size_t(i)].c_str());
        selected = std::clamp(start, 0, count - 1);
    }

    vxgeom_defaultys(&head.geometry, vxfont_height(head.fontId) + 4);
    vxgeom_compute(&head.geometry);
    // attach can run code that frees the box; the guard then makes open return false without
    // touching it.
    vxelem_guard g(&head);
    attach(true, true, true, true, false);
    if (!g.alive())
        return false;
    layoutButton();
    paint();
    return true;
}

void vxComboBox::close()
{
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    if (dropDownOpen)
        closeDropDown();
    // Closing the list can run code that frees or closes the box; then there is nothing left to
    // detach.
    if (!g.alive() || !head.isOpen)
        return;
    detach();
    reset();
}

void vxComboBox::clearEntries()
{
    count = selected = 0;
    for (auto& e : entries)
        e[0] = 0;
}

void vxComboBox::addEntry(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    addEntryText(text.c_str());
}

void vxComboBox::addEntryText(const char* text)
{
    if (count >= maxEntries)
        return;
    copy_entry(entries[count], text);
    count++;
    // Only the first entry repaints, because with selected 0 it becomes the shown text.
    if (count == 1)
        paint();
}

void vxComboBox::select(int index)
{
    // Compared before clamping, so with selected 0, index -1 clamps to 0 and still repaints.
    if (index == selected)
        return;
    selected = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    paint();
}

void vxComboBox::setIndex(int index)
{
    // Always repaints, also when select changed nothing.
    select(index);
    paint();
}

void vxComboBox::selectText(const char* text)
{
    if (!text)
        return;
    for (int i = 0; i < count; i++)
        if (std::strcmp(entries[i], text) == 0) {
            select(i);
            return;
        }
}

void vxComboBox::getText(char* out, int room) const
{
    if (!out || room <= 0)
        return;
    // snprintf keeps at most room-1 characters and adds the zero.
    std::snprintf(out, size_t(room), "%s", getText().c_str());
}

std::string vxComboBox::getText() const
{
    return selected >= 0 && selected < count ? entries[selected] : "";
}

void vxComboBox::setFocus()
{
    if (head.greyed)
        return;
    vxelem_guard g(&head);
    // The focus request can free the box; paint runs only if it still exists and the request was
    // granted.
    if (requestFocus() && g.alive())
        paint();
}

bool vxComboBox::focusIn()
{
    if (head.greyed || head.noKeyFocus)
        return false;
    bool was = head.focused;
    head.focused = true;
    // Paints only on a new focus, which changes the colours and can show the button.
    if (!was)
        paint();
    return true;
}

void vxComboBox::layoutButton()
{
    const vxGeometry& g = head.geometry;
    textY = (g.ys - vxfont_height(head.fontId)) / 2;
    // The button is a square at the right edge. For example, xs=120 and ys=20 give buttonX=100 and
    // buttonWidth=20; the text is centred in the height.
    buttonX = g.xs - g.ys;
    buttonWidth = g.ys;
}
