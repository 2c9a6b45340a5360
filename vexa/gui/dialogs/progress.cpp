// The progress window.
#include "vexa/gui/dialogs/progress.h"

#include "vexa/core/app/events.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/dialog_internal.h"
#include "vexa/gui/dialogs/icons.h"
#include "vexa/gui/widgets/progressbar.h"
#include "vexa/gui/window/window.h"

namespace {

// Passed wherever the box or the text measurement asks for a font.
constexpr int defaultFont = -1;
constexpr int windowWidth = 350;

vxWindow* g_window = nullptr;
vxProgressBar* g_bar = nullptr;
// Set only once the box has opened, and cleared by close; vxprogress_set and vxprogress_close do
// nothing while it is false, so they are harmless before a successful open or after a close.
bool g_shown = false;

} // namespace

void vxprogress_initglobals()
{
    if (!g_window)
        g_window = new vxWindow;
    if (!g_bar)
        g_bar = new vxProgressBar;
}

void vxprogress_freeglobals()
{
    vxprogress_close();
    delete g_bar;   // the bar before its window
    g_bar = nullptr;
    delete g_window;
    g_window = nullptr;
}

void vxprogress_open(const char* fmt, ...)
{
    VXDIALOG_FORMAT(text, vxdialog_room);
    vxprogress_close();
    vxprogress_initglobals();
    int textHeight = vxtext_wrappedheight(vxdialog_textwidth, text.c_str(), defaultFont);
    // The window grows with the wrapped text. A text 15 pixels high gets a 150-pixel window; one
    // 40 pixels high gets 170. The bar then sits at height - 50.
    int height = textHeight < 20 ? 150 : textHeight + 130;
    vxDialogScope scope;
    // When the box fails to open, g_shown stays false, so later set and close calls do nothing.
    if (!vxdialog_openbox(g_window, "info", windowWidth, height, defaultFont, vxicon_info, text.c_str(), defaultFont,
                          vxdialog_textwidth))
        return;
    g_bar->open("x=50%%,y=%d,ys=15,xs=95%%", height - 50);
    g_shown = true;
    vxllgui_pumpmessages();
}

void vxprogress_set(int percent)
{
    if (!g_shown)
        return;
    g_bar->setValue(percent);
    g_window->redraw();
    vxllgui_pumpmessages();
}

void vxprogress_close()
{
    if (!g_shown)
        return;
    g_shown = false;
    g_bar->close();
    g_window->close();
}

vxWindow* vxprogress_window()
{
    return g_shown ? g_window : nullptr;
}
