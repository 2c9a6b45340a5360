// Steps the dialogs share.
#pragma once

#include "vexa/core/app/events.h"
#include "vexa/core/image/target.h"
#include "vexa/gui/element/curwin.h"

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

// Remembers the current parent and graphic target; the destructor brings them back, so a
// dialog's window and elements, declared after it, are gone before the caller's page is
// current again. Saves nest (a box from the about hook inside a box).
struct vxDialogScope {
    vxCurWinSave parent = vxcurwin_save();
    vxGraphicSave target = vxgraphic_save();
    vxDialogScope() = default;
    ~vxDialogScope()
    {
        vxgraphic_restore(target);
        vxcurwin_restore(parent);
    }
    vxDialogScope(const vxDialogScope&) = delete;
    vxDialogScope& operator=(const vxDialogScope&) = delete;
};

// A modal box takes input once. A key whose press opened the box is spent (its repeats
// and release answer nothing: vxevent_spendactedkey); the input that answered the box
// has acted, and what is left of it (its other codes and, for a key still held, its
// repeats and its release: vxevent_dropactedinput) reaches no window below. Keys typed
// after them stay queued for the box and for its caller. Declared before the box's
// window, so that the drop at the end comes once the window is gone.
struct vxDialogInput {
    vxDialogInput() { vxevent_spendactedkey(); }
    ~vxDialogInput() { vxevent_dropactedinput(); }
    vxDialogInput(const vxDialogInput&) = delete;
    vxDialogInput& operator=(const vxDialogInput&) = delete;
};

// Copies text into out, at most room bytes with the terminator; nothing when out is null
// or room is 0.
void vxdialog_copyout(char* out, size_t room, const std::string& text);
// Formats once and cuts the result to limit - 1 bytes.
std::string vxdialog_vformat(size_t limit, const char* fmt, va_list ap);

struct vxWindow;
struct vxButton;

// Return and Escape in a box act on its buttons when they come: Return presses the button
// with the focus (the default one when no button has it), Escape the cancel one: the box's
// window posts their main codes instead of the keys' codes, and every other code of its
// own as before. The record lives as long as the window.
struct vxDialogKeys {
    std::vector<vxButton*> buttons;
    vxButton* byDefault = nullptr;   // null: Return with no button focused stays the key's code
    vxButton* cancel = nullptr;      // null: Escape stays the key's code
};
void vxdialog_keys(vxWindow* w, vxDialogKeys* keys);

// The position words ("x=..,y=..") of a box of that client size: centred over the main
// window and kept on the work area; centred on the screen ("x=50%,y=50%") without one.
std::string vxdialog_place(int width, int height);

// Opens a box's window (title, width, height and font of the window), then draws the icon
// (may be null) at (10, 10) and the text in black at (50, 10), textWidth wide and the
// window's height less 60 high, in textFont: the font the text was measured in. False
// when the window could not be opened.
bool vxdialog_openbox(vxWindow* w, const char* title, int width, int height, int font, const char* const* icon,
                      const char* text, int textFont, int textWidth);

// In a printf-like entry whose format parameter is fmt: the formatted text, cut to room - 1
// bytes, as the std::string var.
#define VXDIALOG_FORMAT(var, room)                                \
    va_list vxdialog_ap;                                          \
    va_start(vxdialog_ap, fmt);                                   \
    std::string var = vxdialog_vformat(room, fmt, vxdialog_ap);   \
    va_end(vxdialog_ap)
