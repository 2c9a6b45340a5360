// A numeric field with two small arrow buttons at its right edge. The value is an
// integer, shown with at least `digits` digits (zero-padded) and, with `decimals`, a
// decimal point before the last ones (the integer then counts hundredths, ...). The
// buttons (held: a step at once, more every repeatMs from 5 x repeatMs on), the wheel and
// Up/Down while editing step it by stepSize within minValue..maxValue, always onto a
// multiple of the step. Typing edits like a line input; when editing ends the typed text
// is read back and shown as a value of the grid again.
//
// Fires its main code after a step by wheel, keys or a button press, when a held button
// is let go, when editing ends and on Enter with "keepfocus"; its change code
// (codes[14]) on every printable key, Delete and Backspace.
//
// Words: the element words; "maxlen=", "align=right", "keepfocus", "password" as the line
// input ("default=" is taken there too and gives no value); "min=", "max=", "step=",
// "def="/"start=" (the value), "digits=", "decimal=".
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/linecore.h"

#include <cstdint>
#include <string>

constexpr int vxupdown_repeatkey = 1;   // library timer key of a held button

struct vxUpDownControl {
    vxElementHeader head;
    int decimals = 0;     // digits after the point, 0..9
    vxLineCore line;
    int buttonWidth = 0;
    int buttonsX = 0, buttonsY = 0;   // the button column, in the parent's coordinates
    int buttonHeight = 0;
    bool upPressed = false, downPressed = false;
    int minValue = -100000, maxValue = 100000;
    int stepSize = 1;     // 0 or less counts as 1
    int startValue = 0;
    int digits = 0;       // 0: as many as needed
    int repeatMs = 100;

    vxUpDownControl();
    ~vxUpDownControl() { close(); }
    vxUpDownControl(const vxUpDownControl&) = delete;
    vxUpDownControl& operator=(const vxUpDownControl&) = delete;

    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    // When open: both timers stop, the parent lets go, the defaults come back.
    void close();
    void reset();
    void paint() { vxelem_paint(&head); }

    // The value brought onto the grid and into the limits, shown.
    void setValue(int value);
    // The text as it is (neither formatted nor limited), shown.
    void setText(const char* text);
    void setText2(const char* text) { setText(text); }
    std::string getText() const { return line.text; }
    // Copies the text into out (room bytes, the zero included).
    void getText(char* out, int room) const { vxline_copytext(&line, out, room); }
    // The text read as an integer in units of the last decimal ("1,5" with two decimals
    // is 150); digits past the decimals are dropped; limited to the int range.
    int getValue() const;
    // The text becomes the value on the step grid, within the limits, formatted.
    void formatValue(int64_t value);
    // One step up (+1) or down (-1): shown, selected while editing, and the main code
    // unless quiet. False when the callback closed or freed the control.
    bool step(int direction, bool quiet);
    void setFocus() { vxline_focus(&line); }
    void selectAll() { vxline_selectall(&line); }
    void clearSelection() { vxline_clearselection(&line); }
    bool hasSelection() const { return vxline_hasselection(&line); }
    void selectRange(int from, int to) { vxline_selectrange(&line, from, to); }
    std::string selectedText() const { return vxline_selectedtext(&line); }
    void deleteSelection() { vxline_deleteselection(&line); }
    intptr_t handleEvent(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                         intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0)
    {
        return vxelem_handleevent(&head, code, vxEventArgs{a1, a2, a3, a4, a5, a6, a7, a8});
    }

    // The element block.
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void relayout() { vxelem_relayout(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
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
};
static_assert(vxelem_has_members<vxUpDownControl, vxrow_updowncontrol>);
