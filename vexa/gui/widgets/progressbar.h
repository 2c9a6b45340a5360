// vxProgressBar: a per cent (0 .. 100) shown as up to 20 dark blue blocks in a sunken
// frame. It takes no input and fires nothing.
//
//   vxProgressBar progress;
//   progress.open("x=10,y=70,xs=200,ys=16");   // the option text must give a size
//   progress.setValue(45);
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"

struct vxProgressBar {
    vxElementHeader head;
    int value = 0;

    vxProgressBar();
    ~vxProgressBar() { close(); }
    vxProgressBar(const vxProgressBar&) = delete;
    vxProgressBar& operator=(const vxProgressBar&) = delete;

    void reset();
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    // Within 0 .. 100; a new value is shown at once.
    void setValue(int percent);
    int getValue() const { return value; }

    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void relayout() { vxelem_relayout(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    int rightEdge() { return vxelem_rightedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxProgressBar, vxrow_progressbar>);
