// Start of the widget layer: the calls the core makes upward are registered here.
#include "vexa/gui/guiinit.h"

#include "vexa/core/app/hooks.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/window/window.h"

void vxgui_init()
{
    vxhooks().schemecolor = vxcolor_get;
    vxhooks().repaintall = vxcurwin_repaintall;
    vxhooks().openwindows = vxwindow_opencount;
    vxhooks().about = vxabout;
}
