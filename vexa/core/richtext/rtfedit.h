// vxllgui_rtfedit: the library's rich-text control. It holds paragraphs of Windows-1252 text
// with a format per character (face, size, bold, italic, underline), lays them out wrapped
// at its width or in long lines that scroll sideways, keeps a caret and a selection as
// character offsets, edits, and draws itself into a rectangle of a pixel map with the
// library's fonts.
//
// The element that owns it forwards keys and mouse positions and repaints it: commands
// change the state and report; only redraw() and move() draw. Every change of the caret,
// the selection, the text or the scroll position is reported to the handler as 2058 (first
// argument: vxrtf_changed bits). A click that gives the control the focus is reported first
// as 2018 with the first argument 99. The handler may destroy the control.
//
// Positions given in and out (hit tests, caret points) are in the pixel map's coordinates.
// Offsets count characters, each paragraph break as one; getText separates paragraphs with
// "\n", files end them with CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vexa/core/app/codes.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/richtext/rtdoc.h"
#include "vexa/core/richtext/rtread.h"

// What a 2058 report says changed (bits of its first argument).
enum vxrtf_changed {
    vxrtf_selection = 1,   // caret or selection
    vxrtf_text = 2,
    vxrtf_scroll = 4,
};

// Caret moves of moveCaret.
enum vxrtf_move {
    vxrtf_charleft,
    vxrtf_charright,
    vxrtf_wordleft,
    vxrtf_wordright,
    vxrtf_lineup,
    vxrtf_linedown,
    vxrtf_paraup,
    vxrtf_paradown,
    vxrtf_pageup,
    vxrtf_pagedown,
    vxrtf_linehome,
    vxrtf_lineend,
    vxrtf_texthome,
    vxrtf_textend,
};

// Colours of the control (0x00RRGGBB).
constexpr int vxrtf_background = 0xFFFFFF;
constexpr int vxrtf_textcolour = 0x000000;
// The selection looks as in every other widget: the colour scheme's selection colour
// behind its selected-text colour (without the widget layer, the scheme's defaults).
int vxrtf_selbackground();
int vxrtf_seltext();
// Blank pixels between the rectangle's left edge and the text, and above the first line.
constexpr int vxrtf_insetx = 2;
constexpr int vxrtf_insety = 1;

class vxllgui_rtfedit {
public:
    vxllgui_rtfedit();
    ~vxllgui_rtfedit();
    vxllgui_rtfedit(const vxllgui_rtfedit&) = delete;
    vxllgui_rtfedit& operator=(const vxllgui_rtfedit&) = delete;

    bool isopen = false;
    int x = 0, y = 0;                    // the rectangle in the target map
    int width = 0, height = 0;
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    vxpxmap* target = nullptr;           // borrowed: the map the control draws into

    // No handler, not open, no text.
    void clear();
    // Opens the control on the rectangle (x, y, w, h) of target, empty, in "Arial" at 10
    // points; wrap breaks lines at the width, else lines scroll sideways. True.
    bool create(vxElementCallback handler, void* object, int x, int y, int w, int h, vxpxmap* target,
                bool wrap, bool readonly);
    // Closes the control and clears the record.
    void destroy();
    // Draws the control into its rectangle.
    void redraw();
    // Moves the rectangle, keeping its size, and draws.
    void move(int x, int y);
    // The caret is shown while the control has the focus.
    void focus();
    void unfocus();
    bool focused() const { return hasfocus; }

    // ---- files and text ------------------------------------------------------------------

    // A name ending in ".rtf" (any case) is read as RTF, any other as plain text (in
    // Windows-1252, UTF-8 or UTF-16: vxrt_readplain); the whole text is replaced. False, with the control emptied, for a missing or empty file; false
    // when the file holds more than vxrt_maxchars characters (its head is shown, and one
    // line says so on standard output).
    bool load(const char* name);
    bool loadRtf(const char* name);
    // The characters of the last plain text loaded that Windows-1252 lacks (each shown as
    // '?'), with their lines.
    std::vector<vxrt_lostchar> lost;
    // Writes the plain text in Windows-1252 with CR LF between paragraphs, replacing the
    // file, whatever its extension. False when it cannot be written completely.
    bool save(const char* name);
    // The plain text ("\n" between paragraphs), cut to fit room bytes with the NUL; returns
    // the characters copied.
    int getText(char* out, int room);
    std::string getText();
    // Adds the text at the end (CR LF, CR and LF break paragraphs); the caret goes after it.
    void append(const char* text);
    // Removes all text.
    void clearText();
    int64_t length() const { return doc.chars; }

    // ---- formats ---------------------------------------------------------------------------

    // Face and size of the selection (with no selection: of what is typed next).
    void setFont(const char* face, int points);
    // The selection's format: each effect when it covers all of the selection; the face when
    // one face covers it (else face is left alone; cut to facesize with the NUL); the size
    // when one size covers it, else 10.
    void getFormat(bool* bold, bool* italic, bool* underline, char* face, int facesize, int* points);

    // ---- caret and selection ---------------------------------------------------------------

    void selectAll();
    // Removes the selection; the caret goes to the start.
    void selectNone();
    // Selects from anchor to caret (offsets, clamped) and shows the caret.
    void select(int64_t anchor, int64_t caret);
    // Selects the word at the offset (a run of letters and digits, of blanks, or one other
    // character).
    void selectWord(int64_t offset);
    int64_t caret() const { return caretpos; }
    int64_t anchor() const { return anchorpos; }
    bool hasSelection() const { return caretpos != anchorpos; }
    void moveCaret(vxrtf_move how, bool extend);

    // ---- editing (refused while read-only) -------------------------------------------------

    // Replaces the selection by a character or a text, as typed; false when nothing changed.
    bool insertChar(int ch);
    bool insertText(const char* text);
    bool newLine();
    // Removes the selection, else the character after / before the caret.
    bool deleteChar();
    bool backspace();
    void copy();
    bool cut();
    bool paste();
    // A key code (Windows-1252 characters, Return, Backspace, Tab, Ctrl+A/C/V/X, the arrows,
    // Home, End, Page Up/Down, Delete) with Shift and Ctrl; false for keys it does not use.
    bool key(int code, bool shift, bool ctrl);
    bool readonly() const { return isreadonly; }

    // ---- mouse -------------------------------------------------------------------------------

    void mouseDown(int mx, int my, bool shift);
    // Extends the selection while the button is down after mouseDown.
    void mouseMove(int mx, int my);
    void mouseUp();
    void doubleClick(int mx, int my);

    // ---- geometry and scrolling ----------------------------------------------------------------

    // The offset nearest to a point of the map.
    int64_t offsetAt(int mx, int my);
    // Where the caret stands at an offset: its top in the map and its height.
    void pointOf(int64_t offset, int* px, int* py, int* ph);
    int scrollX() const { return sx; }
    int scrollY() const { return sy; }
    // Pixels of all lines / of the widest line (without wrapping).
    int contentHeight();
    int contentWidth();
    // Scrolls to (px, py), kept within the content.
    void setScroll(int px, int py);

    // ---- the events of the window table's protocol ------------------------------------

    // 2002 redraws; 2018 tells the handler (2018 with 99) and redraws; other codes go to the
    // handler. 0 when not open.
    intptr_t dispatch(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                      intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0);
    static intptr_t eventCallback(void* object, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                  intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);

private:
    struct guard {
        bool alive = true;
        guard* next = nullptr;
    };
    // The state a command started from, to report what it changed.
    struct snap {
        int64_t caret, anchor;
        int sx, sy;
        uint64_t version;
    };

    vxrt_doc doc;
    vxrt_format deflt;
    uint16_t typing = 0;          // format of the next typed character
    int64_t caretpos = 0, anchorpos = 0;
    bool eol = false;             // the caret stands at the end of a wrapped line
    int desiredx = -1;            // column kept by vertical moves (content pixels)
    int sx = 0, sy = 0;
    bool hasfocus = false;
    bool isreadonly = false;
    bool wrap = true;
    bool dragging = false;
    uint64_t version = 0;         // counts changes of the text
    vxpxmap canvas;               // the control's picture before it goes into the target
    guard* guards = nullptr;      // callbacks in progress, marked dead when the control closes

    void reset(bool wrap);
    bool loadbytes(const char* name, bool rtf);
    void setcaret(int64_t at, bool extend, bool keepx = false);
    void typingformat();
    bool replace(const char* text, size_t n, uint16_t fmt);
    void reveal();
    void clampscroll();
    int viewwidth() const;
    int viewheight() const;
    int64_t hit(int cx, int cy, bool* ateol);
    void caretpoint(int64_t offset, bool ateol, int* cx, int* cy, int* ch);
    int64_t wordedge(int64_t from, bool forward);
    snap snapshot() const;
    // Reports what changed since s; false when the handler closed the control.
    bool finish(const snap& s);
    bool call(int code, intptr_t a1);
    void paintline(size_t para, size_t line, int top, int64_t sela, int64_t selb);
};
