// Pixel maps: init, allocate, free, resize, double and half size.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/bitmap.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

// Sides of 0 or less count as empty. The product is taken in size_t rather than int.
size_t vxpxmap_pixelcount(const vxpxmap* pm)
{
    if (pm->width <= 0 || pm->height <= 0) return 0;
    return size_t(pm->width) * size_t(pm->height);
}

static size_t bytes_per_pixel(uint32_t format)
{
    switch (format) {
    case vxpxmap_palette: return 1;
    case vxpxmap_palette16: return 2;
    case vxpxmap_truecolor: return 4;
    default: return 0;
    }
}

// Releases nothing and leaves the pen alone. On an allocated map it drops the pointers to the
// store and palette.
void vxpxmap_init(vxpxmap* pm)
{
    pm->width = 0;
    pm->height = 0;
    pm->format = 0;
    pm->pixels = nullptr;
    pm->palette = nullptr;
    pm->nextfree = 254;
    pm->mirror = 0;
    pm->mousex = 0;
    pm->mousey = 0;
}

// Negative sides are clamped to 0 first. The palette is allocated and set to the default before
// the format and size checks, so after a false return pm may still hold it; vxpxmap_free releases
// it.
bool vxpxmap_allocate(vxpxmap* pm)
{
    if (pm->width < 0) pm->width = 0;
    if (pm->height < 0) pm->height = 0;
    pm->palette = static_cast<uint32_t*>(std::malloc(256 * sizeof(uint32_t)));
    if (!pm->palette) return false;
    vxpxmap_defaultpalette(pm);
    pm->pixels = nullptr;
    if (pm->format < 1 || pm->format > 6) {
        std::printf("vxpxmap_allocate: wrong format\n");
        return false;
    }
    if (!vxplat_size_ok(pm->width, pm->height)) return false;
    bool failed = false;
    switch (pm->format) {
    case vxpxmap_server:
        pm->pixels = vxllgui_servercreate(pm->width, pm->height, &failed);
        // Success comes from the flag the create call sets, not from the returned pointer.
        return !failed;
    case vxpxmap_directx:
        pm->pixels = vxllgui_directxcreate(pm->width, pm->height, &failed);
        return !failed;
    case vxpxmap_screen:
        return true;
    default: {
        size_t n = vxpxmap_pixelcount(pm);
        if (n == 0) return true;
        // calloc zero-fills, so a new palette map is all index 0 and a new truecolor map is all
        // black.
        pm->pixels = std::calloc(n, bytes_per_pixel(pm->format));
        return pm->pixels != nullptr;
    }
    }
}

void vxpxmap_free(vxpxmap* pm)
{
    // The platform formats release their record through the platform. The other formats free the
    // plain store, which is null for a screen map.
    switch (pm->format) {
    case vxpxmap_server: vxllgui_serverfree(pm); break;
    case vxpxmap_directx: vxllgui_directxfree(pm); break;
    default: std::free(pm->pixels); break;
    }
    pm->pixels = nullptr;
    std::free(pm->palette);
    pm->palette = nullptr;
    vxpxmap_init(pm);
}

bool vxpxmap_resize(vxpxmap* pm, int w, int h)
{
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    switch (pm->format) {
    // The new store is built before the old one is released, so a failure leaves the map
    // unchanged. The overlap is copied row by row at the old stride: resizing 4x3 to 2x5 copies 2
    // pixels of each of the 3 rows and leaves rows 3 and 4 zero.
    case vxpxmap_truecolor: {
        if (!vxplat_size_ok(w, h)) return false;
        uint32_t* store = nullptr;
        if (w > 0 && h > 0) {
            store = static_cast<uint32_t*>(std::calloc(size_t(w) * size_t(h), sizeof(uint32_t)));
            if (!store) return false;
            const uint32_t* old = vxpxmap_ints(pm);
            if (old) {
                int cw = w < pm->width ? w : pm->width, ch = h < pm->height ? h : pm->height;
                for (int j = 0; j < ch; ++j)
                    std::memcpy(store + size_t(j) * size_t(w), old + size_t(j) * size_t(pm->width),
                                size_t(cw) * sizeof(uint32_t));
            }
        }
        std::free(pm->pixels);
        pm->pixels = store;
        break;
    }
    case vxpxmap_server: {
        if (!vxplat_size_ok(w, h)) return false;
        bool failed = false;
        vxllgui_serverrec* rec = vxllgui_servercreate(w, h, &failed);
        // The new record can exist even when the flag reports failure, so it is released here
        // before the old one is touched.
        if (!rec || failed) {
            vxllgui_serverrecfree(rec);
            return false;
        }
        // The old record is released only once the new one exists, and its pixels are not carried
        // over.
        vxllgui_serverfree(pm);
        pm->pixels = rec;
        break;
    }
    case vxpxmap_screen:
        if (!vxplat_size_ok(w, h)) return false;
        break;
    default:
        std::printf("vxpxmap_resize: wrong format %d\n", int(pm->format));
        return false;
    }
    pm->width = w;
    pm->height = h;
    return true;
}

void vxpxmap_doublesize(vxpxmap* pm)
{
    // Any format becomes truecolor first, with index 255 turning black. The doubled sides are
    // checked before anything changes, and an empty map only has its sides doubled.
    if (!vxpxmap_convert2truecolor(pm, -1)) return;
    int w = pm->width, h = pm->height;
    if (!vxplat_size_ok(int64_t(w) * 2, int64_t(h) * 2)) return;
    if (w <= 0 || h <= 0 || !pm->pixels) {
        pm->width = w * 2;
        pm->height = h * 2;
        return;
    }
    size_t nw = size_t(w) * 2;
    uint32_t* store = static_cast<uint32_t*>(std::malloc(nw * size_t(h) * 2 * sizeof(uint32_t)));
    if (!store) return;
    const uint32_t* old = vxpxmap_ints(pm);
    for (int j = 0; j < h; ++j) {
        uint32_t* d = store + size_t(j) * 2 * nw;
        const uint32_t* s = old + size_t(j) * size_t(w);
        // Each pixel is written twice along the row, then the whole row is copied to the row
        // below: a row A B becomes A A B B on two rows.
        for (int i = 0; i < w; ++i) d[2 * i] = d[2 * i + 1] = s[i];
        std::memcpy(d + nw, d, nw * sizeof(uint32_t));
    }
    std::free(pm->pixels);
    pm->pixels = store;
    pm->width = w * 2;
    pm->height = h * 2;
}

// The average of four 0x00RRGGBB pixels, each channel rounded down (the top byte is
// dropped): red and blue summed side by side in one word, green in another; no sum of four
// channels (at most 1020) reaches the next channel.
static inline uint32_t average4(uint32_t a, uint32_t b, uint32_t c, uint32_t e)
{
    uint32_t rb = (a & 0xFF00FFu) + (b & 0xFF00FFu) + (c & 0xFF00FFu) + (e & 0xFF00FFu);
    uint32_t g = (a & 0xFF00u) + (b & 0xFF00u) + (c & 0xFF00u) + (e & 0xFF00u);
    // The mask after each shift clears the bits of the red sum that slide down into green's byte,
    // since bits 16-17 land at 14-15. For example, reds FF, FF, 01 and 00 sum to 1FF and give 7F.
    return ((rb >> 2) & 0xFF00FFu) | ((g >> 2) & 0xFF00u);
}

// Averages the 2 x 2 blocks of a w x h picture into (w/2) x (h/2): four blocks at a time
// (their left and right pixels gathered from two vectors of each row), the rest one by one.
static void halve(const uint32_t* src, int w, int h, uint32_t* dst)
{
    // The sides are halved rounding down, so an odd last column or row is left out: 5 x 3 gives 2
    // x 1, from columns 0-3 of rows 0-1.
    int nw = w / 2, nh = h / 2;
    for (int y = 0; y < nh; ++y) {
        const uint32_t* r0 = src + size_t(2 * y) * size_t(w);
        const uint32_t* r1 = r0 + w;
        uint32_t* d = dst + size_t(y) * size_t(nw);
        int x = 0;
#if defined(__SSE2__)
        const __m128i mrb = _mm_set1_epi32(0xFF00FF), mg = _mm_set1_epi32(0xFF00);
        // Each pass loads eight pixels of each row, ending at pixel 2*nw-1, which is inside the
        // row. The (2,0,2,0) shuffle gathers the even pixels, the left of each block, and
        // (3,1,3,1) gathers the odd ones; the float casts only move bits. The sums follow
        // average4, so the result matches the scalar loop.
        for (; x + 4 <= nw; x += 4) {
            __m128 a0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x)));
            __m128 a1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x + 4)));
            __m128 b0 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x)));
            __m128 b1 = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x + 4)));
            __m128i p[4] = {_mm_castps_si128(_mm_shuffle_ps(a0, a1, _MM_SHUFFLE(2, 0, 2, 0))),
                            _mm_castps_si128(_mm_shuffle_ps(a0, a1, _MM_SHUFFLE(3, 1, 3, 1))),
                            _mm_castps_si128(_mm_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0))),
                            _mm_castps_si128(_mm_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1)))};
            __m128i rb = _mm_setzero_si128(), g = _mm_setzero_si128();
            for (const __m128i& v : p) {
                rb = _mm_add_epi32(rb, _mm_and_si128(v, mrb));
                g = _mm_add_epi32(g, _mm_and_si128(v, mg));
            }
            __m128i out = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(rb, 2), mrb), _mm_and_si128(_mm_srli_epi32(g, 2), mg));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
        }
#endif
        for (; x < nw; ++x)
            d[x] = average4(r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]);
    }
}

void vxpxmap_halfsize(vxpxmap* pm)
{
    // On a failed allocation the map stays truecolor at its old size. A side that halves to 0, as
    // in 1 x 10, leaves a 0 x 5 map with no store.
    if (!vxpxmap_convert2truecolor(pm, -1)) return;
    int w = pm->width, h = pm->height;
    int nw = w / 2, nh = h / 2;
    uint32_t* store = nullptr;
    if (nw > 0 && nh > 0 && pm->pixels) {
        store = static_cast<uint32_t*>(std::malloc(size_t(nw) * size_t(nh) * sizeof(uint32_t)));
        if (!store) return;
        halve(vxpxmap_ints(pm), w, h, store);
    }
    std::free(pm->pixels);
    pm->pixels = store;
    pm->width = nw;
    pm->height = nh;
}

void vxpxmap_halfsize_into(vxpxmap* pm, const uint32_t* source, uint32_t* destination)
{
    // Both arrays stay the caller's: the store is only pointed at the destination.
    int w = pm->width > 0 ? pm->width : 0, h = pm->height > 0 ? pm->height : 0;
    // Nothing is converted: source is read as 32-bit pixels whatever the format. When a side
    // halves to 0 nothing is written, yet the store still points at destination.
    if (source && destination && w / 2 > 0 && h / 2 > 0) halve(source, w, h, destination);
    pm->pixels = destination;
    pm->format = vxpxmap_truecolor;
    pm->width = w / 2;
    pm->height = h / 2;
}
