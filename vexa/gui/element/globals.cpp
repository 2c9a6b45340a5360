// The freeze of screen copies and the default element font.
#include "vexa/gui/element/globals.h"

#include "vexa/core/window/llwindow.h"

namespace {

int g_defaultfont = -2;

} // namespace

void vxgui_freeze()
{
    vxllgui_setfreeze(true);
}

void vxgui_unfreeze()
{
    vxllgui_setfreeze(false);
}

bool vxgui_frozen()
{
    return vxllgui_frozen();
}

void vxgui_setdefaultfont(int font)
{
    g_defaultfont = font;
}

int vxgui_defaultfont()
{
    return g_defaultfont;
}
