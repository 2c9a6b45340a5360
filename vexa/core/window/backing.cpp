// The backing map of a window is a "server" pixel map: a platform bitmap whose rows are
// width pixels apart.
#include "vexa/core/window/backing.h"

#include "vexa/core/llgui/server.h"

bool vxllgui_backing_alloc(vxpxmap* pm, int w, int h)
{
    if (!pm || w < 0 || h < 0)
        return false;
    vxpxmap_init(pm);
    pm->format = vxpxmap_server;
    pm->width = w;
    pm->height = h;
    if (!vxpxmap_allocate(pm)) {
        vxpxmap_free(pm);
        return false;
    }
    return true;
}

void vxllgui_backing_free(vxpxmap* pm)
{
    if (pm)
        vxpxmap_free(pm);
}

bool vxllgui_backing_resize(vxpxmap* pm, int w, int h)
{
    if (!pm || w < 0 || h < 0)
        return false;
    return vxpxmap_resize(pm, w, h);
}

uint32_t* vxllgui_backing_pixels(const vxpxmap* pm)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    return rec && rec->bitmap ? rec->bitmap->px : nullptr;
}
