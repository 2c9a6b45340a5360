// The editing core: the editing session, keys, mouse and clipboard.
#include "vexa/gui/widgets/linecore.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/services/desktop.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

void start_blink(vxLineCore* c)
{
    vxtimer_add(vxelem_eventcallback, c->head, vxline_blinkms, vxline_blinkkey);
}

void paint(vxLineCore* c)
{
    vxelem_paint(c->head);
}

// Scroll to the cursor and paint: the end of every edit and cursor key.
void show(vxLineCore* c)
{
    vxline_scrolltocursor(c);
    paint(c);
}

bool fire_change(vxLineCore* c)
{
    c->changed = true;
    return vxelem_fire(c->head, c->head->codes[vxline_changecode]);
}

// Shift with the arrow keys, Home and End: the marks from the shift anchor to the cursor,
// else none.
void shift_marks(vxLineCore* c)
{
    if (c->shiftHeld)
        vxline_selectrange(c, c->shiftAnchor, c->cursor);
    else
        vxline_clearselection(c);
}

// Where a selection made with Shift starts: the end of the marked run away from the
// cursor when the cursor stands at one of its ends, else the cursor.
int selection_anchor(const vxLineCore* c)
{
    int len = vxline_length(c), from = -1, to = -1;
    for (int i = 0; i < len; i++)
        if (c->marks[i]) {
            if (from < 0)
                from = i;
            to = i + 1;
        }
    if (from >= 0 && c->cursor == to)
        return from;
    if (from >= 0 && c->cursor == from)
        return to;
    return c->cursor;
}

// Left, Right, Home, End and Shift while editing.
bool cursor_key(vxLineCore* c, int key)
{
    int len = vxline_length(c);
    switch (key) {
    case vxkey_shift:
        // A new Shift extends the selection there is: the anchor is its end away from
        // the cursor. Without one (or with the cursor elsewhere) it starts at the cursor.
        c->shiftHeld = true;
        c->shiftAnchor = selection_anchor(c);
        return true;
    case vxkey_left:
        if (c->shiftHeld) {
            if (c->cursor > 0) {
                c->cursor--;
                vxline_selectrange(c, c->shiftAnchor, c->cursor);
            }
        } else {
            bool had = vxline_hasselection(c);   // a selection only collapses to its start
            vxline_cursortoselection(c);
            vxline_clearselection(c);
            if (c->cursor > 0) {
                vxline_hidecursor(c);
                if (!had)
                    c->cursor--;
            }
        }
        break;
    case vxkey_right:
        if (c->shiftHeld) {
            if (c->cursor < len) {
                c->cursor++;
                vxline_selectrange(c, c->shiftAnchor, c->cursor);
            }
        } else {
            bool had = vxline_hasselection(c);   // ... and to its end
            int old = c->cursor;
            vxline_cursorafterselection(c);
            vxline_clearselection(c);
            if (old < len) {
                vxline_hidecursor(c);
                if (!had)
                    c->cursor++;
            }
        }
        break;
    case vxkey_end:
        c->first = 0;
        c->cursor = len;
        shift_marks(c);
        break;
    case vxkey_home:
        c->cursor = 0;
        shift_marks(c);
        break;
    default:
        return false;
    }
    show(c);
    return true;
}

// A key in any state. False when the element is gone.
bool edit_key(vxLineCore* c, int key)
{
    vxElementHeader* h = c->head;
    int len = vxline_length(c);
    if (key >= 0 && key < 256 && vxchar_isprintable(key)) {
        vxline_deleteselection(c);
        if (vxline_length(c) < std::min(c->maxLength, vxline_maxtext)) {
            char ch = (char)key;
            vxline_insert(c, c->cursor, &ch, 1);
            c->cursor++;
        }
        show(c);
        return fire_change(c);
    }
    switch (key) {
    case vxkey_delete:
        if (vxline_hasselection(c)) {
            vxline_deleteselection(c);   // the cursor stays where the selection began
        } else {
            vxline_remove(c, c->cursor, 1);
        }
        show(c);
        return fire_change(c);
    case vxkey_backspace:
        if (vxline_hasselection(c)) {
            vxline_deleteselection(c);
        } else if (c->cursor > 0 && c->cursor <= len) {
            vxline_remove(c, c->cursor - 1, 1);
            c->cursor--;
        }
        show(c);
        return fire_change(c);
    case vxkey_return:
    case 13:
        if (c->keepFocus)
            return vxelem_fire(h, 0);
        {
            vxelem_guard g(h);
            vxelem_request(h, vxreq_focusnext);   // ends editing here through the parent
            return g.alive();
        }
    case vxkey_selectall:
        vxline_cursortoend(c);
        vxline_selectall(c);
        paint(c);
        return true;
    default:
        return true;
    }
}

// The clipboard's text as one line of at most room characters: a line break (CR, LF or
// CR LF) or a tab becomes a blank, the line breaks at its end go, and what cannot be typed
// is left out.
std::string one_line(const char* clip, int room)
{
    std::string line;
    int blanks = 0;   // line breaks not written yet: those at the end are left out
    for (const char* p = clip; *p && (int)line.size() < room; p++) {
        unsigned char ch = (unsigned char)*p;
        if (ch == '\n' && p > clip && p[-1] == '\r')
            continue;
        if (ch == '\r' || ch == '\n') {
            blanks++;
            continue;
        }
        if (ch != '\t' && !vxchar_isprintable(ch))
            continue;
        line.append((size_t)std::min(blanks, room - (int)line.size()), ' ');
        blanks = 0;
        if ((int)line.size() < room)
            line += ch == '\t' ? ' ' : (char)ch;
    }
    return line;
}

// The pasted text replaces the selection and keeps to the maximum length, as typing does;
// the cursor goes behind it.
bool paste(vxLineCore* c)
{
    vxline_deleteselection(c);
    const char* clip = vxllgui_clipboardget();
    if (clip) {
        std::string line = one_line(clip, std::min(c->maxLength, vxline_maxtext) - vxline_length(c));
        vxline_insert(c, c->cursor, line.data(), (int)line.size());
        c->cursor += (int)line.size();
    }
    vxline_clamp(c);
    show(c);
    return fire_change(c);
}

// Nothing marked leaves the clipboard as it is.
void copy(vxLineCore* c)
{
    if (vxline_hasselection(c))
        vxllgui_clipboardput(vxline_selectedtext(c).c_str());
}

// The marked characters go to the clipboard and from the text.
bool cut(vxLineCore* c)
{
    copy(c);
    vxline_deleteselection(c);
    vxline_clamp(c);
    show(c);
    return fire_change(c);
}

} // namespace

bool vxline_beginedit(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    if (h->greyed)
        return false;
    vxelem_guard g(h);
    if (c->editing) {
        // The focus comes again to a field that has it: what was typed stays as it is,
        // so the next letter goes behind it.
        vxelem_scrollintoview(h);
        return true;
    }
    start_blink(c);
    c->shiftHeld = c->mouseSelecting = false;   // keys released while another element had the focus
    vxline_selectall(c);
    c->editing = true;
    h->focused = true;
    vxline_cursortoend(c);
    vxelem_scrollintoview(h);
    if (g.alive())
        paint(c);
    return true;
}

bool vxline_endedit(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    if (!c->editing)
        return true;
    vxline_hidecursor(c);
    vxtimer_remove(h, vxline_blinkkey);
    c->editing = false;
    h->focused = false;
    c->shiftHeld = c->mouseSelecting = false;
    c->first = 0;
    if (c->style->endEdit)
        c->style->endEdit(h);
    vxline_clearselection(c);
    vxline_clamp(c);
    paint(c);
    return vxelem_fire(h, 0);
}

bool vxline_focus(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    if (h->greyed || c->editing)
        return true;
    vxelem_guard g(h);
    bool granted = vxelem_requestfocus(h);   // the parent may begin the editing itself (2018)
    if (!g.alive())
        return false;
    if (granted && !c->editing)
        vxline_beginedit(c);
    return g.alive();
}

bool vxline_press(vxLineCore* c, int x)
{
    vxElementHeader* h = c->head;
    if (!c->editing) {
        vxelem_guard g(h);
        bool granted = vxelem_requestfocus(h);
        if (!g.alive())
            return false;
        if (!granted)
            return true;
    }
    if (c->editing)
        vxline_hidecursor(c);
    else
        start_blink(c);
    c->cursor = vxline_indexatx(c, x - 4);
    c->editing = true;
    h->focused = true;
    vxline_scrolltocursor(c);
    c->mouseSelecting = true;
    c->mouseAnchor = c->cursor;
    vxline_clearselection(c);
    paint(c);
    return true;
}

bool vxline_double(vxLineCore* c)
{
    vxElementHeader* h = c->head;
    if (h->greyed)
        return true;
    vxline_selectall(c);
    if (!c->editing) {
        vxelem_guard g(h);
        bool granted = vxelem_requestfocus(h);
        if (!g.alive())
            return false;
        if (granted && !c->editing)
            vxline_beginedit(c);
        if (!g.alive())
            return false;
    }
    vxline_cursortoend(c);
    paint(c);
    return true;
}

intptr_t vxline_event(vxLineCore* c, int code, const vxEventArgs& a)
{
    vxElementHeader* h = c->head;
    switch (code) {
    case vxev_close:
        c->style->close(h);
        return 0;
    case vxev_resize:
        vxelem_relayout(h);
        c->style->place(h);
        paint(c);
        return 0;
    case vxev_enable:
        vxelem_enable(h, true);
        return 0;
    case vxev_disable:
        vxelem_disable(h);
        return 0;
    case vxev_mousemove:
        if (c->mouseSelecting && !h->greyed) {
            int to = vxline_indexatx(c, (int)a.a1 - h->geometry.x - c->style->dragShift);
            vxline_selectrange(c, c->mouseAnchor, to);
            c->cursor = to;
            vxline_cursorafterselection(c);
            show(c);
        }
        return 0;
    case vxev_leftup:
    case vxev_pointerleft:
        c->mouseSelecting = false;
        return 0;
    case vxev_keydown:
        if (c->editing && cursor_key(c, (int)a.a1))
            return 0;
        edit_key(c, (int)a.a1);
        return 0;
    case vxev_keyup:
        if (a.a1 == vxkey_shift)
            c->shiftHeld = false;
        return 0;
    case vxev_focusin:
        return vxline_beginedit(c) ? 1 : 0;
    case vxev_focusout:
    case vxev_endedit:
        vxline_endedit(c);
        return 0;
    case vxev_timer:
        if (a.a1 == vxline_blinkkey)
            vxline_blink(c);
        return 0;
    case vxev_paste:
        paste(c);
        return 0;
    case vxev_copy:
        copy(c);
        return 0;
    case vxev_cut:
        cut(c);
        return 0;
    case vxev_restorecaches:
        if (c->cursorStrip.filled)
            c->cursorStrip.restore();
        c->cursorStrip.free();
        c->cursorPhase = 0;
        return 0;
    default:
        return 0;
    }
}
