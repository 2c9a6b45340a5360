// A window with one line input that has the focus. Every change prints the field's bytes
// in hex ("text 47 72 F6 DF 65"). Escape, the window's close or VEXA_DEMO_SECONDS end it.
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "demos/demo.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

vxLineInput* g_input = nullptr;

intptr_t changed(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    std::string line = "text";
    for (unsigned char ch : g_input->getText()) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", ch);
        line += hex;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}

void DemoMain()
{
    vxgui_init();
    vxWindow window;
    if (!window.open("Zeilendemo,xs=320,ys=80")) {
        std::printf("no window\n");
        return;
    }
    vxLineInput input;
    g_input = &input;
    input.open("x=10,y=20,xs=300,font=8x16");
    input.head.userCallback = changed;
    input.setFocus();
    vxdemo_start();
    while (int code = vxevent_wait())
        if (code == vxkey_escape || code == window.head.codes[0])
            vxquit();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
