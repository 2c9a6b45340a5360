// The message box and the about box.
#include "vexa/core/app/events.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/icons.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

namespace {

// The built-in proportional font.
constexpr int proportional = -2;
// A text higher than this in the normal column gets the wide one.
constexpr int tallest = 220;
constexpr int wide = 500;

const char* const about_text =
    "Vexa\n"
    "Programmbibliothek f\374r Spiele, Werkzeuge und Oberfl\344chen\n"
    "Linux und Windows\n"
    "Version 1.0\n"
    "\n"
    "Fenster, Elemente, Seiten in Auszeichnungssprache, Bilder, Schriften, T\366ne, "
    "Datenbanken, Post und Netz aus einer Hand, ohne fremde Laufzeit. "
    "F12 f\374nfmal hintereinander zeigt dieses Fenster.";  // "F12 fünfmal hintereinander zeigt dieses Fenster."

} // namespace

void vxmessage_text(const char* text)
{
    std::string t(text ? text : "");
    if (t.size() > vxmessage_room - 1)
        t.resize(vxmessage_room - 1);
    int font = vxgui_defaultfont(), textFont = font;
    int width = vxdialog_textwidth;
    int h = vxtext_wrappedheight(width, t.c_str(), font);
    if (h > tallest) {
        // Measured again in the wide column; the text is drawn in the font it was measured in.
        width = wide;
        textFont = proportional;
        h = vxtext_wrappedheight(width, t.c_str(), textFont);
    }
    int height = h + 80;
    vxDialogInput input;
    vxDialogScope scope;
    vxDialogKeys keys;
    vxWindow w;
    if (!vxdialog_openbox(&w, "info", width + 60, height, font, vxicon_info, t.c_str(), textFont, width))
        return;
    vxButton ok;
    ok.open("OK,x=50%%,y=%d,xs=80%%,default,fontid=%d", height - 40, proportional);
    keys.buttons = {&ok};
    keys.byDefault = keys.cancel = &ok;   // Return and Escape alike
    vxdialog_keys(&w, &keys);
    vxevent_waitfor(2, ok.head.codes[0], w.head.codes[0]);
}

void vxmessage(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxmessage_room);
    vxmessage_text(text.c_str());
}

void vxmessagef(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxmessage_room);
    vxmessage_text(text.c_str());
}

void vxmessagef2(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxmessage_room);
    vxmessage_text(text.c_str());
}

void vxabout()
{
    vxmessagef2("%s", about_text);
}
