// Services whose modules are not built yet; each moves to its module with it.
#include "vexa/core/app/services.h"

bool vxllgui_init() { return true; }
void vxllgui_soundstop() {}
void vxllgui_processpoll() {}
void vxllgui_tmpcleanup() {}
int vxllgui_systemcolor(const char*) { return -1; }
int vxllgui_screenbits() { return 32; }
