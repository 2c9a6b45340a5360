// vxWindow: the library's top-level window. It sits on a platform window whose backing
// pixel map ("server" format) it divides into an optional menu-bar strip and tool-bar
// strip at the top, the page view below them and an optional status bar at the bottom.
// Opening makes the page the current parent and graphic target, so elements and draw
// commands go there. The window fires its own codes for the platform window's events,
// hands key presses to the program as key codes, passes every other event to its views,
// and answers the requests that reach it by copying rectangles of its pixel map to the
// screen.
//
//   vxWindow win("Rechnen,xs=640,ys=480,pys=2000,statusbar");   // a page that scrolls
//   button.open("OK,x=20,y=1900");
//   for (;;) {
//       int code = vxevent_wait();
//       if (code == win.head.codes[0] || code == 0) break;          // closed
//       if (code == win.head.codes[vxviewcode_leftdown]) ...        // a click on the page
//   }
//
// Words of the option text (the first word is the title): geometry (x=, y=, xs=, ys=,
// per cent of the screen), the content size (pxs=, pys= ...), "fullscreen", "modal",
// "nosysmenu", "resize", "maximized", "noquit", "noclose", "popup", "notitle",
// "noredraw", background colours, "menu", "toolbar", "statusbar" (also "=height"), and
// anywhere in the text "directx", "noclipper", "setwindowsize", "depth16bit", "maxxs=",
// "maxys=", "ownpxmap", "transparent", "layered". Every word no parser takes goes on to
// the page.
#pragma once

#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/statusbar.h"

class vxImage;

// Indexes of windowCodes.
enum vxWindowCode {
    vxwincode_minimized = 0,
    vxwincode_restored = 1,
    vxwincode_resized = 2,     // resized or maximised
    vxwincode_filedropped = 3,
    vxwincode_moved = 4,
    vxwincode_activated = 5,
    vxwincode_deactivated = 6,
    vxwincode_painted = 7,     // repainted from its pixel map
    vxwincode_focusin = 8,
    vxwincode_focusout = 9,
    vxwincode_count = 10,
};

constexpr int vxwindow_titlemax = 99;

struct vxWindow {
    vxElementHeader head;              // codes[0]: closed; 1-9, 12, 13: the page's mouse codes
    vxllgui_window platformWindow;
    vxpxmap* pxmap = nullptr;          // the platform window's backing pixel map
    int maxXs = 0, maxYs = 0;          // limits of the page size; 0 = none
    int windowBg = 0;
    bool quitOnClose = true;           // closing ends the program's run
    int menuHeight = 0, statusHeight = 0, toolbarHeight = 0;
    vxStatusBar statusBar;
    int menuCode = 0;                  // taken at every reset; nothing fires it
    int windowCodes[vxwincode_count] = {};
    char title[vxwindow_titlemax + 1] = {};
    vxView page;                       // the one page view
    vxView* currentPage = &page;
    vxView toolbarView, menubarView;
    bool closeOnClose = true;          // closing the platform window closes the window
    bool fullCopyPending = false;      // a copy of the whole pixel map follows: skip the parts

    vxWindow();
    // Formats the option text once and opens the window with it.
    explicit vxWindow(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxWindow() { close(); }
    vxWindow(const vxWindow&) = delete;
    vxWindow& operator=(const vxWindow&) = delete;

    void reset();
    // An open window is closed first. False, with nothing registered, when the platform
    // window cannot be made.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }
    // Fired codes of the window and its page go to the callback instead of the queue.
    void setHandler(vxElementCallback callback, void* data);
    // The page becomes the current parent and graphic target again.
    void select();
    void resizePage(int xs, int ys, bool hScrollAllowed, bool vScrollAllowed);
    // The page area's size (the window without its bars).
    int getWidth() const { return head.geometry.xs; }
    int getHeight() const { return head.geometry.ys; }
    int getMouseX() const { return currentPage->getMouseX(); }
    int getMouseY() const { return currentPage->getMouseY(); }
    // The page painted, the whole pixel map to the screen.
    void repaint();
    // A rectangle of the pixel map to the screen, once screen output has begun; pending
    // deferred repaints are dropped. An empty rectangle copies nothing.
    void redrawRect(int x, int y, int w, int h);
    void redraw();
    void stopRefresh();
    void startRefresh(bool paintNow);
    void restore();
    void minimize();
    // The font of drawText, drawTextBox and printText.
    void setFont(const char* description);

    // Drawing on the page's content; the page repaints itself within 200 ms.
    void clear(int colour);
    void drawRect(int x, int y, int w, int h, int colour);
    void fillRect(int x, int y, int w, int h, int colour);
    void drawText(int x, int y, int colour, const char* text);
    int drawTextBox(int x, int y, int w, int h, int colour, const char* text);
    void printText(int x, int y, int colour, const char* fmt, ...) __attribute__((format(printf, 5, 6)));
    bool drawPictureFile(int x, int y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
    // The same where the picture's own words put it ("x=", "y="), else at (0, 0).
    bool drawPictureFileHere(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // w or h 0 or -1: the whole image.
    void mergeImage(vxImage* image, int x, int y, int w, int h, int srcx, int srcy);

    void resetElement() { vxelem_reset(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxWindow, vxrow_window>);

// The number of open windows (the entry runs its main loop while there are some).
int vxwindow_opencount();
