// The pop-up menu: layout, painting and its modal loop over the event queue.
#include "vexa/gui/dialogs/popupmenu.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/options/words.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace {

// top and height are pixel rows inside the menu window, set by layout; any text beginning with '-'
// is a separator, "-x" included.
struct Item {
    std::string text;
    int top = 0, height = 0;
    bool separator() const { return !text.empty() && text[0] == '-'; }
};

// highlighted indexes items, or is -1 when no item is lit.
struct Menu {
    std::vector<Item> items;
    int font = -2;
    int width = 0, height = 0;
    int highlighted = -1;
};

// Stacks the items from y = 2: a separator is 4 pixels high, a text item the font height + 8. For
// example, two text items in a 12-pixel font get tops 2 and 22, and the menu is 44 high and at
// least 80 wide; an empty menu is 80 by 15.
void layout(Menu* m)
{
    int y = 2, widest = 0;
    int lineHeight = vxfont_height(m->font);
    for (Item& it : m->items) {
        it.top = y;
        it.height = it.separator() ? 4 : lineHeight + 8;
        y += it.height;
        widest = std::max(widest, vxfont_textwidth(m->font, it.text.c_str()));
    }
    m->width = std::max(widest + 25, 80);
    m->height = std::max(y + 2, 15);
}

// Repaints the whole page on each highlight change; unlit items get a grey frame, which paints
// over the previous item's white and dark frame.
void paint(const Menu& m, vxWindow* w)
{
    vxpxmap* pm = w->currentPage->content;
    int W = pm->width;
    int grey = vxcolor_get(vxcolor_grey), dark = vxcolor_get(vxcolor_dark), white = vxcolor_get(vxcolor_white);
    vxdraw_fillrect(pm, 0, 0, W, pm->height, grey);
    vxdecor_frame(pm, 1, false, 0, 0, W, pm->height, -1, -1, -1, -1);
    for (size_t i = 0; i < m.items.size(); i++) {
        const Item& it = m.items[i];
        if (it.separator()) {
            vxdraw_line(pm, 4, it.top + 1, W - 6, it.top + 1, dark);
            vxdraw_line(pm, 4, it.top + 2, W - 6, it.top + 2, white);
            continue;
        }
        bool lit = int(i) == m.highlighted;
        vxdraw_fillrect(pm, 3, it.top + 1, W - 6, it.height - 2, lit ? vxcolor_get(vxcolor_light) : grey);
        vxtext_draw(pm, m.font, 12, it.top + 4, vxcolor_get(vxcolor_text), false, false, -1, 0, -1, it.text.c_str());
        if (lit)
            vxdecor_twocolorframe(pm, false, 2, it.top, W - 4, it.height, white, dark);
        else
            vxdecor_twocolorframe(pm, false, 2, it.top, W - 4, it.height, grey, grey);
    }
    w->redraw();
}

// The first item whose band holds y; -1 for none.
int item_at(const Menu& m, int y)
{
    for (size_t i = 0; i < m.items.size(); i++)
        if (m.items[i].top <= y && y < m.items[i].top + m.items[i].height)
            return int(i);
    return -1;
}

// Puts the modal-wait flag back however the menu ends.
struct ModalFlag {
    // The member initializer runs before the constructor body, so the old flag is saved before it
    // is set to true.
    bool was = vxevent_modalwait();
    ModalFlag() { vxevent_setmodalwait(true); }
    ~ModalFlag() { vxevent_setmodalwait(was); }
};

// Answers the 1-based number of the item highlighted when a button is released inside the menu, or
// 0.
int run(vxElementCallback callback, void* owner, std::string* out, int x, int y, const char* options)
{
    if (out)
        out->clear();
    Menu m;
    {
        vxWordList words(options ? options : "");
        std::vector<vxMenuBarEntry> entries;
        vxcfgstr_menubar(words.v, 0, &entries);
        m.font = vxgui_defaultfont();
        vxcfgstr_font(words.v, 0, &m.font);
        for (const vxMenuBarEntry& e : entries) {
            // Entries after the first vxpopupmenu_items are dropped.
            if (int(m.items.size()) == vxpopupmenu_items)
                break;
            Item it;
            it.text = e.text;
            m.items.push_back(it);
        }
    }
    layout(&m);
    // When either coordinate is -1, both come from the last click, centred horizontally on it and
    // kept at 0 or more.
    if (x == -1 || y == -1) {
        x = std::max(vxgui_lastclickx() - m.width / 2, 0);
        y = std::max(vxgui_lastclicky(), 0);
    }

    // The guards are built before the window, so they outlive it and are undone only after it
    // closes.
    ModalFlag modal;
    vxDialogInput input;
    vxDialogScope scope;
    vxWindow w;
    // "noquit": closing the menu's window means nothing chosen, never the end of the run.
    if (!w.open(",x=%d,y=%d,xs=%d,ys=%d,nosysmenu,nosizemenu,popup,modal,noquit", x, y, m.width, m.height))
        return 0;
    paint(m, &w);
    vxView* page = w.currentPage;
    // With the mouse captured, moves and releases outside the window still reach the page; the
    // outside test and the callback depend on this.
    page->captureMouse();

    // Stays false until a press arrives in the loop, so the release of the click that opened the
    // menu is ignored.
    bool pressed = false;
    int chosen = 0;
    const int* codes = w.head.codes;
    while (vxrunning()) {
        int code = vxevent_wait();
        if (code == 0 || !w.head.isOpen || code == codes[0] || code == vxkey_escape)
            break;
        // Page coordinates of the last event; they fall outside 0..size while the pointer is off
        // the menu.
        int px = int(page->head.lastFired[0]), py = int(page->head.lastFired[1]);
        if (code == codes[vxviewcode_leftdown] || code == codes[vxviewcode_rightdown]) {
            pressed = true;
        } else if (code == codes[vxviewcode_leftup] || code == codes[vxviewcode_rightup]) {
            // A release counts only inside the frame's inset: for a width of 80, px must be 3 to
            // 75.
            if (px > 2 && py > 2 && px < m.width - 4 && py < m.height - 4 && m.highlighted >= 0) {
                chosen = m.highlighted + 1;
                if (out)
                    *out = m.items[size_t(m.highlighted)].text;
                break;
            }
            if (pressed)
                break;   // pressed inside, released outside
            // else the release of the press that opened the menu: keep waiting
        } else if (code == codes[vxviewcode_move]) {
            // Leaving the menu clears the highlight and passes the screen position x + px, y + py
            // to the callback; an answer of 0 closes the menu.
            if (px <= 0 || py <= 0 || px >= m.width || py >= m.height) {
                if (m.highlighted != -1) {
                    m.highlighted = -1;
                    paint(m, &w);
                }
                if (callback && vxcall(callback, owner, vxev_outsidepopup, x + px, y + py) == 0)
                    break;
            } else {
                int now = item_at(m, py);
                if (now != m.highlighted) {
                    m.highlighted = now;
                    paint(m, &w);
                }
            }
        }
    }
    // The release is skipped when the window has already closed.
    if (w.head.isOpen)
        page->releaseMouse();
    return chosen;
}

int run_formatted(vxElementCallback callback, void* owner, char* out, size_t room, int x, int y, const char* fmt,
                  va_list ap)
{
    // The options are formatted here once; run takes the result as it stands, so a '%' in it stays
    // a '%'.
    std::string options = vxelem_vformat(fmt, ap);
    std::string text;
    int n = run(callback, owner, &text, x, y, options.c_str());
    vxdialog_copyout(out, room, text);
    return n;
}

} // namespace

// The formatting entries: the option text formatted once, the text copied into out.
#define FORMATTED(room)                                                      \
    va_list ap;                                                              \
    va_start(ap, fmt);                                                       \
    int n = run_formatted(callback, owner, out, room, x, y, fmt, ap);        \
    va_end(ap);                                                              \
    return n

int vxpopupmenu_text(vxElementCallback callback, void* owner, std::string* out, int x, int y, const char* options)
{
    return run(callback, owner, out, x, y, options);
}

int vxpopupmenu(vxElementCallback callback, void* owner, char* out, size_t room, int x, int y, const char* fmt, ...)
{
    FORMATTED(room);
}

int vxpopupmenu(vxElementCallback callback, void* owner, char* out, int x, int y, const char* fmt, ...)
{
    FORMATTED(vxpopupmenu_outroom);
}

int vxpopupmenucb(vxElementCallback callback, void* owner, char* out, size_t room, int x, int y, const char* fmt,
                  ...)
{
    FORMATTED(room);
}

int vxpopupmenucb(vxElementCallback callback, void* owner, char* out, int x, int y, const char* fmt, ...)
{
    FORMATTED(vxpopupmenu_outroom);
}

int vxpopupmenuf(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string options = vxelem_vformat(fmt, ap);
    va_end(ap);
    int x = -1, y = -1;
    vxWordList words(options.c_str());
    // Matches "x=" and "y=" without regard to case; a later word overrides an earlier one, and
    // atoi turns a word that is not a number into 0.
    for (char** w = words.v; *w; w++) {
        if (strncasecmp(*w, "x=", 2) == 0)
            x = std::atoi(*w + 2);
        else if (strncasecmp(*w, "y=", 2) == 0)
            y = std::atoi(*w + 2);
    }
    // The whole option text still goes to run, which reads the entries and the font from it.
    return run(nullptr, nullptr, nullptr, x, y, options.c_str());
}
