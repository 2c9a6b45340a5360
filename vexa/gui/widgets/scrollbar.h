// vxScrollBar: a vertical bar, a horizontal bar, or both, over the right and bottom edges
// of its owner's rectangle. It is not opened from option text: an owner (editor, list box,
// terminal, view) embeds one, opens it over its own rectangle, hands it its mouse events
// and receives the scroll codes through the bar's user callback as (owner data, code,
// value). Positions and thumb sizes are per cent of the owner's content.
//
//   bar.open(vxelem_eventcallback, &owner.head, owner.head.parentCallback,
//            owner.head.parentData, owner.head.parentPxmap, x, y, xs, ys, true, false, 0);
//   bar.setVSize(ys * 100 / contentHeight);
//   ... owner's handler: vxelem_handleevent(&bar.head, code, a) for every event, then
//       3008/3009 line up/down, 3012/3013 page up/down, 3016 a1 = the new position ...
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"

// The codes a scroll bar reports to its owner (3014 and 3015 are not used).
enum vxScrollCode {
    vxscroll_lineup = 3008,
    vxscroll_linedown = 3009,
    vxscroll_left = 3010,
    vxscroll_right = 3011,
    vxscroll_pageup = 3012,
    vxscroll_pagedown = 3013,
    vxscroll_vpos = 3016,   // the vertical thumb was dragged: value = the new position
    vxscroll_hpos = 3017,   // the horizontal thumb was dragged: value = the new position
};

enum vxScrollArrow { vxarrow_up, vxarrow_down, vxarrow_left, vxarrow_right };

// What a bar shows: two bars of the same look paint the same pixels.
struct vxScrollBarLook {
    const vxpxmap* pxmap = nullptr;
    bool open = false, vertical = false, horizontal = false;
    int x = 0, y = 0, xs = 0, ys = 0, vThickness = 0, hThickness = 0;
    int vThumbTop = 0, vThumbLength = 0, hThumbLeft = 0, hThumbLength = 0;
    bool vGrabbed = false, hGrabbed = false, up = false, down = false, left = false, right = false;
    int colors[5] = {};
    bool operator==(const vxScrollBarLook&) const = default;
};

struct vxScrollBar {
    vxElementHeader head;
    bool horizontalShown = false, verticalShown = false;
    int trackColor = 0, grabbedColor = 0, faceColor = 0, arrowColor = 0, shadowColor = 0;
    bool hGrabbed = false, vGrabbed = false;
    int repeatMs = 100;
    int vThickness = 15, hThickness = 15;
    // The vertical bar: its column, the track around the thumb, the drag's start.
    int vBarX = 0, vBarY = 0, vSpaceAbove = 0, vSpaceBelow = 0, vThumbLength = 0, vThumbTop = 0;
    int vDragY = 0, vDragThumbTop = 0;
    // The horizontal bar, likewise across.
    int hBarX = 0, hBarY = 0, hSpaceLeft = 0, hSpaceRight = 0, hThumbLength = 0, hThumbLeft = 0;
    int hDragX = 0, hDragThumbLeft = 0;
    int arrowW = 15, arrowH = 15;
    int leftX = 0, leftY = 0, rightX = 0, rightY = 0, upX = 0, upY = 0, downX = 0, downY = 0;
    bool leftPressed = false, rightPressed = false, upPressed = false, downPressed = false;
    int vPos = 50, vSize = 50, hPos = 50, hSize = 50;

    vxScrollBar();
    ~vxScrollBar() { close(); }
    vxScrollBar(const vxScrollBar&) = delete;
    vxScrollBar& operator=(const vxScrollBar&) = delete;

    void reset();
    // Over (x, y, xs, ys) of the parent's pixel map; thickness 0 keeps 15 pixels. The bar
    // registers with the parent without mouse events: the owner hands it its events. It
    // paints itself unless paintNow is false (an owner that draws nothing for now paints it
    // with its own next paint).
    void open(vxElementCallback userCallback, void* userData, vxElementCallback parentCallback, void* parentData,
              vxpxmap* parentPxmap, int x, int y, int xs, int ys, bool vertical, bool horizontal, int thickness,
              bool paintNow = true);
    // Ends a drag or a held arrow (capture and timer included) and leaves the parent.
    void close();
    // Per cent, kept within 0..100; they lay the bar out again but do not paint.
    void setVPos(int percent);
    void setVSize(int percent);
    void setHPos(int percent);
    void setHSize(int percent);
    void layout();
    void paint() { vxelem_paint(&head); }
    void paintVertical(bool invalidate);
    void paintHorizontal(bool invalidate);
    void paintArrow(int which, bool invalidate);
    // Lets go of every arrow and thumb without notice (the pointer left the owner).
    void cancel();
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }

    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxScrollBar, vxrow_scrollbar>);

vxScrollBarLook vxscrollbar_look(const vxScrollBar* s);
// True when (x, y, w, h) of the parent's pixel map touches a bar that is shown.
bool vxscrollbar_overlaps(const vxScrollBar* s, int x, int y, int w, int h);
// Narrows *w and *h so that (x, y, *w, *h) leaves out every pixel the bars paint (they
// cover their column and row, the corner between them included); false, and nothing
// changed, when what is left of the rectangle is no rectangle.
bool vxscrollbar_leaveout(const vxScrollBar* s, int x, int y, int* w, int* h);
