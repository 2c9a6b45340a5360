// vxListBox: a framed column of text lines with one selected line, a vertical scroll bar
// of its own when there are more lines than fit, optional zebra shading ("markedlines"),
// optional check boxes in front of the lines ("choosebox") and a read-only mode that
// ignores clicks and shows no selection.
//
//   vxListBox list("x=10,y=10,xs=200,ys=150,entries=Rot|Grün|Blau,choosebox");
//   list.beginUpdate();                         // many lines: no scroll-bar work per line
//   for (...) list.addLine("%s", name);
//   list.endUpdate();
//   ... code == list.head.codes[0]: double click or Enter; codes[14]: the selection moved;
//       codes[5]: right click; codes[15]: a check box was toggled
//   int i = list.getSelection();
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <cstdint>
#include <string>
#include <vector>

// Indexes of the codes a list box fires besides the main code.
enum vxListBoxCode {
    vxlistcode_right = 5,    // a line was clicked with the right button
    vxlistcode_change = 14,  // the selection moved by a click or a key
    vxlistcode_check = 15,   // a check box was toggled by a click
};

struct vxListBox {
    static constexpr int lineRoom = 999;   // characters of one line
    static constexpr int growth = 1000;    // lines of storage added at a time

    vxElementHeader head;
    int count = 0;
    int capacity = 0;        // 0 until the first line; then always above count
    int visible = 0;         // lines shown: min((height - 8) / lineHeight, count)
    int selected = 0;        // -1 after endUpdate without the focus
    int first = 0;           // the first line shown
    int lineHeight = 1;
    std::vector<std::string> lines;
    std::vector<uint8_t> checks;   // 0 or 1 per line
    vxScrollBar bar;
    bool barShown = false;
    bool bulk = false;       // between beginUpdate and endUpdate
    bool markedLines = false;
    bool chooseBox = false;
    bool readOnly = false;

    vxListBox();
    explicit vxListBox(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxListBox() { close(); }
    vxListBox(const vxListBox&) = delete;
    vxListBox& operator=(const vxListBox&) = delete;

    void reset();
    // The element words, "entries="/"contents=" (lines split at '|', taken as they stand),
    // "markedlines", "choosebox", "readonly". White unless a background word says
    // otherwise. False, closed, when no parent is current.
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();

    // Appends a line of at most lineRoom characters (longer text is cut). Outside a bulk
    // update the scroll bar follows and the list repaints within 200 ms.
    void addLine(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    void addLineText(const char* text);
    // Every line removed; selected and first 0; the scroll bar follows; paints.
    void clear();
    // Removes every line without painting; addLine then leaves the scroll bar and the
    // painting to endUpdate.
    void beginUpdate();
    // First 0; selected 0 with the focus, else -1; the scroll bar follows; paints.
    void endUpdate();
    // A stable sort by the text, capital and small ASCII letters alike; the check marks
    // move with their lines; the selected index and the scroll state stay; no paint.
    void sort();
    // Selected = index within the lines (-1 for an empty list), kept visible, painted; no fire.
    void select(int index);
    // The selected index, -1 for an empty list.
    int getSelection() const;
    // The selected line's text into out (room bytes, zero included) when out is given and
    // a line is selected; the selected index in any case.
    int getSelectedText(char* out, int room) const;
    std::string getSelectedText() const;
    bool isChecked(int line) const { return line >= 0 && line < count && checks[size_t(line)]; }
    void setFocus();
    void paint() { vxelem_paint(&head); }
    intptr_t handleEvent(int code, const vxEventArgs& a = {}) { return vxelem_handleevent(&head, code, a); }

    // Internal steps, public for the handler.
    void updateScrollBar();
    void keepSelectionVisible();
    void setBarFromFirst();
    // A click at (rx, ry) relative to the element's corner.
    void clickAt(int rx, int ry, bool twice, bool right);

    // The element block.
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void invalidate() { vxelem_invalidate(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void focusOut() { vxelem_focusout(&head); }
    bool focusIn() { return vxelem_focusin(&head); }
};
static_assert(vxelem_has_members<vxListBox, vxrow_listbox>);
