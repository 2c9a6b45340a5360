// The single-line editing core of the line input and the up-down control: the text with
// its selection marks, the cursor and its blink, the first shown character (horizontal
// scroll), inserting and deleting, measuring, painting the characters, and the keys,
// mouse and clipboard events the two classes handle alike.
//
// A class embeds one vxLineCore after its header and hands it the header and a style
// with what differs between the classes. Its event handler takes its own events first
// and passes the rest to vxline_event; its paint draws the field (vxline_paintfield),
// its own parts, then the characters (vxline_painttext).
//
// The text store holds at most 1023 characters. After every edit and every new text the
// cursor lies within the text and the first shown character at or before the cursor.
#pragma once

#include "vexa/core/pixmap/merge.h"
#include "vexa/gui/element/element.h"

#include <string>

constexpr int vxline_room = 1024;              // the store, its terminating zero included
constexpr int vxline_maxtext = vxline_room - 1;
constexpr int vxline_blinkms = 500;
constexpr int vxline_blinkkey = 0;             // library timer key of the cursor blink
constexpr int vxline_changecode = 14;          // codes[] index fired on every typed edit

// What differs between the classes that use the core.
struct vxLineStyle {
    int dragShift;                         // taken off the pointer's x while dragging a selection
    void (*endEdit)(vxElementHeader* h);   // runs when editing ends, before the repaint (or null)
    void (*place)(vxElementHeader* h);     // the class's parts and text top, after a new rectangle
    void (*close)(vxElementHeader* h);     // the class's close
};

struct vxLineCore {
    vxLineCore(vxElementHeader* h, const vxLineStyle* s) : head(h), style(s) {}
    vxLineCore(const vxLineCore&) = delete;
    vxLineCore& operator=(const vxLineCore&) = delete;

    vxElementHeader* const head;
    const vxLineStyle* const style;
    vxPxMapCache cursorStrip;        // the pixels under the drawn cursor line
    char text[vxline_room] = {};
    char marks[vxline_room] = {};    // 1 where the character is selected; one run at most
    int first = 0;                   // first shown character
    int textTop = 0;                 // (height - font height) / 2
    bool editing = false;            // focused with a blinking cursor
    int cursor = 0;                  // 0 .. length
    int cursorX = 0;                 // from the element's left edge
    int cursorPhase = 0;             // 1 while the cursor line is drawn
    bool mouseSelecting = false;
    bool shiftHeld = false;
    int mouseAnchor = 0, shiftAnchor = 0;
    int maxLength = 1000;            // characters accepted from the keyboard
    bool rightAlign = false, keepFocus = false, password = false;
    bool changed = false;            // typed, pasted or deleted into since the flag was cleared
    int reserve = 0;                 // pixels at the right edge kept free of text (buttons)
};

// ---- text and marks ------------------------------------------------------------------

// Empty text, no marks, nothing scrolled, not editing, cursor 0 and hidden, maximum
// length 1000, the flags off (right alignment as given).
void vxline_reset(vxLineCore* c, bool rightAlign);
int vxline_length(const vxLineCore* c);
// The text becomes a copy of at most 1023 characters of text (null: empty).
void vxline_settext(vxLineCore* c, const char* text);
// Copies the text into out (room bytes, the zero included).
void vxline_copytext(const vxLineCore* c, char* out, int room);
// Inserts n characters (cut to 1023) at pos, unmarked; the text is then cut to 1023.
void vxline_insert(vxLineCore* c, int pos, const char* s, int n);
// Removes n characters at pos (within the text).
void vxline_remove(vxLineCore* c, int pos, int n);
// Cursor within the text, first shown character within 0 .. cursor, no marks past the
// end, cursor x recomputed.
void vxline_clamp(vxLineCore* c);

bool vxline_hasselection(const vxLineCore* c);
void vxline_selectall(vxLineCore* c);
void vxline_clearselection(vxLineCore* c);
// Marks from the smaller position to the larger one (excluded); none when equal.
void vxline_selectrange(vxLineCore* c, int from, int to);
std::string vxline_selectedtext(const vxLineCore* c);
// The cursor to the first marked character, the run of marks from there removed, no marks.
void vxline_deleteselection(vxLineCore* c);
void vxline_cursortoselection(vxLineCore* c);
void vxline_cursorafterselection(vxLineCore* c);
// The cursor to the end; while editing the field scrolls back and then to the cursor.
void vxline_cursortoend(vxLineCore* c);

// ---- measuring -------------------------------------------------------------------------
// Widths are those of the drawn characters: '*' for each one in password mode.

int vxline_textwidth(const vxLineCore* c);
// Right-aligned text starts at width - text width - reserve - 2 while nothing is scrolled
// and the text is narrower than width - reserve - 8; otherwise it starts 4 pixels in.
bool vxline_rightaligned(const vxLineCore* c);
int vxline_xofindex(const vxLineCore* c, int n);
// The position nearest to x (from the element's left edge); the scroll goes back to 0.
int vxline_indexatx(vxLineCore* c, int x);
// Scrolls so that the cursor is shown, in steps of half the 'W' widths that fit; then
// the cursor x.
void vxline_scrolltocursor(vxLineCore* c);

// ---- cursor and painting ---------------------------------------------------------------

void vxline_hidecursor(vxLineCore* c);
void vxline_blink(vxLineCore* c);
// The background, and with a border the sunken frame.
void vxline_paintfield(vxLineCore* c);
// The characters from the first shown one; the drawn cursor is gone with them.
void vxline_painttext(vxLineCore* c);

// ---- editing -----------------------------------------------------------------------------

// Focus in: false when greyed; else editing with everything marked and the cursor at
// the end, shown to the user (8012) and painted.
bool vxline_beginedit(vxLineCore* c);
// Only while editing: the cursor and its timer stop, the style's endEdit, no marks,
// paint, the main code. False when its callback closed or freed the element.
bool vxline_endedit(vxLineCore* c);
// The user asks to edit (setFocus): nothing when greyed or editing; else when the parent
// grants the focus, editing begins. False when the element is gone.
bool vxline_focus(vxLineCore* c);
// A left press at x in the text area (from the element's left edge). False when gone.
bool vxline_press(vxLineCore* c, int x);
// A double click in the text area. False when gone.
bool vxline_double(vxLineCore* c);

// The events the classes share: close, resized, enable, disable, left up, pointer moved
// and left, keys, focus in and out, end of editing, the blink timer, paste, copy, cut and
// restore caches; the handler's answer.
intptr_t vxline_event(vxLineCore* c, int code, const vxEventArgs& a);
