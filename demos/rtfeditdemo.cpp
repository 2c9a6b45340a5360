// A window with a rich-text editor. It prints "window sdl" when it is up, then after every
// change of the editor's text or caret the text as hex bytes ("text 610a62") and where its
// first line lies on the window ("line x y w h"). Escape, the close box or
// VEXA_DEMO_SECONDS end it.
#include "demos/demo.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void DemoMain()
{
    vxgui_init();
    vxWindow win("Texteditor,xs=320,ys=200,bgcolor=c0c0ff");
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    vxRTFEdit edit("x=10,y=10,xs=300,ys=150,wordbreak");
    vxdemo_start();
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0]) {
            std::printf("key %d\n", code);
            break;
        }
        if (code != edit.head.codes[vxrtfedit_changecode])
            continue;
        std::string hex;
        for (unsigned char c : edit.getText()) {
            char b[3];
            std::snprintf(b, sizeof b, "%02x", c);
            hex += b;
        }
        int x = 0, y = 0, h = 0;
        edit.control.pointOf(0, &x, &y, &h);
        std::printf("text %s\nline %d %d %d %d\n", hex.c_str(), x, y, edit.control.width - 4, h);
        std::fflush(stdout);
    }
    edit.close();
    win.close();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
