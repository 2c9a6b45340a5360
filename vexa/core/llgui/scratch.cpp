// The scratch bitmap and the copies of software maps into it.
#include "vexa/core/llgui/scratch.h"

namespace {
// One scratch per thread, owned by this file; a pointer returned by an earlier call stops being
// valid once a later call on the same thread has to replace it.
thread_local vxplat_bitmap* t_scratch = nullptr;

// Frees the thread's scratch when the thread ends.
struct ScratchOwner {
    // Runs at thread exit, so each thread's scratch is freed with the thread and never shared or
    // leaked across threads.
    ~ScratchOwner()
    {
        vxplat_bitmap_free(t_scratch);
        t_scratch = nullptr;
    }
};
thread_local ScratchOwner t_owner;
} // namespace

// Taking the address of t_owner makes sure the owner exists on this thread, so its destructor
// frees the scratch at thread exit. Sizes below 1 become 1. A scratch of 100 x 50 asked for 80 x
// 60 is replaced by exactly 80 x 60, not 100 x 60.
vxplat_bitmap* vxllgui_scratchdib(int w, int h)
{
    (void)&t_owner;
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (t_scratch && t_scratch->w >= w && t_scratch->h >= h) return t_scratch;
    // The old scratch is freed before the new one is made; when creation fails t_scratch stays
    // null and the next call tries again.
    vxplat_bitmap_free(t_scratch);
    t_scratch = vxplat_bitmap_create(w, h);
    return t_scratch;
}

bool vxllgui_pal8toscratch(vxpxmap* pm, int x, int y, int w, int h)
{
    vxplat_bitmap* s = vxllgui_scratchdib(w, h);
    if (!s || !pm->pixels || !pm->palette) return false;
    bool any = false;
    const uint8_t* store = vxpxmap_bytes(pm);
    for (int j = 0; j < h; ++j) {
        uint32_t* d = s->px + size_t(j) * size_t(s->stride);
        int sy = y + j;
        for (int i = 0; i < w; ++i) {
            int sx = x + i;
            // Pixels outside the map become 0 but do not count as transparent.
            if (sx < 0 || sy < 0 || sx >= pm->width || sy >= pm->height) { d[i] = 0; continue; }
            uint8_t v = store[size_t(sy) * size_t(pm->width) + size_t(sx)];
            if (v == 255) { d[i] = 0; any = true; }
            else d[i] = pm->palette[v];
        }
    }
    return any;
}

bool vxllgui_truecolortoscratch(vxpxmap* pm, int x, int y, int w, int h)
{
    vxplat_bitmap* s = vxllgui_scratchdib(w, h);
    if (!s || !pm->pixels || !pm->palette) return false;
    bool any = false;
    const uint32_t* store = vxpxmap_ints(pm);
    // The truecolor key is palette entry 255, which is why a palette is required above even for a
    // truecolor map.
    uint32_t key = pm->palette[255];
    for (int j = 0; j < h; ++j) {
        uint32_t* d = s->px + size_t(j) * size_t(s->stride);
        int sy = y + j;
        for (int i = 0; i < w; ++i) {
            int sx = x + i;
            if (sx < 0 || sy < 0 || sx >= pm->width || sy >= pm->height) { d[i] = 0; continue; }
            uint32_t v = store[size_t(sy) * size_t(pm->width) + size_t(sx)];
            if (v == key) { d[i] = 0; any = true; }
            else d[i] = v;
        }
    }
    return any;
}
