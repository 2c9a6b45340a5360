// The one-line text field: typing, selecting with keys and mouse, horizontal scrolling,
// the clipboard, right alignment, a password mode that shows '*' for every character and
// a length limit. It fires its change code (codes[14]) on every printable key, Delete and
// Backspace, and its main code when editing ends (or on Enter with "keepfocus").
//
//   vxLineInput name;
//   name.open("x=10,y=10,xs=200,maxlen=40,default=%s", vxcfgstr_quote(previous).c_str());
//   ... name.getText() ...
//
// Words: the element words, "maxlen=" N, "default=" text, "align=right"/"alignright"/
// "rightalign", "keepfocus"/"nofocusswitchwithenter", "password". Without a height it
// is the font's height + 8 high.
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/linecore.h"

#include <string>

struct vxLineInput {
    vxElementHeader head;
    vxLineCore line;

    vxLineInput();
    // Opens at once.
    explicit vxLineInput(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxLineInput() { close(); }
    vxLineInput(const vxLineInput&) = delete;
    vxLineInput& operator=(const vxLineInput&) = delete;

    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    // When open: the blink stops, the parent lets go, the defaults come back.
    void close();
    void reset();
    void paint() { vxelem_paint(&head); }

    // The text (at most 1023 characters are kept), then a repaint.
    void setText(const char* text);
    void setText2(const char* text) { setText(text); }
    void setTextf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void setInt(int value);
    std::string getText() const { return line.text; }
    // Copies the text into out (room bytes, the zero included).
    void getText(char* out, int room) const { vxline_copytext(&line, out, room); }
    // The text's beginning read as a decimal number; 0 when it starts with none.
    double getNumber() const;
    // Empty text, nothing scrolled, cursor 0, then a repaint.
    void clear();
    // Begins editing with everything selected, when the parent grants the focus.
    void setFocus() { vxline_focus(&line); }
    void selectAll() { vxline_selectall(&line); }
    void clearSelection() { vxline_clearselection(&line); }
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
static_assert(vxelem_has_members<vxLineInput, vxrow_lineinput>);
