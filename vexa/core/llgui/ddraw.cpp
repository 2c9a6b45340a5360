// The device: created once, probes the display, keeps the surface-lost flag.
#include "vexa/core/llgui/ddraw.h"

#include <mutex>
#include "vexa/core/platform/surface.h"

// The value starts at 1, and the device set-up sets it back to 1.
std::atomic<int> vxDDBits16Format{1};

namespace {
std::once_flag g_init;
std::atomic<bool> g_ready{false};
std::atomic<int> g_bits{32};
std::atomic<bool> g_lost{false};
} // namespace

bool vxllgui_ddrawload()
{
    return true;
}

bool vxllgui_ddrawinit()
{
    // call_once runs the probe once per process. Concurrent callers wait until it has finished.
    std::call_once(g_init, [] {
        vxllgui_ddrawload();
        // Probe the display format with a small surface, as a program would.
        vxplat_surface* probe = vxplat_surface_create(10, 10, vxmem_video);
        // When a surface in video memory cannot be made, any memory is tried instead.
        if (!probe) probe = vxplat_surface_create(10, 10, vxmem_any);
        int pitch = 0;
        // The display depth is read only when the probe locks; otherwise it stays at 32.
        if (probe && vxplat_surface_lock(probe, &pitch)) {
            g_bits = vxplat_display_bits();
            vxplat_surface_unlock(probe);
        }
        vxplat_surface_free(probe);
        vxDDBits16Format = 1;
        g_ready = true;
    });
    // Every caller after the first gets the flag that the single run set.
    return g_ready;
}

void vxllgui_waitvbl()
{
    vxllgui_ddrawinit();
    vxplat_beam_waitblankend();
}

uint64_t vxllgui_videomemtotal()
{
    vxllgui_ddrawinit();
    return vxplat_videomem_total();
}

uint64_t vxllgui_videomemfree()
{
    vxllgui_ddrawinit();
    return vxplat_videomem_free();
}

int vxllgui_displaybits()
{
    vxllgui_ddrawinit();
    return g_bits;
}

int vxllgui_monitorfrequency()
{
    vxllgui_ddrawinit();
    return vxplat_display_refresh();
}

int vxllgui_getscanline()
{
    vxllgui_ddrawinit();
    return vxplat_beam_scanline();
}

bool vxllgui_surfacelost()
{
    // The flag is set by notesurfacelost, which the DirectX restore calls after restoring a lost
    // surface. It stays set until the program clears it.
    return g_lost;
}

void vxllgui_clearsurfacelost()
{
    g_lost = false;
}

void vxllgui_notesurfacelost()
{
    g_lost = true;
}
