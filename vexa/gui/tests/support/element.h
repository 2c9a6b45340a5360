// A fake element for tests of the shared block and of parents (views, windows): it has
// every block member, records the events it receives and the paints it makes, and lets
// a test react to an event (fire, close, delete it, ...).
//
//   vxtest_parent parent;  parent.select();
//   vxtest_element e;      e.openText("x=10,y=5,xs=20,ys=8");
//   parent.send(e.head.parentHandle, vxev_leftdown, 12, 6);
//   EXPECT_EQ(e.events.back().code, vxev_leftdown);
#pragma once

#include "vexa/gui/element/element.h"

#include <functional>
#include <vector>

struct vxtest_event {
    int code;
    vxEventArgs a;
};

struct vxtest_element {
    vxtest_element();
    ~vxtest_element() { close(); }

    // Opens in the current parent; labelled: the first word is a label. Without size
    // words it is 20 x 10 pixels. Attaches for mouse, key focus (unless "nokeyfocus") and
    // hover.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    // Fills its rectangle with paintColour, then invalidate.
    void paint() { vxelem_paint(&head); }

    // Every block member, one line each.
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void relayout() { vxelem_relayout(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int rightEdge() { return vxelem_rightedge(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
    void setFontId(int font) { vxelem_setfontid(&head, font); }

    // The codes it received, in order (every one, before any reaction).
    std::vector<int> codes() const;

    vxElementHeader head;
    bool labelled = false;
    int paintColour = 0x00FF00;
    int paints = 0;
    std::vector<vxtest_event> events;
    std::string label;
    std::string rest;   // the words no parser took
    // Runs on every event after it was recorded, in place of the default reactions
    // (2001 close, 2018 focusIn, 2019 focusOut, 2028 deferredRedraw, 2039/2040); it may
    // close or delete the element.
    std::function<intptr_t(vxtest_element&, int code, const vxEventArgs&)> react;
};
