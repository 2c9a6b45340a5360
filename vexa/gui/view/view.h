// vxView: a rectangle of its parent (a window's page, a tool or menu bar, a mark-up page,
// a view inside a view) that shows part of a larger content pixel map and scrolls over it.
// It is an element of its parent and at the same time the parent of the elements opened
// while it is current: it keeps their table, routes pointer, wheel, key and focus events
// to them in content coordinates, answers their requests and copies what they draw to the
// screen through its own parent. Draw commands (1001-1050) draw into its content; the
// view then repaints itself within 200 ms, once however many commands came.
//
//   vxView v;
//   v.open("x=10,y=10,xs=200,ys=150,pxs=200,pys=1000,bgcolor=ffffff");   // scrolls down
//   v.select();                     // new elements and draw commands go to v
//   vxg_text(4, 4, 0, "Hallo");
//   button.open("OK,x=20,y=900");   // at content (20, 900)
//
// Content coordinates: a content point (cx, cy) lies at (x + offsetX - scrollX + cx,
// y + offsetY - scrollY + cy) of the parent. A content smaller than the view is centred
// (offsetX, offsetY); a content more than 21 pixels larger gets a scroll bar.
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <unordered_map>
#include <vector>

// One entry of a view's child table; its index is the child's handle.
struct vxViewChild {
    bool inUse = false;
    int x = 0, y = 0, xs = 0, ys = 0;        // in content coordinates
    void* object = nullptr;                  // the child's header
    vxElementCallback handler = nullptr;
    bool wantsMouse = false;                 // mouse events by hit test
    bool takesKeyFocus = false;              // may take the focus by Tab
    bool wantsHover = false;                 // 2025 / 2024 when the pointer enters / leaves
    bool ownScrollBar = false;
    bool takesTab = false;                   // a Tab while it has the focus is its own
};

// Header code indexes of the view's mouse codes, fired with the content position.
enum vxViewCode {
    vxviewcode_leftdown = 1, vxviewcode_leftup = 2, vxviewcode_middledown = 3, vxviewcode_middleup = 4,
    vxviewcode_rightdown = 5, vxviewcode_rightup = 6, vxviewcode_leftdouble = 7, vxviewcode_rightdouble = 8,
    vxviewcode_move = 9, vxviewcode_wheelup = 12, vxviewcode_wheeldown = 13,
};

struct vxView {
    vxElementHeader head;
    bool sharesParentPxmap = false;    // the content is the parent's pixel map itself
    int hoveredChild = -1;
    int capturedChild = -1;
    std::vector<vxViewChild> children; // its size is the table's high-water mark
    // The entries of each child object, and no free entry before firstFree: adding and
    // removing a child cost the same in a table of thousands.
    std::unordered_multimap<const void*, int> childEntries;
    int firstFree = 0;
    int focusedChild = -1;
    int mouseX = 0, mouseY = 0;        // last pointer position in content coordinates
    bool autoRefresh = true;           // draw commands schedule a repaint
    bool openglArea = false;
    vxScrollBar scrollBar;
    vxScrollBarLook barPainted;        // the bar as this view last painted it
    int scrollX = 0, scrollY = 0;      // content position of the visible top-left corner
    int offsetX = 0, offsetY = 0;      // centring of a content smaller than the view
    bool vScrollAllowed = true, hScrollAllowed = true;
    bool vScrollAnnounced = false;     // the parent was told of a vertical bar (8013)
    bool noKeyScroll = false;
    bool scrollWheelAlways = false, autoFocus = false;   // accepted, without effect
    vxpxmap ownContent;
    vxpxmap* content = &ownContent;    // ownContent, or the parent's pixel map when shared

    vxView();
    ~vxView() { close(); }
    vxView(const vxView&) = delete;
    vxView& operator=(const vxView&) = delete;

    void reset();
    // Option words: the element words, the pixel-map words (format, "pxs="/"pys=" content
    // size, "noredraw", "nostandardview", "opengl"), "noverticalscrollbar",
    // "nohorizontalscrollbar", "nokeyscroll", "standardview". A view opened without a
    // background word is black. False when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    // New elements and draw commands go to this view from now on.
    void select();
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }
    // A new content size (0 keeps a side), cleared with the background; scrolls to 0.
    void resizeContent(int xs, int ys, bool hScrollAllowed, bool vScrollAllowed);
    // The content size less the scroll bars shown.
    int getWidth() const;
    int getHeight() const;
    int getMouseX() const { return mouseX; }
    int getMouseY() const { return mouseY; }
    void stretchImage(vxpxmap* source, int x, int y, int w, int h, int sx, int sy, int sw, int sh);
    bool drawXpm(int x, int y, const char* const* lines);

    // Scrolling by pixels (only while the bar of that direction is shown) and to a per cent
    // of the content.
    void scrollUp(int n);
    void scrollDown(int n);
    void scrollLeft(int n);
    void scrollRight(int n);
    void scrollToY(int percent);
    void scrollToX(int percent);
    // Brings the child's top-left corner into the visible area.
    void showChild(int index);

    // The child table behind the requests.
    int addChild(vxElementCallback handler, void* object, int x, int y, int xs, int ys, int flags);
    void removeChild(void* object);
    void clearChildren();
    void moveChild(int handle, int x, int y, int xs, int ys);
    bool focusChild(int handle);
    void focusNext();
    void flushChildCaches();
    // True when the handle names an entry of the table that is in use.
    bool isChild(int handle) const;

    void layout();
    void updateScrollBars();
    void paint() { vxelem_paint(&head); }
    // The scroll bar into the parent's pixel map (it does not ask for the screen).
    void paintBar();
    // A content rectangle to the parent's pixel map and the screen.
    void paintRect(int x, int y, int w, int h);
    // Its own focus: in (false when focused already or noKeyFocus) and out; neither paints.
    bool focusIn();
    void focusOut();
    void setHandler(vxElementCallback callback, void* data)
    {
        head.userCallback = callback;
        head.userData = data;
    }
    void stopRefresh() { head.refreshOn = false; }
    void startRefresh(bool paintNow);

    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void setFontId(int font) { vxelem_setfontid(&head, font); }
};
static_assert(vxelem_has_members<vxView, vxrow_view, vxm_focusin | vxm_focusout>);

// The header code index a pointer event fires (vxViewCode); 0 for none (a middle
// double click). Terminals fire the same codes.
int vxview_codeindex(int code);

// After drawing into a view's content from outside (a window's drawing operations): the
// view repaints itself within 200 ms, when its refresh is on.
void vxview_schedule(vxView* v);

// Painters of content not drawn yet. A helper that draws into a view's content (a long
// table) may draw only what is in sight and leave the rest for later: it adds a painter,
// which the view asks to draw a content rectangle before it shows that rectangle (a paint
// after a scroll), and to draw everything (w and h -1) before the content is read or
// saved. A clear or new size of the content, and the view's close, drop its painters; a
// painter with nothing left removes itself.
typedef void (*vxview_painter)(void* object, int x, int y, int w, int h);
void vxview_addpainter(vxView* v, vxview_painter fn, void* object);
// Takes the object's painter out of every view.
void vxview_removepainter(void* object);
void vxview_runpainters(vxView* v, int x, int y, int w, int h);
void vxview_droppainters(vxView* v);
