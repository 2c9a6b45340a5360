// Platform start.
#include "vexa/core/app/services.h"

#include "vexa/core/process/process.h"
#include "vexa/core/window/llwindow.h"

bool vxllgui_init()
{
    // Process setup runs before the window class is registered. Neither step reports failure, so
    // the result is always true.
    vxllgui_processinit();
    vxllgui_registerclass();
    return true;
}
