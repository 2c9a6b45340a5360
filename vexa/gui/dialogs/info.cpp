// The info box: one window, made on first use and closed by an exit function of the
// library, that stays on screen while the program works on.
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/icons.h"
#include "vexa/gui/window/window.h"

#include <algorithm>

namespace {

constexpr int proportional = -2;

vxWindow* g_window = nullptr;
bool g_shown = false;

void info_exit()
{
    delete g_window;   // closes it
    g_window = nullptr;
    g_shown = false;
}

vxWindow* info_window()
{
    if (!g_window) {
        g_window = new vxWindow;
        vxatexit(info_exit);
    }
    return g_window;
}

} // namespace

void vxinfo_close()
{
    if (!g_shown)
        return;
    g_shown = false;
    if (g_window)
        g_window->close();
}

void vxinfo_text(const char* text)
{
    vxinfo_close();
    std::string t(text ? text : "");
    if (t.size() > vxdialog_room - 1)
        t.resize(vxdialog_room - 1);
    int h = vxtext_wrappedheight(vxdialog_textwidth, t.c_str(), proportional);
    {
        vxDialogScope scope;
        if (!vxdialog_openbox(info_window(), "info", vxdialog_textwidth + 60, std::max(h + 80, 100), proportional,
                              vxicon_info, t.c_str(), proportional, vxdialog_textwidth))
            return;
        g_shown = true;
        vxllgui_pumpmessages();   // the box becomes visible
    }
    vxwait_seconds(0.5);
}

void vxinfo(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxdialog_room);
    vxinfo_text(text.c_str());
}
