// The combo box's list window and its handler.
#include "vexa/gui/widgets/combobox_internal.h"

#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

int line_height(const vxComboBox* c)
{
    return std::max(vxfont_height(c->head.fontId), 1);
}

// The list closes and the element is painted with its button up. False when the combo
// box is gone.
bool close_list(vxComboBox* c)
{
    vxelem_guard g(&c->head);
    c->closeDropDown();
    if (!g.alive())
        return false;
    c->buttonPressed = false;
    c->paint();
    return true;
}

// The entry under a point of the open list (its window's coordinates); -1 beside, above
// or below the list, and on its frame below the last entry.
int entry_at(const vxComboBox* c, int x, int y)
{
    if (x < 0 || x >= c->listWidth || y < 0 || y >= c->listHeight)
        return -1;
    int i = std::max(y - 2, 0) / line_height(c);
    return i < c->count ? i : -1;
}

// A press on the open list (or the release of a press dragged into it): an entry is
// chosen, the list closes and the main code fires. A press anywhere else only closes the
// list: nothing is chosen and nothing fires.
void press(vxComboBox* c, int x, int y)
{
    int i = entry_at(c, x, y);
    if (i >= 0)
        c->selected = i;
    if (close_list(c) && i >= 0)
        c->fire(0);
}

void key(vxComboBox* c, int k)
{
    switch (k) {
    case vxkey_up:
        if (!c->dropDownOpen) {
            c->select(c->selected - 1);
            c->fire(0);
        } else if (c->highlighted > 0) {
            // Up stops at the first entry; with nothing highlighted it does nothing.
            c->highlighted--;
            c->paintDropDown();
        }
        break;
    case vxkey_down:
        if (!c->dropDownOpen) {
            c->select(c->selected + 1);
            c->fire(0);
        } else if (c->highlighted < c->count - 1) {
            c->highlighted++;
            c->paintDropDown();
        }
        break;
    case vxkey_return:
        if (c->dropDownOpen) {
            // The highlighted entry is chosen, as with a click. Nothing highlighted (opened
            // by a click, the pointer not yet over the list) keeps the old selection and
            // chooses nothing.
            bool chosen = c->highlighted >= 0 && c->highlighted < c->count;
            if (chosen)
                c->selected = c->highlighted;
            if (close_list(c) && chosen)
                c->fire(0);
        } else {
            c->openDropDown(c->selected);
        }
        break;
    case vxkey_escape:
        // The open list closes with nothing chosen.
        if (c->dropDownOpen)
            close_list(c);
        break;
    default:
        break;
    }
}

// The codes of the open list's window and page: pointer moves and presses over the list,
// keys the list window received, and its closing by the platform (nothing chosen).
bool list_code(vxComboBox* c, int code, const vxEventArgs& a)
{
    vxWindow& w = c->dropDown;
    const int* codes = w.page.head.codes;
    int x = int(a.a1), y = int(a.a2);
    if (code == w.head.codes[0]) {
        close_list(c);
        return true;
    }
    if (code == codes[vxviewcode_move]) {
        int i = (y - 2) / line_height(c);
        if (y > 0 && i < c->count && i != c->highlighted) {
            c->highlighted = i;
            c->paintDropDown();
        }
        return true;
    }
    if (code == codes[vxviewcode_leftdown] || code == codes[vxviewcode_leftdouble]) {
        press(c, x, y);
        return true;
    }
    if (code == codes[vxviewcode_leftup]) {
        // Released over an entry after a press on the box, dragged down: chosen. The
        // release of the click that opened the list, above it, and any other release
        // outside the list leave it open.
        if (entry_at(c, x, y) >= 0)
            press(c, x, y);
        return true;
    }
    if (a.a1 == vxev_keydown && code == int(a.a2) && code < vxkey_release) {
        key(c, code);   // the list window has the keyboard while it is open
        return true;
    }
    return false;
}

} // namespace

void vxComboBox::mouseDown(int rx, int ry)
{
    (void)ry;
    if (head.greyed)
        return;
    vxelem_guard g(&head);
    if (!head.focused) {
        bool granted = requestFocus();
        if (!g.alive())
            return;
        if (granted) {
            head.focused = true;
            paint();
        }
    }
    if (rx > buttonX && !buttonPressed) {
        buttonPressed = true;
        paint();
    }
    if (dropDownOpen)
        closeDropDown();
    else
        openDropDown(-1);
}

void vxComboBox::openDropDown(int highlight)
{
    if (dropDownOpen || !head.isOpen)
        return;
    const vxGeometry& g = head.geometry;
    int sx = int(vxelem_request(&head, vxreq_screenx)), sy = int(vxelem_request(&head, vxreq_screeny));
    listX = sx + g.x;
    listY = sy + g.y + g.ys;
    listHeight = line_height(this) * count + 4;
    listWidth = g.xs;
    for (int i = 0; i < count; i++) {
        int w = vxfont_textwidth(head.fontId, entries[i]);
        if (w > listWidth)
            listWidth = w + 2;
    }
    // The list window becomes current parent and graphic target when it opens: both go
    // back to what they were, so that the page keeps getting new elements and drawing.
    vxCurWinSave parent = vxcurwin_save();
    vxGraphicSave target = vxgraphic_save();
    vxelem_guard guard(&head);
    bool opened = dropDown.open(",x=%d,y=%d,xs=%d,ys=%d,popup,modal,noquit", listX, listY, listWidth, listHeight);
    vxgraphic_restore(target);
    vxcurwin_restore(parent);
    if (!guard.alive() || !opened)
        return;
    dropDown.setHandler(vxelem_eventcallback, &head);
    dropDown.page.captureMouse();
    highlighted = highlight;
    dropDownOpen = true;
    paintDropDown();
}

void vxComboBox::paintDropDown()
{
    if (!dropDownOpen)
        return;
    vxpxmap* pm = dropDown.page.content;
    if (!pm)
        return;
    int lh = line_height(this);
    vxpxmap_clear(pm, 0xFFFFFF);
    for (int i = 0; i < count; i++) {
        int colour = head.textColor;
        if (i == highlighted) {
            vxpxmap_fillrect(pm, 0, i * lh + 2, listWidth, lh, head.scheme[vxes_blue]);
            colour = head.scheme[vxes_textsel];
        }
        vxtext_draw(pm, head.fontId, 2, i * lh + 2, colour, false, false, -1, 0, -1, entries[i]);
    }
    vxdecor_plainframe(pm, 0, 0, listWidth, listHeight, 0x000000);
    dropDown.page.paint();
}

void vxComboBox::closeDropDown()
{
    vxelem_guard g(&head);
    if (dropDown.head.isOpen) {
        dropDown.page.releaseMouse();
        dropDown.close();
    }
    if (!g.alive())
        return;
    dropDownOpen = false;
    vxelem_request(&head, vxreq_dropdownclosed);
}

intptr_t vxcombobox_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* c = static_cast<vxComboBox*>(h->self);
    if (c->dropDownOpen && list_code(c, code, a))
        return 0;
    switch (code) {
    case vxev_close:
        c->close();
        return 0;
    case vxev_resize:
        c->relayout();
        c->layoutButton();
        c->paint();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
        c->mouseDown(int(a.a1) - h->geometry.x, int(a.a2) - h->geometry.y);
        return 0;
    case vxev_leftup:
    case vxev_pointerleft:
        if (c->buttonPressed) {
            c->buttonPressed = false;
            c->paint();
        }
        return 0;
    case vxev_wheelup:
        c->select(c->selected - 1);
        c->fire(0);
        return 0;
    case vxev_wheeldown:
        c->select(c->selected + 1);
        c->fire(0);
        return 0;
    case vxev_keydown:
        key(c, int(a.a1));
        return 0;
    case vxev_focusin:
        return c->focusIn();
    case vxev_focusout:
        c->focusOut();
        return 0;
    case vxev_enable:
        c->enable(true);
        return 0;
    case vxev_disable:
        c->disable();
        return 0;
    default:
        return 0;
    }
}
