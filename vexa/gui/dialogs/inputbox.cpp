// The input box: a prompt, one line input, OK and Cancel (in the library's language).
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/window/window.h"

// Clears out first, so it is empty on every false answer; true only when the OK code arrives, and
// Return in the line counts as OK through keys.byDefault.
bool vxinputbox_text(std::string* out, const char* prompt)
{
    if (out)
        out->clear();
    std::string t(prompt ? prompt : "");
    // Cuts the prompt to vxdialog_room - 1 bytes so that it and its terminator fit vxdialog_room.
    if (t.size() > vxdialog_room - 1)
        t.resize(vxdialog_room - 1);
    // The guards are declared before the window, so the window is destroyed first and the guards
    // undo their settings after it is gone.
    vxDialogInput input;
    vxDialogScope scope;
    vxDialogKeys keys;
    vxWindow w;
    // The box is vxdialog_textwidth + 60 wide and 150 high, placed by vxdialog_place; if it cannot
    // open, the answer is false with out empty.
    if (!w.open(" ,%s,xs=%d,ys=150,NoSysMenu,noquit,modal,noresize,nosizemenu,nostandardview",
                vxdialog_place(vxdialog_textwidth + 60, 150).c_str(), vxdialog_textwidth + 60))
        return false;
    vxButton ok, cancel;
    vxLineInput line;
    ok.open("OK,x=25%%,y=80%%,xs=40%%,default");
    cancel.open("%s,x=75%%,y=80%%,xs=40%%", vxgui_texts().cancel);
    line.open("x=50%%,y=50%%,xs=90%%");
    keys.buttons = {&ok, &cancel};
    keys.byDefault = &ok;   // Return in the line is OK
    keys.cancel = &cancel;
    vxdialog_keys(&w, &keys);
    w.drawTextBox(5, 5, vxdialog_textwidth, 90, 0, t.c_str());
    w.redraw();
    line.setFocus();   // the wait shows the box and takes the keys one at a time
    while (vxrunning()) {
        int code = vxevent_wait();
        // Code 0, Cancel, or closing the window (the window's first code) all end with false.
        if (code == 0 || code == cancel.head.codes[0] || code == w.head.codes[0])
            return false;
        if (code == ok.head.codes[0]) {
            if (out)
                *out = line.getText();
            return true;
        }
    }
    // Reached when vxrunning() turns false, that is, when the program's run ends while the box is
    // open.
    return false;
}

bool vxinputbox(char* out, size_t room, const char* fmt, ...)
{
    VXDIALOG_FORMAT(prompt, vxdialog_room);
    std::string text;
    // On false the text is empty, so out still receives an empty string.
    bool ok = vxinputbox_text(&text, prompt.c_str());
    vxdialog_copyout(out, room, text);
    return ok;
}

bool vxinputbox(char* out, const char* fmt, ...)
{
    VXDIALOG_FORMAT(prompt, vxdialog_room);
    std::string text;
    bool ok = vxinputbox_text(&text, prompt.c_str());
    // Without a room argument, at most vxinputbox_outroom bytes are written.
    vxdialog_copyout(out, vxinputbox_outroom, text);
    return ok;
}
