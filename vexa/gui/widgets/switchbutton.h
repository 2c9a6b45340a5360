// vxSwitchButton: a push button with a small lamp on its left that lights while it is on.
// Each click (press and release over it) toggles it and fires the main code. It takes no
// keys and never the keyboard focus.
//
//   vxSwitchButton light("Licht,x=10,y=10,xs=80,on");
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/widgets/painters.h"

struct vxSwitchButton {
    static constexpr int captionRoom = 42;   // characters of the caption

    vxElementHeader head;
    bool on = false;                         // the switch's state
    int onColor = 0x00FF00;                  // the lamp while on
    bool thinBorder = false;
    bool pressed = false;
    bool flat = false;
    vxBtnAttr words;                         // the button words as given (the others unused)
    char caption[captionRoom + 1] = {};
    int labelX = 0, labelY = 0;
    int lampX = 0, lampY = 0, lampWidth = 0, lampHeight = 0;   // in the parent's coordinates
    vxButtonColours colours;

    vxSwitchButton();
    ~vxSwitchButton() { close(); }
    vxSwitchButton(const vxSwitchButton&) = delete;
    vxSwitchButton& operator=(const vxSwitchButton&) = delete;

    void reset();
    // The first word is the caption; then the element words and the button words, of
    // which "flat", the thin-border words and "pressed"/"checked"/"on" count. Without a
    // width word it is 0 wide. False, closed, when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }
    void placeLabel();

    // Stores and paints; fires nothing.
    void setOn(bool state);
    bool isOn() const { return on; }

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
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    int rightEdge() { return vxelem_rightedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxSwitchButton, vxrow_switchbutton>);
