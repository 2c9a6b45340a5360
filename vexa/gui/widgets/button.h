// vxButton: the push button. A label, an arrow or a picture on a raised face, with hover
// and pressed looks, thin or flat frames, the default-button frame, a hyperlink look and a
// keep-pressed (switch) mode. A click fires the main code on release; a keep-pressed button
// fires the main code when it goes down, codes[2] on every release over it and againCode
// when it is clicked while down.
//
//   vxButton ok("OK,x=10,y=10,default");
//   vxButton up;  up.open("up,arrow,x=%d,y=10,xs=20,ys=20", 80);
//   vxButton save;  save.openWithImage(disk_xpm, "Sichern,x=10,y=40,xs=90,ys=30");
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/painters.h"

#include <cstddef>

struct vxButton {
    static constexpr int labelRoom = 151;   // characters of the label
    static constexpr int urlRoom = 150;     // characters of the "url" value

    vxElementHeader head;
    char label[labelRoom + 1] = {};         // for arrow buttons the arrow's name
    int labelX = 0, labelY = 0;
    bool hasImage = false;
    bool thinBorder = false;
    bool pressed = false;
    bool arrow = false, smallArrow = false, flat = false, defaultButton = false, linkStyle = false;
    bool keepPressed = false, toolButton = false, bigArrow = false;
    vxButtonColours colours;
    vxpxmap picture, greyedPicture;         // the picture and its etched copy
    bool ownsPictures = false;
    char url[urlRoom + 1] = {};
    int textX = 0;                          // label x from "textx="; 0: centred
    int againCode = 0;                      // fired when a keep-pressed button is clicked while down

    vxButton();
    // Opens at once from the formatted option text.
    explicit vxButton(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxButton() { close(); }
    vxButton(const vxButton&) = delete;
    vxButton& operator=(const vxButton&) = delete;

    void reset();
    // The first word is the label; then the element words, the button words ("arrow",
    // "flat", "default", "thinborder", "hyperlink", "keeppressed", "toolbutton", "pressed",
    // ...), "url=" and "textx=". False, closed, when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    // The same with a picture from XPM lines (the program's own, ended as XPM says); greyed,
    // the button shows the picture's etched look. Works on an open button too.
    bool openWithImage(const char* const* xpm, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    bool openWithImageText(const char* const* xpm, const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }
    void placeLabel();

    // Takes the focus unless greyed: focused, scrolled into view, painted.
    void setFocus();
    void press();
    void release();
    void setPressed(bool on) { on ? press() : release(); }
    bool isPressed() const { return pressed; }
    // The label, cut to its room; the label is copied into out (room bytes, terminator included).
    void setText(const char* text);
    void getText(char* out, size_t room) const;
    bool contains(int px, int py) const;

    // The element block.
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
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
};
static_assert(vxelem_has_members<vxButton, vxrow_button>);
