// vxCheckBox: a 13 x 13 box (sunken, flat or round) with an optional label to its right.
// A click, Space, "1"/"y"/"j" or "0"/"n" changes it and fires the main code, on the press;
// Enter moves the focus on.
//
//   vxCheckBox sound("Ton an,x=10,y=10,checked");
//   if (sound.isChecked()) ...
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"

#include <cstddef>

struct vxCheckBox {
    static constexpr int labelRoom = 199;   // characters of the label

    vxElementHeader head;
    bool round = false;
    bool checked = false;
    bool boxOnly = false;                   // only the box, centred, no label
    bool no3d = false;                      // a flat square
    bool lightFrame = false;                // the flat square framed in dark, not black
    int tickColor = 0;
    char label[labelRoom + 1] = {};
    int labelColor = 0;
    int greyTextColor = 0;

    vxCheckBox();
    explicit vxCheckBox(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxCheckBox() { close(); }
    vxCheckBox(const vxCheckBox&) = delete;
    vxCheckBox& operator=(const vxCheckBox&) = delete;

    void reset();
    // The first word is the label; then the element words and "checked", "round",
    // "boxonly", "2d"/"no3d", "lightframe". Its background is white unless a background
    // word says otherwise. False, closed, when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }

    // Stores and paints when it differs; fires nothing.
    void setChecked(bool on);
    bool isChecked() const { return checked; }
    // Asks the parent to move the focus to the next element.
    void enterPressed();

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
static_assert(vxelem_has_members<vxCheckBox, vxrow_checkbox>);
