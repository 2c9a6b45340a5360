// A window that opens the pop-up menu on a right click, asks a question on the key 'f',
// asks for a name in the input box on the key 'n' and opens the file dialog "Datei laden"
// in the folder VEXA_DEMO_DIR (else the current one) on the key 'o'. It prints where the
// menu opens ("menu 50 40", window coordinates), the colour of a lit item ("light d0d0d0"),
// the menu's answer ("chosen 2 Kopieren"), the question's ("answer 1"), the input box's
// ("name 1 Bernd") and the file dialog's ("file 1 /tmp/x/a.txt"). Escape, the close box or
// VEXA_DEMO_SECONDS end it.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/filedialog.h"
#include "vexa/gui/dialogs/popupmenu.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/guiinit.h"
#include "demos/demo.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void DemoMain()
{
    vxgui_init();
    vxWindow win("Dialoge,xs=320,ys=200,bgcolor=ffffff");
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    vxdemo_start();
    std::printf("light %06x\n", vxcolor_get(vxcolor_light));
    std::fflush(stdout);
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0]) {
            vxquit();
        } else if (code == win.head.codes[5]) {   // right button down on the page
            int x = int(vxelem_request(&win.page.head, vxreq_screenx)) + 50;
            int y = int(vxelem_request(&win.page.head, vxreq_screeny)) + 40;
            std::printf("menu 50 40\n");
            std::fflush(stdout);
            char chosen[100];
            int n = vxpopupmenu(nullptr, nullptr, chosen, sizeof chosen, x, y,
                                "entries=Ausschneiden|Kopieren|Einf\374gen|-|Alles markieren");
            std::printf("chosen %d %s\n", n, chosen);
            std::fflush(stdout);
        } else if (code == 'f') {
            std::printf("question\n");
            std::fflush(stdout);
            bool yes = vxaskyesno("Weiter?");
            std::printf("answer %d\n", yes ? 1 : 0);
            std::fflush(stdout);
        } else if (code == 'n') {
            std::printf("input box\n");
            std::fflush(stdout);
            std::string name;
            bool ok = vxinputbox_text(&name, "Name:");
            std::printf("name %d %s\n", ok ? 1 : 0, name.c_str());
            std::fflush(stdout);
        } else if (code == 'o') {
            std::printf("file dialog\n");
            std::fflush(stdout);
            const char* dir = std::getenv("VEXA_DEMO_DIR");
            std::string name;
            bool chosen = vxfiledialog(&name, "title=Datei laden,dir=%s", vxcfgstr_quote(dir ? dir : ".").c_str());
            std::printf("file %d %s\n", chosen ? 1 : 0, name.c_str());
            std::fflush(stdout);
        }
    }
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
