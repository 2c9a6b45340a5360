#include "vexa/core/app/hooks.h"

vxcore_hooks& vxhooks()
{
    static vxcore_hooks h;
    return h;
}

void vxhook_repaintall()
{
    if (vxhooks().repaintall)
        vxhooks().repaintall();
}

void vxhook_about()
{
    if (vxhooks().about)
        vxhooks().about();
}

int vxhook_schemecolor(int index)
{
    return vxhooks().schemecolor ? vxhooks().schemecolor(index) : -1;
}

int vxhook_openwindows()
{
    return vxhooks().openwindows ? vxhooks().openwindows() : 0;
}
