// The end check that the waits in a box run.
#include "vexa/core/app/endcheck.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <atomic>

namespace {

std::atomic<vxEndCheck> g_check{nullptr};
bool g_due = true;       // no check ran since the last one was registered
uint32_t g_last = 0;     // the clock at the last check
bool g_inCheck = false;  // a wait inside the check runs no check

// A box, a dialog or a menu is open: a window that stays on top or is a menu.
bool boxOpen()
{
    constexpr int room = 256;
    int windows[room];
    int n = vxplat_window_zorder(windows, room);
    for (int i = 0; i < n && i < room; i++)
        if (vxplat_window_styles(windows[i]) & (vxws_topmost | vxws_menu))
            return true;
    return false;
}

} // namespace

void vxendcheck_set(vxEndCheck check)
{
    g_check.store(check);
    g_due = true;
}

bool vxendcheck_step()
{
    vxEndCheck check = g_check.load();
    if (!check || g_inCheck || !vxrunning())
        return false;
    uint32_t now = vxplat_clock_ms();
    if (!g_due && now - g_last < vxendcheck_intervalms)
        return false;
    g_due = false;
    g_last = now;
    if (!boxOpen())
        return false;
    g_inCheck = true;
    bool end = check();
    g_inCheck = false;
    if (!end)
        return false;
    vxstoprunning();
    return true;
}
