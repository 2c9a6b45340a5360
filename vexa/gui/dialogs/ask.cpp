// The two questions: "Yes"/"No" and "Ja"/"Nein".
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/icons.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

#include <algorithm>

bool vxask_text(const char* question, bool german, bool noByDefault)
{
    std::string t(question ? question : "");
    if (t.size() > vxdialog_room - 1)
        t.resize(vxdialog_room - 1);
    int font = vxgui_defaultfont();
    int h = vxtext_wrappedheight(vxdialog_textwidth, t.c_str(), font);
    int height = std::max(h + 80, 100);
    vxDialogInput input;
    vxDialogScope scope;
    vxDialogKeys keys;
    vxWindow w;
    if (!vxdialog_openbox(&w, " ", vxdialog_textwidth + 60, height, font, vxicon_question, t.c_str(), font,
                          vxdialog_textwidth))
        return false;
    vxButton yes, no;
    yes.open("%s,x=25%%,y=%d,xs=40%%%s,fontid=%d", german ? "Ja" : "Yes", height - 40, noByDefault ? "" : ",default",
             font);
    no.open("%s,x=75%%,y=%d,xs=40%%%s,fontid=%d", german ? "Nein" : "No", height - 40, noByDefault ? ",default" : "",
            font);
    keys.buttons = {&yes, &no};
    keys.byDefault = noByDefault ? &no : &yes;
    keys.cancel = &no;
    vxdialog_keys(&w, &keys);
    keys.byDefault->setFocus();   // Tab goes to the other button, Return answers as the focused one
    // No pump before the wait: the wait takes the keys one at a time and ends on the one
    // that answers, so the keys typed behind it are the caller's.
    int code = vxevent_waitfor(3, no.head.codes[0], yes.head.codes[0], w.head.codes[0]);
    return code == yes.head.codes[0];
}

bool vxaskyesno(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxdialog_room);
    return vxask_text(text.c_str(), false);
}

bool vxaskjanein(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxdialog_room);
    return vxask_text(text.c_str(), true);
}
