// The tab bar.
#include "vexa/gui/widgets/tabbar.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int separator_grey = 0xC0C0C0;

vxTabBar* self(vxElementHeader* h)
{
    return static_cast<vxTabBar*>(h->self);
}

int channel(int v)
{
    // Each channel is clamped when drawn because the falling rows can go below 0.
    return std::clamp(v, 0, 255);
}

// The rows of a tab bar of height H, in its two halves: rows from..h - 1 fall from the
// start colour by fall per row, then every channel drops by 8, then rows h..last rise by
// rise per row. h = H / 2; with h of 0 (a bar lower than 2 pixels) there is no gradient.
struct Gradient {
    int r, g, b;                 // the start colour
    int fallR, fallG, fallB;     // per row of the upper half
    int rise;                    // per row of the lower half, every channel
};

void gradient(vxpxmap* pm, int x1, int x2, int top, int from, int last, int h, Gradient c)
{
    // Callers also check half before dividing by it, so nothing reaches here with h of 0.
    if (h <= 0)
        return;
    // from lets style 2 leave the top row free for its separator line.
    for (int row = from; row < h; row++) {
        vxdraw_line(pm, x1, top + row, x2, top + row, vxrgb(channel(c.r), channel(c.g), channel(c.b)));
        c.r -= c.fallR, c.g -= c.fallG, c.b -= c.fallB;
    }
    c.r -= 8, c.g -= 8, c.b -= 8;
    for (int row = h; row <= last; row++) {
        vxdraw_line(pm, x1, top + row, x2, top + row, vxrgb(channel(c.r), channel(c.g), channel(c.b)));
        // The rise is capped at 255 per step; the fall in the upper half is limited only when the
        // channel is drawn.
        c.r = std::min(255, c.r + c.rise), c.g = std::min(255, c.g + c.rise), c.b = std::min(255, c.b + c.rise);
    }
}

void caption(vxElementHeader* h, const vxTab& t, int colour)
{
    const vxGeometry& g = h->geometry;
    // The caption is centred in its tab, drawn 4 pixels below the top and clipped to the tab's
    // width less 4, but to no less than 1.
    int x = g.x + t.start + (t.width - vxfont_textwidth(h->fontId, t.caption)) / 2;
    vxtext_draw(h->parentPxmap, h->fontId, x, g.y + 4, colour, h->greyed, false, -1, std::max(1, t.width - 4), -1,
                t.caption);
}

// Rounded tabs with colour gradients, laid out from offset 1, 2 pixels apart.
void paint_style1(vxTabBar* tb, vxElementHeader* h)
{
    const vxGeometry& g = h->geometry;
    vxpxmap* pm = h->parentPxmap;
    int height = g.ys, half = height / 2, bottom = height - 1, clear = h->transparentColor;
    int offset = 1;
    for (int i = 0; i < tb->count; i++) {
        vxTab& t = tb->tabs[i];
        // Tab positions are worked out during painting, and click reads them; openText paints
        // before any click can arrive.
        t.start = offset;
        t.end = offset + t.width;
        // Tabs 60 and 80 wide give 1..61 and 63..143.
        offset = t.end + 2;
        int s = g.x + t.start, e = g.x + t.end, y = g.y;
        if (half > 0) {
            // The steps per row are integer shares of the half height: with height 24 (half 12),
            // the active tab falls 6, 4 and 0 per row and rises 2 per row.
            Gradient c = t.active ? Gradient{227, 236, 249, 80 / half, 50 / half, 0, 30 / half}
                                  : Gradient{255, 255, 255, 30 / half, 30 / half, 30 / half, 30 / half};
            gradient(pm, s, e, y, 0, bottom, half, c);
        }
        int outline = t.active ? 0x0023B1 : 0x000000;
        // The top edge stops 3 pixels short of each end to leave room for the corners.
        vxdraw_line(pm, s + 3, y, e - 3, y, outline);
        if (bottom >= 3) {
            vxdraw_line(pm, s, y + 3, s, y + bottom, outline);
            vxdraw_line(pm, e, y + 3, e, y + bottom, outline);
        }
        // The rounded corners, mirrored at both sides; none below the bar's last row.
        auto corner = [&](int dx, int row, int colour) {
            if (row > bottom)
                return;
            vxpxmap_setpixel(pm, s + dx, y + row, colour);
            vxpxmap_setpixel(pm, e - dx, y + row, colour);
        };
        // The two outline pixels form the diagonal of each corner; the six pixels outside it are
        // repainted in the transparent colour.
        corner(1, 2, outline);
        corner(2, 1, outline);
        const int clearPixels[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {0, 2}};
        for (const auto& d : clearPixels)
            corner(d[0], d[1], clear);
        caption(h, t, 0x000000);
    }
}

// Flat tabs on a grey bar, laid out from offset 0, 2 pixels apart; the active tab darker
// with a white caption.
void paint_style2(vxTabBar* tb, vxElementHeader* h)
{
    const vxGeometry& g = h->geometry;
    vxpxmap* pm = h->parentPxmap;
    // Style 2 draws separator lines along the bar's top and bottom rows, then a gradient over the
    // rows between them.
    int height = g.ys, half = height / 2, right = g.x + g.xs - 1, top = g.y, bottom = g.y + height - 1;
    vxdraw_line(pm, g.x, top, right, top, separator_grey);
    vxdraw_line(pm, g.x, bottom, right, bottom, separator_grey);
    if (half > 0)
        gradient(pm, g.x, right, top, 1, height - 2, half,
                 Gradient{255, 255, 255, 30 / half, 30 / half, 30 / half, 30 / half});
    int offset = 0;
    for (int i = 0; i < tb->count; i++) {
        vxTab& t = tb->tabs[i];
        t.start = offset;
        t.end = offset + t.width;
        offset = t.end + 2;
        int s = g.x + t.start, e = g.x + t.end;
        // The active tab gets a darker gradient over the same rows.
        if (t.active && half > 0)
            gradient(pm, s, e, top, 1, height - 2, half,
                     Gradient{216, 216, 216, 100 / half, 100 / half, 100 / half, 100 / half});
        // The grey and white pair of separator lines between tabs is drawn only when the bar is at
        // least 4 pixels high.
        if (height - 2 >= 2) {
            vxdraw_line(pm, e, top + 2, e, top + height - 2, separator_grey);
            vxdraw_line(pm, e + 1, top + 2, e + 1, top + height - 2, 0xFFFFFF);
        }
        // These white pixels break the top separator line at each tab's right edge.
        vxpxmap_setpixel(pm, e, top, 0xFFFFFF);
        vxpxmap_setpixel(pm, e + 1, top, 0xFFFFFF);
        // Inactive captions use each tab's own textColor, which openText copies from the header.
        caption(h, t, t.active ? 0xFFFFFF : t.textColor);
    }
}

void tabbar_paint(vxElementHeader* h)
{
    vxTabBar* tb = self(h);
    const vxGeometry& g = h->geometry;
    // The whole area is first filled with the transparent colour, so gaps between tabs and outside
    // the rounded corners show it.
    vxpxmap_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, h->transparentColor);
    // Any style other than 2 is painted as style 1.
    if (tb->style == 2)
        paint_style2(tb, h);
    else
        paint_style1(tb, h);
    vxelem_invalidate(h);
}

intptr_t click(vxTabBar* tb, vxElementHeader* h, int x)
{
    if (h->greyed)
        return 0;
    // rx is measured from the element's left edge, the same frame as start and end.
    int rx = x - h->geometry.x;
    for (int i = 0; i < tb->count; i++) {
        vxTab& t = tb->tabs[i];
        // The bounds are strict, so a click on a tab's edge pixel or in a gap between tabs hits
        // nothing.
        if (t.start < rx && rx < t.end) {
            // A click on the active tab changes nothing and fires nothing.
            if (t.active)
                return 0;
            for (int k = 0; k < tb->count; k++)
                tb->tabs[k].active = false;
            t.active = true;
            // The bar is painted before the main code fires, so the callback sees the new active
            // tab.
            tb->paint();
            tb->fire(0);
            return 0;
        }
    }
    return 0;
}

intptr_t tabbar_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxTabBar* tb = self(h);
    switch (code) {
    case vxev_close:
        tb->close();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
        return click(tb, h, (int)a.a1);
    case vxev_focusin:
        return tb->focusIn();
    case vxev_focusout:
        tb->focusOut();
        return 0;
    case vxev_enable:
        tb->enable(true);
        return 0;
    case vxev_disable:
        tb->disable();
        return 0;
    default:
        return 0;
    }
}

constexpr vxelem_ops tabbar_ops = {"tab bar", tabbar_event, tabbar_paint};

} // namespace

vxTabBar::vxTabBar() : head(&tabbar_ops, this)
{
    reset();
}

void vxTabBar::reset()
{
    resetElement();
    style = 1;
    autoNumber = 0;
}

VXELEM_OPEN(vxTabBar)

bool vxTabBar::openText(const char* text)
{
    close();
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    std::vector<std::string> captions;
    vxcfgstr_table(o.words.v, o.start, &captions, &style, &autoNumber);
    // Without a "tabs=" word, count and the captions left from before stay, since reset and close
    // do not clear them.
    if (!captions.empty()) {
        // Captions beyond the store are left out; each is cut to its room, number included.
        count = (int)std::min<size_t>(captions.size(), maxTabs);
        for (int i = 0; i < count; i++) {
            vxTab& t = tabs[i];
            // autoNumber counts up as it is used: "autonumber=1" with captions A and B gives "A
            // [1]" and "B [2]" and leaves 3.
            if (autoNumber)
                std::snprintf(t.caption, sizeof t.caption, "%s [%d]", captions[(size_t)i].c_str(), autoNumber++);
            else
                std::snprintf(t.caption, sizeof t.caption, "%s", captions[(size_t)i].c_str());
        }
    }
    int sum = 0;
    for (int i = 0; i < count; i++) {
        vxTab& t = tabs[i];
        // Opening always makes the first tab the only active one.
        t.active = i == 0;
        t.textColor = head.textColor;
        // A tab is at least 60 pixels wide; a caption 70 pixels wide gives 80.
        t.width = std::max(60, vxfont_textwidth(head.fontId, t.caption) + 10);
        sum += t.width;
    }
    vxgeom_defaultxs(&head.geometry, 20 + sum);
    vxgeom_defaultys(&head.geometry, vxfont_height(head.fontId) + 8);
    vxgeom_compute(&head.geometry);
    // The bar takes the keyboard focus unless the header's noKeyFocus is set.
    attach(true, !head.noKeyFocus, true, false, false);
    paint();
    return true;
}

void vxTabBar::close()
{
    if (!head.isOpen)
        return;
    detach();
    reset();
}

void vxTabBar::select(int index)
{
    // With no tabs, index becomes -1 and no tab is active.
    if (index > count - 1)
        index = count - 1;
    for (int i = 0; i < count; i++)
        tabs[i].active = i == index;
    paint();
}

int vxTabBar::active() const
{
    // Only the first active tab is reported if more than one is set.
    for (int i = 0; i < count; i++)
        if (tabs[i].active)
            return i;
    return -1;
}
