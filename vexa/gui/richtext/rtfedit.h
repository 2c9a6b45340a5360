// vxRTFEdit: the rich-text editor element. It places the library's rich-text control
// (vxllgui_rtfedit) on a page like any other element, with a vertical scroll bar (and a
// horizontal one without "wordbreak"), hands it the keys, the mouse and the clipboard,
// and fires its change code (codes[14]) whenever the caret, the selection or the text
// changed.
//
//   vxRTFEdit words;
//   words.open("x=100,y=40,xs=250,ys=420");
//   words.loadFile(name);          // ".rtf" (any case) as rich text, anything else as text
//   ...
//   if (!words.saveFile(name)) ... // plain text with CR LF between paragraphs
//
// Words: the element words and those of the multi-line editor ("wordbreak" wraps lines at
// the width; without it long lines scroll sideways), and "readonly" (the user can select
// and copy, not change). Without a size it is 200 x 100.
//
// The control draws into the page's content like every element, so it moves with the page
// when the page scrolls. It wants the page's mouse events and hover: a click puts the caret
// (and makes it the page's focused element), a drag selects while it holds the mouse, a
// double click selects a word. Changes made by the program (insertText, clear, setFont, the
// selection calls) are repainted within 200 ms, however many come; the user's changes and
// loadFile at once.
#pragma once

#include "vexa/core/richtext/rtfedit.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <string>

// Index of the change code in the header's codes.
constexpr int vxrtfedit_changecode = 14;

struct vxRTFEdit {
    vxElementHeader head;
    // The format at the selection, as readFormat last found it.
    bool bold = false, italic = false, underline = false;
    char face[301] = "Arial";
    int points = 10;
    vxllgui_rtfedit control;
    vxScrollBar bar;
    bool wordBreak = false, readOnly = false;
    bool dragging = false;    // a press in the text holds the mouse until its release
    bool userInput = false;   // a user's command is running: its changes paint at once

    vxRTFEdit();
    // Opens at once.
    explicit vxRTFEdit(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    ~vxRTFEdit() { close(); }
    vxRTFEdit(const vxRTFEdit&) = delete;
    vxRTFEdit& operator=(const vxRTFEdit&) = delete;

    void reset();
    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    // When open: the control and the bar go, the parent lets go, the defaults come back.
    void close();
    void paint() { vxelem_paint(&head); }

    // The whole text from the file (see vxllgui_rtfedit::load), then a repaint. False for a
    // missing or empty file (the editor is then empty) and for a file above 5,242,880
    // characters (its head is kept).
    bool loadFile(const char* name);
    // The plain text to the file, whatever its extension; false when it was not written
    // completely.
    bool saveFile(const char* name);
    // Adds the text at the end.
    void insertText(const char* text);
    // The text with "\n" between paragraphs, cut to room bytes with the NUL; the
    // characters copied.
    int getText(char* out, int room) { return control.getText(out, room); }
    std::string getText() { return control.getText(); }
    void clear();
    // Face and size of the selection, or of what is typed next.
    void setFont(const char* faceName, int size);
    void selectAll();
    // No selection; the caret to the start.
    void selectNone();
    // The keyboard focus to the editor (the parent makes it its focused element) / away.
    void setFocus();
    void releaseFocus();
    // The format at the selection into bold, italic, underline, face and points.
    void readFormat();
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
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    // Its own, since it draws and takes the mouse itself: the screen copy of its rectangle,
    // the mouse held during a drag, the repaint of the program's changes.
    void invalidate() { vxelem_invalidate(&head); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
};
static_assert(vxelem_has_members<vxRTFEdit, vxrow_rtfedit, vxm_invalidate | vxm_capture | vxm_redraw>);
