// The scroll bar's life, layout and painting.
#include "vexa/gui/widgets/scrollbar.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/options/geometry.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/widgets/scrollbar_input.h"

#include <algorithm>

namespace {

// Each shown bar is painted with its two arrows; when both bars show, the square where they meet
// gets the track colour.
void scrollbar_paint(vxElementHeader* h)
{
    auto* s = static_cast<vxScrollBar*>(h->self);
    const vxGeometry& g = h->geometry;
    if (s->verticalShown) {
        s->paintVertical(false);
        s->paintArrow(vxarrow_up, false);
        s->paintArrow(vxarrow_down, false);
    }
    if (s->horizontalShown) {
        s->paintHorizontal(false);
        s->paintArrow(vxarrow_left, false);
        s->paintArrow(vxarrow_right, false);
    }
    if (s->verticalShown && s->horizontalShown)
        vxpxmap_fillrect(h->parentPxmap, g.x + g.xs - s->vThickness, g.y + g.ys - s->hThickness, s->vThickness,
                         s->hThickness, s->trackColor);
}

constexpr vxelem_ops scrollbar_ops = {"scroll bar", vxscrollbar_event, scrollbar_paint};

int clamp_percent(int v)
{
    return std::clamp(v, 0, 100);
}

// Space before the thumb, the thumb and the space after it, on a track of that length.
void place_thumb(int track, int size, int pos, int* before, int* length, int* after)
{
    *length = std::max(track * size / 100, 5);
    *before = std::max((track - *length) * pos / 100, 0);
    *after = std::max(track - *before - *length, 0);
}

} // namespace

vxScrollBar::vxScrollBar() : head(&scrollbar_ops, this)
{
    reset();
}

void vxScrollBar::reset()
{
    resetElement();
    horizontalShown = verticalShown = false;
    hGrabbed = vGrabbed = false;
    repeatMs = 100;
    vThickness = hThickness = 15;
    leftPressed = rightPressed = upPressed = downPressed = false;
    // Half-size thumbs in the middle until the owner sets them.
    vPos = vSize = hPos = hSize = 50;
}

void vxScrollBar::open(vxElementCallback userCallback, void* userData, vxElementCallback parentCallback,
                       void* parentData, vxpxmap* parentPxmap, int x, int y, int xs, int ys, bool vertical,
                       bool horizontal, int thickness, bool paintNow)
{
    close();
    // The colours are taken from the current scheme at each open.
    trackColor = vxcolor_get(vxcolor_dark);
    grabbedColor = vxcolor_get(vxcolor_light);
    faceColor = vxcolor_get(vxcolor_grey);
    arrowColor = vxcolor_get(vxcolor_black);
    shadowColor = vxcolor_get(vxcolor_black);
    head.parentPxmap = parentPxmap;
    head.parentCallback = parentCallback;
    head.parentData = parentData;
    head.userCallback = userCallback;
    head.userData = userData;
    vxGeometry& g = head.geometry;
    vxgeom_init(&g);
    // Without a parent map the parent size is 0 by 0.
    vxgeom_setparent(&g, parentPxmap ? parentPxmap->width : 0, parentPxmap ? parentPxmap->height : 0);
    g.x = x;
    g.y = y;
    g.xs = xs;
    g.ys = ys;
    vxgeom_keep(&g);
    verticalShown = vertical;
    horizontalShown = horizontal;
    // A thickness of 0 keeps the 15 from reset; any other value sets both thicknesses.
    if (thickness != 0)
        vThickness = hThickness = thickness;
    head.isOpen = true;
    vxgeom_compute(&g);
    vxelem_guard guard(&head);
    // Attached without mouse or key input; presses reach the bar through its owner, as the list
    // box passes each event on to handleEvent.
    attach(false, false, false, false, false);
    if (!guard.alive())
        return;
    // The painters read the positions that layout sets, so layout comes before the paint.
    layout();
    if (paintNow)
        paint();
}

void vxScrollBar::close()
{
    if (!head.isOpen)
        return;
    vxelem_guard guard(&head);
    // Closing during a drag or a held arrow releases the mouse first.
    if (head.captured)
        releaseMouse();   // a drag or a held arrow ends with the bar
    if (!guard.alive())
        return;
    detach();
    // The bar's timer is removed before reset.
    vxtimer_remove(&head, 0);
    reset();
}

void vxScrollBar::setVPos(int percent)
{
    // Each setter clamps to 0..100 and lays the bar out again, without painting.
    vPos = clamp_percent(percent);
    layout();
}

void vxScrollBar::setVSize(int percent)
{
    vSize = clamp_percent(percent);
    layout();
}

void vxScrollBar::setHPos(int percent)
{
    hPos = clamp_percent(percent);
    layout();
}

void vxScrollBar::setHSize(int percent)
{
    hSize = clamp_percent(percent);
    layout();
}

int vxscrollbar_vtrack(const vxScrollBar* s)
{
    // The track lies between the arrows, each hThickness tall, less the corner square when the
    // horizontal bar shows: a height of 150 at thickness 15 with no horizontal bar gives 120.
    return s->head.geometry.ys - 2 * s->hThickness - (s->horizontalShown ? s->hThickness : 0);
}

int vxscrollbar_htrack(const vxScrollBar* s)
{
    return s->head.geometry.xs - 2 * s->vThickness - (s->verticalShown ? s->vThickness : 0);
}

void vxScrollBar::layout()
{
    const vxGeometry& g = head.geometry;
    int aw = vThickness, ah = hThickness;
    // Arrow buttons on either bar are vThickness wide and hThickness tall.
    arrowW = aw;
    arrowH = ah;
    // The vertical bar is the rightmost column of the rectangle.
    vBarX = g.x + g.xs - aw;
    vBarY = g.y;
    place_thumb(vxscrollbar_vtrack(this), vSize, vPos, &vSpaceAbove, &vThumbLength, &vSpaceBelow);
    // The thumb starts below the up arrow and the space above it.
    vThumbTop = vBarY + ah + vSpaceAbove;
    hBarX = g.x;
    hBarY = g.y + g.ys - ah;
    place_thumb(vxscrollbar_htrack(this), hSize, hPos, &hSpaceLeft, &hThumbLength, &hSpaceRight);
    hThumbLeft = hBarX + aw + hSpaceLeft;
    leftX = g.x;
    leftY = hBarY;
    // The right and down arrows stop short of the corner square when the other bar shows.
    rightX = g.x + g.xs - aw - (verticalShown ? aw : 0);
    rightY = hBarY;
    upX = vBarX;
    upY = g.y;
    downX = vBarX;
    downY = g.y + g.ys - ah - (horizontalShown ? ah : 0);
}

void vxScrollBar::paintVertical(bool invalidate)
{
    vxpxmap* pm = head.parentPxmap;
    // The track starts under the up arrow, one hThickness down.
    int aw = vThickness, top = vBarY + hThickness;
    int thumb = vGrabbed ? grabbedColor : faceColor;
    if (vSpaceAbove > 0)
        vxpxmap_fillrect(pm, vBarX, top, aw, vSpaceAbove, trackColor);
    // The thumb is filled 2 pixels in, and the 2-pixel raised frame is drawn over its edge.
    vxpxmap_fillrect(pm, vBarX + 2, vThumbTop + 2, aw - 4, vThumbLength - 4, thumb);
    vxdecor_frame(pm, 2, false, vBarX, vThumbTop, aw, vThumbLength, thumb, trackColor, shadowColor, grabbedColor);
    if (vSpaceBelow > 0)
        vxpxmap_fillrect(pm, vBarX, vThumbTop + vThumbLength, aw, vSpaceBelow, trackColor);
    // The whole track is flushed, the spaces above and below the thumb included.
    if (invalidate)
        invalidateRect(vBarX, top, aw, vxscrollbar_vtrack(this));
}

void vxScrollBar::paintHorizontal(bool invalidate)
{
    vxpxmap* pm = head.parentPxmap;
    int ah = hThickness, left = hBarX + vThickness;
    int thumb = hGrabbed ? grabbedColor : faceColor;
    if (hSpaceLeft > 0)
        vxpxmap_fillrect(pm, left, hBarY, hSpaceLeft, ah, trackColor);
    vxpxmap_fillrect(pm, hThumbLeft + 2, hBarY + 2, hThumbLength - 4, ah - 4, thumb);
    vxdecor_frame(pm, 2, false, hThumbLeft, hBarY, hThumbLength, ah, thumb, trackColor, shadowColor, grabbedColor);
    if (hSpaceRight > 0)
        vxpxmap_fillrect(pm, hThumbLeft + hThumbLength, hBarY, hSpaceRight, ah, trackColor);
    if (invalidate)
        invalidateRect(left, hBarY, vxscrollbar_htrack(this), ah);
}

void vxScrollBar::paintArrow(int which, bool invalidate)
{
    static const char* const names[] = {"up", "down", "left", "right"};
    // An unknown arrow code draws nothing.
    if (which < vxarrow_up || which > vxarrow_right)
        return;
    int x = 0, y = 0;
    bool pressed = false, big = false;
    switch (which) {
    case vxarrow_up: x = upX, y = upY, pressed = upPressed, big = vThickness > 15; break;
    case vxarrow_down: x = downX, y = downY, pressed = downPressed, big = vThickness > 15; break;
    case vxarrow_left: x = leftX, y = leftY, pressed = leftPressed, big = hThickness > 15; break;
    default: x = rightX, y = rightY, pressed = rightPressed, big = hThickness > 15; break;
    }
    vxpxmap* pm = head.parentPxmap;
    vxpxmap_fillrect(pm, x, y, arrowW, arrowH, faceColor);
    vxdecor_frame(pm, 2, pressed, x, y, arrowW, arrowH, faceColor, trackColor, shadowColor, grabbedColor);
    // A pressed arrow's glyph moves one pixel down and right.
    int off = pressed ? 1 : 0;
    // A bar thicker than the default 15 gets the large arrow.
    if (big)
        vxdecor_arrow(pm, names[which], x + off, y + off, arrowW, arrowH, arrowColor);
    else
        vxdecor_smallarrow(pm, names[which], x + off, y + off, arrowW, arrowH, arrowColor);
    if (invalidate)
        invalidateRect(x, y, arrowW, arrowH);
}

vxScrollBarLook vxscrollbar_look(const vxScrollBar* s)
{
    const vxGeometry& g = s->head.geometry;
    vxScrollBarLook l;
    l.pxmap = s->head.parentPxmap;
    // A disabled bar reads as not open in the copy.
    l.open = s->head.isOpen && s->head.enabled;
    l.vertical = s->verticalShown;
    l.horizontal = s->horizontalShown;
    l.x = g.x, l.y = g.y, l.xs = g.xs, l.ys = g.ys;
    l.vThickness = s->vThickness, l.hThickness = s->hThickness;
    l.vThumbTop = s->vThumbTop, l.vThumbLength = s->vThumbLength;
    l.hThumbLeft = s->hThumbLeft, l.hThumbLength = s->hThumbLength;
    l.vGrabbed = s->vGrabbed, l.hGrabbed = s->hGrabbed;
    l.up = s->upPressed, l.down = s->downPressed, l.left = s->leftPressed, l.right = s->rightPressed;
    // Colours in the order track, grabbed, face, arrow, shadow.
    const int colors[5] = {s->trackColor, s->grabbedColor, s->faceColor, s->arrowColor, s->shadowColor};
    std::copy(colors, colors + 5, l.colors);
    return l;
}

bool vxscrollbar_leaveout(const vxScrollBar* s, int x, int y, int* w, int* h)
{
    // A rectangle clear of both bars is kept whole.
    if (!vxscrollbar_overlaps(s, x, y, *w, *h))
        return true;
    // The bars lie along the right and the bottom edge: the column from vBarX and the row
    // from hBarY, each across the whole bar. Cut off where they span the rectangle.
    const vxGeometry& g = s->head.geometry;
    // The sums are taken in 64 bits, so x + w cannot overflow.
    int64_t right = int64_t(x) + *w, bottom = int64_t(y) + *h;
    int64_t barRight = int64_t(g.x) + g.xs, barBottom = int64_t(g.y) + g.ys;
    int64_t newRight = right, newBottom = bottom;
    // At x 10 with xs 200, vBarX is 195. A rectangle from x 100 that is 105 wide ends at 205; if
    // it also lies within the bar's height, its width is cut to 95. One that ends at 300, past the
    // bar's right edge, cannot be cut, so the result is false.
    if (s->verticalShown && s->vBarX < right) {
        if (y < g.y || bottom > barBottom || right > barRight)
            return false;
        // The lower bound x keeps the width from going negative.
        newRight = std::max<int64_t>(std::min<int64_t>(right, s->vBarX), x);
    }
    if (s->horizontalShown && s->hBarY < bottom) {
        if (x < g.x || right > barRight || bottom > barBottom)
            return false;
        newBottom = std::max<int64_t>(std::min<int64_t>(bottom, s->hBarY), y);
    }
    *w = int(newRight - x);
    *h = int(newBottom - y);
    return true;
}

bool vxscrollbar_overlaps(const vxScrollBar* s, int x, int y, int w, int h)
{
    // A closed bar, or a rectangle with no width or height, never overlaps.
    if (!s->head.isOpen || w <= 0 || h <= 0)
        return false;
    const vxGeometry& g = s->head.geometry;
    auto meets = [&](int bx, int by, int bw, int bh) {
        // The edges are half-open: rectangles that only touch do not meet.
        return x < bx + bw && bx < x + w && y < by + bh && by < y + h;
    };
    // Each bar is tested across the element's whole length, arrows and corner included.
    return (s->verticalShown && meets(s->vBarX, g.y, s->vThickness, g.ys)) ||
           (s->horizontalShown && meets(g.x, s->hBarY, g.xs, s->hThickness));
}
