// A window with a multi-line editor that has the focus. After every change it prints the
// text ("text " and the lines, each ended by '|'; bytes from 128 up as \xNN), so that a
// script can type into it through a real X server. Escape, the close box or
// VEXA_DEMO_SECONDS end it.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/editor/edit.h"
#include "vexa/gui/guiinit.h"
#include "demos/demo.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void print_text(const vxEdit& ed)
{
    std::string out = "text ";
    for (unsigned char ch : ed.getText()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", ch);
        out += ch == '\n' ? std::string("|") : ch >= 128 ? std::string(hex) : std::string(1, (char)ch);
    }
    std::printf("%s\n", out.c_str());
    std::fflush(stdout);
}

void DemoMain()
{
    vxgui_init();
    vxWindow win("Editor,xs=320,ys=200,bgcolor=c0c0c0");
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    vxEdit ed;
    ed.open("x=10,y=10,xs=300,ys=180,autoindent");
    ed.setFocus();
    vxdemo_start();
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0])
            break;
        if (code == ed.head.codes[vxedit_changecode])
            print_text(ed);
    }
    ed.close();
    win.close();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
