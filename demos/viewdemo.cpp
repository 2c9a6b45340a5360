// A window with a tool bar that holds a slider and a progress bar, above a page of 1200
// pixels that scrolls. It prints what reaches it ("slider 50", "scroll 60", "click 10 20",
// "wheel") and where to look for what it drew ("grip x y", "block x y", "thumb x y", each
// with the colour expected there). Escape, the close box or VEXA_DEMO_SECONDS end it.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/guiinit.h"
#include "demos/demo.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/widgets/progressbar.h"
#include "vexa/gui/widgets/slide.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstdlib>

namespace {

void say(const char* fmt, int a, int b = 0, int c = 0)
{
    std::printf(fmt, a, b, c);
    std::fflush(stdout);
}

void DemoMain()
{
    vxgui_init();
    vxWindow win("Ansicht,xs=320,ys=200,pys=1200,toolbar=40,nohorizontalscrollbar,bgcolor=ffffff");
    if (!win.head.isOpen) {
        std::printf("no window\n");
        return;
    }
    // Stripes every 100 rows, so that scrolling shows.
    for (int y = 0; y < 1200; y += 100)
        win.fillRect(0, y, 300, 20, 0x3060C0);

    win.toolbarView.select();   // the slider and the progress bar stay in the tool bar
    vxSlide slider;
    slider.open("x=10,y=10,xs=180,ys=20");
    vxProgressBar progress;
    progress.open("x=200,y=12,xs=102,ys=16");
    win.select();

    vxdemo_start();
    int face = vxcolor_get(vxcolor_grey);
    int scrolled = 0;
    while (int code = vxevent_wait()) {
        if (code == vxkey_escape || code == win.head.codes[0]) {
            say("key %d\n", code);
            break;
        }
        if (code == slider.head.codes[0]) {
            progress.setValue(slider.getValue());
            say("slider %d\n", slider.getValue());
            const vxGeometry& g = slider.head.geometry;
            say("grip %d %d 959595\n", g.x + slider.knobWidth / 2 + slider.knobX + 1, g.y + g.ys / 2);
            if (progress.getValue() >= 2)
                say("block %d %d 000080\n", progress.head.geometry.x + 2, progress.head.geometry.y + 8);
        } else if (code == win.head.codes[vxviewcode_leftdown]) {
            say("click %d %d\n", win.getMouseX(), win.getMouseY());
        } else if (code == win.head.codes[vxviewcode_wheeldown] || code == win.head.codes[vxviewcode_wheelup]) {
            say("wheel %d\n", code == win.head.codes[vxviewcode_wheeldown] ? 1 : -1);
        }
        if (win.page.scrollY != scrolled) {
            scrolled = win.page.scrollY;
            const vxScrollBar& b = win.page.scrollBar;
            say("scroll %d\n", scrolled);
            say("thumb %d %d %06x\n", b.vBarX + b.vThickness / 2, b.vThumbTop + b.vThumbLength / 2, face);
        }
    }
    win.close();
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
