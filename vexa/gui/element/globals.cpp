// The freeze of screen copies, the default element font and the last click.
#include "vexa/gui/element/globals.h"

#include "vexa/core/window/llwindow.h"

namespace {

int g_defaultfont = -2;
int g_lastclickx = 0, g_lastclicky = 0;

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

void vxgui_setlastclick(int x, int y)
{
    g_lastclickx = x;
    g_lastclicky = y;
}

int vxgui_lastclickx()
{
    return g_lastclickx;
}

int vxgui_lastclicky()
{
    return g_lastclicky;
}
