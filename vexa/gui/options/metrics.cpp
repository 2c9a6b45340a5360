// Fixed sizes of the widget layer.
#include "vexa/gui/options/parsers.h"

#include "vexa/core/font/font.h"
#include "vexa/core/services/screen.h"
#include "vexa/gui/element/globals.h"

#include <cstdio>
#include <cstring>

int guimetrics(const char* name)
{
    // A null name is treated as empty, so it prints the message and returns 0.
    if (!name)
        name = "";
    // strcmp is exact, so names must be written in lower case.
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    if (is("menuheight") || is("toolbarheight"))
        return 20;
    // With a default font 13 pixels high, this gives 21.
    if (is("statusbarheight"))
        return vxfont_height(vxgui_defaultfont()) + 8;
    if (is("scrollbarwidth") || is("scrollbarheight"))
        return 15;
    if (is("screenwidth") || is("screenxs"))
        return vxllgui_getsetting("screenxs");
    if (is("screenheight") || is("screenys"))
        return vxllgui_getsetting("screenys");
    if (is("maxwindowxs") || is("maxwindowys") || is("desktopy"))
        return vxllgui_getsetting(name);
    std::printf("guimetrics: %s\n", name);
    return 0;
}
