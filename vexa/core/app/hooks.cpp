/*
 * Loads each hook atomically and calls it only when registered; a missing hook does nothing, gives
 * -1 as scheme colour, or 0 open windows.
 */
#include "vexa/core/app/hooks.h"

vxcore_hooks& vxhooks()
{
    static vxcore_hooks h;
    return h;
}

void vxhook_repaintall()
{
    if (auto fn = vxhooks().repaintall.load())
        fn();
}

void vxhook_about()
{
    if (auto fn = vxhooks().about.load())
        fn();
}

int vxhook_schemecolor(int index)
{
    auto fn = vxhooks().schemecolor.load();
    return fn ? fn(index) : -1;
}

int vxhook_openwindows()
{
    auto fn = vxhooks().openwindows.load();
    return fn ? fn() : 0;
}
