// vxSlide: a horizontal slider whose value is a per cent (0 .. 100). It is dragged,
// clicked beside the knob (steps of 5), wheeled or moved with the cursor keys, Home and
// End, and fires its main code at every change.
//
//   vxSlide volume;
//   volume.open("x=10,y=40,xs=200,default=40,showpos");
//   ... if (code == volume.head.codes[0]) set_volume(volume.getValue());
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"

struct vxSlide {
    vxElementHeader head;
    int knobX = 0;          // knob offset from the track's left end, 0 .. xs - knobWidth - 4
    int knobWidth = 30;
    int knobColor = 0;
    int grabX = 0;          // pointer offset from x at the last drag step
    double value = 0;       // per cent
    bool dragging = false;
    bool showPos = false;   // the value is shown as text

    vxSlide();
    ~vxSlide() { close(); }
    vxSlide(const vxSlide&) = delete;
    vxSlide& operator=(const vxSlide&) = delete;

    void reset();
    // Words: the element words, "default="/"def="/"start=" (the value), "showpos".
    // Default height 12; there is no default width.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    void placeKnob();
    // 5 up or down, within 0 .. 100; they fire. Nothing while greyed.
    void stepUp();
    void stepDown();
    // Within 0 .. 100; shown, not fired.
    void setValue(int percent);
    void setText(const char* text);
    int getValue() const { return int(value); }

    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void relayout() { vxelem_relayout(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int rightEdge() { return vxelem_rightedge(&head); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
};
static_assert(vxelem_has_members<vxSlide, vxrow_slide>);
