// Surfaces: display memory accounting, colour key, lock, fills, copies, lost state.
#include "vexa/core/platform/surface.h"

#include <algorithm>
#include <new>
#include <set>
#include "vexa/core/platform/window.h"

namespace {

// The display-memory figures and the set of live surfaces. Never destroyed: pictures held
// in globals free their surfaces while the program ends, after every other global may be gone.
struct Surfaces {
    std::mutex lock;                    // guards the figures and the live set
    // vxplat_videomem_set replaces this without looking at vidused, so vidused can end up above
    // it.
    uint64_t vidtotal = uint64_t(256) << 20;
    // The bytes of every live surface with vidmem set, each counted as stride x h x 4.
    uint64_t vidused = 0;
    // Creations still to fail on purpose; each vxplat_surface_create call uses one up before it
    // allocates anything.
    int failnext = 0;
    // Every surface made and not yet freed, so vxplat_surface_loseall can reach all of them.
    std::set<vxplat_surface*> live;
};

Surfaces& surfaces()
{
    // A function-local static is initialised once, even when threads race to the first call.
    static Surfaces* s = new Surfaces;
    return *s;
}

uint64_t bytes_of(const vxplat_surface* s)
{
    // Counted by stride, not width, so row padding counts too: a 100 x 50 surface with a stride of
    // 104 uses 104 * 50 * 4 = 20800 bytes.
    return uint64_t(s->bm.stride) * uint64_t(s->bm.h) * 4;
}

// Locks two surfaces in address order (one when they are the same).
struct Lock2 {
    std::recursive_mutex* a;
    std::recursive_mutex* b;
    Lock2(vxplat_surface* x, vxplat_surface* y)
    {
        a = &x->mtx;
        b = x == y ? nullptr : &y->mtx;
        // Locking in a fixed address order means one thread copying A to B and another copying B
        // to A cannot each hold one lock while waiting for the other.
        if (b && b < a) std::swap(a, b);
        a->lock();
        if (b) b->lock();
    }
    // Unlocks in the reverse order of locking; a surface copied onto itself was locked once and is
    // unlocked once.
    ~Lock2()
    {
        if (b) b->unlock();
        a->unlock();
    }
};

} // namespace

vxplat_surface* vxplat_surface_create(int w, int h, int memkind)
{
    {
        Surfaces& all = surfaces();
        std::lock_guard<std::mutex> g(all.lock);
        // A forced failure is used up before any bitmap is made, so a test sees a null result with
        // nothing allocated.
        if (all.failnext > 0) {
            --all.failnext;
            return nullptr;
        }
    }
    vxplat_bitmap* b = vxplat_bitmap_create(w, h, 16);
    if (!b) return nullptr;
    vxplat_surface* s = new (std::nothrow) vxplat_surface;
    if (!s) {
        vxplat_bitmap_free(b);
        return nullptr;
    }
    s->bm = *b;
    delete b;  // the surface owns the pixels now
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    uint64_t need = bytes_of(s);
    // Both vxmem_any and vxmem_video take display memory when it fits. On a shortfall vxmem_any
    // falls back to system memory and vxmem_video fails: with 1 MiB free, a surface needing 2 MiB
    // is made in system memory for vxmem_any and refused for vxmem_video.
    if (memkind != vxmem_system && all.vidused + need <= all.vidtotal) {
        s->vidmem = true;
        all.vidused += need;
    } else if (memkind == vxmem_video) {
        std::free(s->bm.px);
        delete s;
        return nullptr;
    }
    all.live.insert(s);
    return s;
}

void vxplat_surface_free(vxplat_surface* s)
{
    if (!s) return;
    {
        Surfaces& all = surfaces();
        std::lock_guard<std::mutex> g(all.lock);
        // The min keeps the unsigned vidused from wrapping below zero.
        if (s->vidmem) all.vidused -= std::min(all.vidused, bytes_of(s));
        all.live.erase(s);
    }
    // The key runs and the pixels are released after the global lock is dropped, since neither
    // belongs to the shared figures.
    vxplat_keyruns_free(&s->runs);
    std::free(s->bm.px);
    delete s;
}

void vxplat_surface_setkey(vxplat_surface* s, bool on, uint32_t lo, uint32_t hi)
{
    if (!s) return;
    std::lock_guard<std::recursive_mutex> g(s->mtx);
    // The version bump makes the next keyed copy drop any run-length form made for the old key.
    s->version++;
    s->haskey = on;
    s->keylo = lo;
    s->keyhi = hi;
}

uint32_t* vxplat_surface_lock(vxplat_surface* s, int* pitch)
{
    if (!s) return nullptr;
    // On success the lock stays held until vxplat_surface_unlock, so other threads wait on this
    // surface until then; the same thread may still call other operations because the mutex is
    // recursive.
    s->mtx.lock();
    // A lost surface, and one without pixels (0 x 0), give nothing to unlock.
    if (s->lost || !s->bm.px) {
        s->mtx.unlock();
        return nullptr;
    }
    s->version++;   // the holder may write
    // Converted to bytes: a stride of 640 pixels gives a pitch of 2560.
    if (pitch) *pitch = s->bm.stride * 4;
    return s->bm.px;
}

void vxplat_surface_unlock(vxplat_surface* s)
{
    // Belongs only after a lock that returned pixels; the failing paths of vxplat_surface_lock
    // already released the mutex.
    if (s) s->mtx.unlock();
}

bool vxplat_surface_fill(vxplat_surface* s, int x, int y, int w, int h, uint32_t colour)
{
    if (!s) return false;
    std::lock_guard<std::recursive_mutex> g(s->mtx);
    if (s->lost) return false;
    s->version++;
    vxplat_bitmap_fill(&s->bm, x, y, w, h, colour);
    return true;
}

namespace {

// A keyed copy of a source with one key colour: through the run-length form of its key
// from the second copy of the same pixels on (a copy within one surface keeps to the
// plain way, which minds the overlap).
void keyed_copy(vxplat_surface* dst, int x, int y, int w, int h, vxplat_surface* src, int sx, int sy)
{
    // A run-length form is valid only for the version and key it was made from; any change since
    // also restarts the copy count.
    if (src->keyedversion != src->version || src->runs.key != src->keylo) {
        vxplat_keyruns_free(&src->runs);
        src->keyedversion = src->version;
        src->keyedcopies = 0;
    }
    // The form is built at the second keyed copy of unchanged pixels, so a source drawn once costs
    // no run building; a copy within one surface is not counted.
    if (dst != src && ++src->keyedcopies >= 2 && !src->runs.rows)
        vxplat_keyruns_make(&src->runs, src->bm.px, src->bm.stride, src->bm.w, src->bm.h, src->keylo);
    if (dst == src || !src->runs.rows) {
        vxplat_bitmap_blitkey(&dst->bm, x, y, w, h, &src->bm, sx, sy, src->keylo);
        return;
    }
    // The run-length copy is given a raw target address, so the rectangle is clipped to both
    // surfaces first; a fully clipped copy writes nothing.
    if (!vxplat_clip(dst->bm.w, dst->bm.h, src->bm.w, src->bm.h, x, y, w, h, sx, sy))
        return;
    vxplat_keyruns_copy(dst->bm.px + size_t(y) * size_t(dst->bm.stride) + x, dst->bm.stride, src->runs, sx, sy, w,
                        h);
}

} // namespace

bool vxplat_surface_fastcopy(vxplat_surface* dst, int x, int y, vxplat_surface* src,
                             int sx, int sy, int w, int h, bool usekey)
{
    if (!dst || !src) return false;
    Lock2 g(dst, src);
    if (dst->lost || src->lost) return false;
    // The target's version rises even when clipping leaves nothing to draw, so any keyed form made
    // from dst is dropped whenever dst may have changed.
    dst->version++;
    if (usekey && src->haskey) {
        // A single key colour goes through keyed_copy and its cached runs; a key range is tested
        // pixel by pixel below.
        if (src->keylo == src->keyhi) {
            keyed_copy(dst, x, y, w, h, src, sx, sy);
        } else {
            if (!vxplat_clip(dst->bm.w, dst->bm.h, src->bm.w, src->bm.h, x, y, w, h, sx, sy))
                return true;
            for (int j = 0; j < h; ++j) {
                uint32_t* d = dst->bm.px + size_t(y + j) * size_t(dst->bm.stride) + x;
                const uint32_t* r = src->bm.px + size_t(sy + j) * size_t(src->bm.stride) + sx;
                // Both ends of the key range are inclusive: with keys 0x000000 to 0x00000F, a
                // source pixel 0x00000A leaves the target alone and 0x000010 is copied.
                for (int i = 0; i < w; ++i)
                    if (r[i] < src->keylo || r[i] > src->keyhi) d[i] = r[i];
            }
        }
    } else {
        vxplat_bitmap_blit(&dst->bm, x, y, w, h, &src->bm, sx, sy, vxrop_copy);
    }
    return true;
}

bool vxplat_surface_stretch(vxplat_surface* dst, int x, int y, int w, int h,
                            vxplat_surface* src, int sx, int sy, int sw, int sh)
{
    if (!dst || !src) return false;
    Lock2 g(dst, src);
    if (dst->lost || src->lost) return false;
    dst->version++;
    vxplat_bitmap_stretch(&dst->bm, x, y, w, h, &src->bm, sx, sy, sw, sh, false);
    return true;
}

namespace {

// Draws into dst's pixels under its lock, as a change of them; false when it is lost.
template <class Draw>
bool draw_into(vxplat_surface* dst, Draw draw)
{
    if (!dst) return false;
    std::lock_guard<std::recursive_mutex> g(dst->mtx);
    if (dst->lost) return false;
    dst->version++;
    draw(&dst->bm);
    return true;
}

} // namespace

bool vxplat_surface_fromindexed(vxplat_surface* dst, int x, int y, const vxplat_indexed* src, int sx, int sy, int w,
                                int h, bool usekey)
{
    // src is tested first, so a null picture returns false without locking dst or raising its
    // version.
    return src && draw_into(dst, [&](vxplat_bitmap* bm) {
               vxplat_bitmap_blitindexed(bm, x, y, w, h, src, sx, sy, usekey);
           });
}

bool vxplat_surface_stretchindexed(vxplat_surface* dst, int x, int y, int w, int h, const vxplat_indexed* src,
                                   int sx, int sy, int sw, int sh)
{
    return src && draw_into(dst, [&](vxplat_bitmap* bm) {
               vxplat_bitmap_stretchindexed(bm, x, y, w, h, src, sx, sy, sw, sh);
           });
}

bool vxplat_surface_frombitmap(vxplat_surface* dst, int x, int y, const vxplat_bitmap* src,
                               int sx, int sy, int w, int h)
{
    return src && draw_into(dst, [&](vxplat_bitmap* bm) {
               vxplat_bitmap_blit(bm, x, y, w, h, src, sx, sy, vxrop_copy);
           });
}

bool vxplat_surface_tobitmap(vxplat_bitmap* dst, int x, int y, vxplat_surface* src,
                             int sx, int sy, int w, int h)
{
    if (!dst || !src) return false;
    // Only src is locked, and its version stays as it is because its pixels are only read.
    std::lock_guard<std::recursive_mutex> g(src->mtx);
    if (src->lost) return false;
    vxplat_bitmap_blit(dst, x, y, w, h, &src->bm, sx, sy, vxrop_copy);
    return true;
}

bool vxplat_surface_islost(vxplat_surface* s)
{
    // Reads the atomic flag without the surface lock, so the answer can change right after.
    return s && s->lost;
}

void vxplat_surface_restore(vxplat_surface* s)
{
    if (!s) return;
    std::lock_guard<std::recursive_mutex> g(s->mtx);
    // A surface that is not lost keeps its contents and version.
    if (!s->lost) return;
    s->version++;
    // The whole buffer, row padding included, is zeroed; a 0 x 0 surface with no pixels is only
    // unmarked.
    if (s->bm.px) std::fill(s->bm.px, s->bm.px + size_t(s->bm.stride) * size_t(s->bm.h), 0u);
    s->lost = false;
}

void vxplat_surface_forcelost(vxplat_surface* s)
{
    // Sets the atomic flag without the surface lock, so it works even while another thread holds
    // that lock.
    if (s) s->lost = true;
}

void vxplat_surface_loseall()
{
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    // Only the global lock is held; the flags are atomic, so surfaces locked by other threads are
    // marked too, and a holder already past its lost check finishes its work.
    for (vxplat_surface* s : all.live) s->lost = true;
}

uint64_t vxplat_videomem_total()
{
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    return all.vidtotal;
}

uint64_t vxplat_videomem_free()
{
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    // Clamped at 0 when a lowered total leaves vidused above it.
    return all.vidtotal > all.vidused ? all.vidtotal - all.vidused : 0;
}

void vxplat_videomem_set(uint64_t total)
{
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    // Existing surfaces keep their placement; only later creations see the new total.
    all.vidtotal = total;
}

int vxplat_display_bits()
{
    vxplat_display d;
    vxplat_display_get(&d);
    return d.bits;
}

int vxplat_display_refresh()
{
    vxplat_display d;
    vxplat_display_get(&d);
    // A refresh outside 40..130 Hz (unknown, or a fast gaming display) is taken as 60.
    return d.refresh >= 40 && d.refresh <= 130 ? d.refresh : 60;
}

void vxplat_surface_failnext(int n)
{
    Surfaces& all = surfaces();
    std::lock_guard<std::mutex> g(all.lock);
    // A negative n clears any pending failures.
    all.failnext = n < 0 ? 0 : n;
}
