// vxComboBox: one line showing the selected entry with a square button at its right; a
// click or Return opens the list of all entries in a pop-up window under it, where the
// entry under the pointer is highlighted and a click chooses it. The wheel and the Up and
// Down keys choose the previous or next entry at once. It fires its main code whenever the
// user chooses (also without a change).
//
//   vxComboBox farbe("x=10,y=10,xs=120,entries=Rot|Grün|Blau,start=1");
//   ... code == farbe.head.codes[0]: farbe.getIndex(), farbe.getText()
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/window/window.h"

#include <string>

struct vxComboBox {
    static constexpr int maxEntries = 100;
    static constexpr int entryRoom = 59;   // characters of one entry

    vxElementHeader head;
    int count = 0;
    int selected = 0;
    char entries[maxEntries][entryRoom + 1] = {};
    int textY = 0;
    int buttonX = 0, buttonWidth = 0;
    bool buttonPressed = false;
    vxWindow dropDown;                     // the pop-up window of the list
    int listX = 0, listY = 0, listWidth = 0, listHeight = 0;
    int highlighted = -1;                  // -1: none
    bool dropDownOpen = false;
    bool noButton = false;                 // the button shows only while focused
    bool rightAlign = false;

    vxComboBox();
    ~vxComboBox() { close(); }
    vxComboBox(const vxComboBox&) = delete;
    vxComboBox& operator=(const vxComboBox&) = delete;

    void reset();
    // The element words; "entries="/"contents=" (split at '|'), "start=" (the selected
    // index, kept within the entries), "nobutton" anywhere in the text, "right",
    // "align=right", "rightaligned". False, closed, when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    // Closes an open list first (its capture released), then leaves the parent.
    void close();
    // No entries, selected 0; no paint.
    void clearEntries();
    // The next entry (at most entryRoom characters; entries past maxEntries are dropped);
    // paints when it is the first.
    void addEntry(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void addEntryText(const char* text);
    // Selected = index within the entries; paints when it changed; fires nothing.
    void select(int index);
    void setIndex(int index);
    // Selects the first entry equal to text (case-sensitive); nothing when none is.
    void selectText(const char* text);
    int getIndex() const { return selected; }
    // The selected entry (room bytes, zero included); "" when there is none.
    void getText(char* out, int room) const;
    std::string getText() const;
    void setFocus();
    bool focusIn();
    void layoutButton();
    void mouseDown(int rx, int ry);
    void openDropDown(int highlight);
    void closeDropDown();
    void paintDropDown();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }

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
    int rightEdge() { return vxelem_rightedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
};
static_assert(vxelem_has_members<vxComboBox, vxrow_combobox, vxm_focusin>);
