// A window with a list box of 20 lines that has the keyboard focus. It prints each
// selection ("selected 3") and where the selection band lies with its colour
// ("band x y 3d80df"). Escape, the close box or VEXA_DEMO_SECONDS end it.
#include "demos/demo.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/widgets/listbox.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>

namespace {

void DemoMain()
{
    vxgui_init();
    vxWindow win("Liste,xs=240,ys=200,bgcolor=ffffff");
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    vxListBox list;
    list.open("x=10,y=10,xs=200,ys=150");
    for (int i = 0; i < 20; i++)
        list.addLine("Zeile %d", i);
    list.setFocus();

    vxdemo_start();
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0]) {
            std::printf("key %d\n", code);
            break;
        }
        if (code == list.head.codes[vxlistcode_change]) {
            const vxGeometry& g = list.head.geometry;
            int row = list.selected - list.first;
            std::printf("selected %d\n", list.getSelection());
            // Right of the text, left of the scroll bar.
            std::printf("band %d %d %06x\n", g.x + 150, g.y + 4 + row * list.lineHeight + list.lineHeight / 2,
                        vxcolor_get(vxcolor_blue));
            std::fflush(stdout);
        }
    }
    win.close();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
