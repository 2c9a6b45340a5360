// Format 5 "screen": nothing is drawn straight to the screen here.
#include "vexa/core/llgui/screen.h"

void vxllgui_screencolor(int) {}
void vxllgui_screenfill(int, int, int, int) {}
void vxllgui_screensetpixel(int, int) {}
void vxllgui_screensetpixels(int, const int*, const int*) {}
void vxllgui_screencircle(int, int, int) {}
void vxllgui_screenmerge(vxpxmap*, int, int, int, int, int, int) {}
