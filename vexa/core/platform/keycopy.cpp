// Keyed row copies: compare 16 (SSE2) or 32 (AVX2) pixels with the key at once. A block
// with no keyed pixel is stored whole, a block of keyed pixels only is skipped, and a
// mixed block is blended with the target's pixels: one branch for many pixels. (Masked
// stores would spare the blend's reads, but are slow on many processors.) And rows of
// 8-bit pictures as their palette's colours.
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void vxplat_row_keycopy_plain(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n,
                              uint32_t key)
{
    // Scalar way, also used for the SSE2 way's unaligned head and tail: a pixel equal to the key
    // leaves dst untouched.
    for (size_t i = 0; i < n; ++i)
        if (src[i] != key) dst[i] = src[i];
}

void vxplat_row_indexed_plain(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey)
{
    // Without usekey every index, 255 included, is looked up, so palette must hold 256 colours for
    // any byte value.
    if (!usekey) {
        for (size_t i = 0; i < n; ++i)
            dst[i] = palette[src[i]];
        return;
    }
    for (size_t i = 0; i < n; ++i)
        if (src[i] != 255)
            dst[i] = palette[src[i]];
}

void vxplat_rect_indexed_plain(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n,
                               size_t h, const uint32_t* palette, bool usekey)
{
    // Strides count elements: dstStride in uint32_t pixels, srcStride in bytes, since each source
    // pixel is one byte.
    for (size_t j = 0; j < h; ++j)
        vxplat_row_indexed_plain(dst + j * dstStride, src + j * srcStride, n, palette, usekey);
}

#if defined(__x86_64__)

namespace {

// dst where the mask is set, src elsewhere.
inline __m128i pick128(__m128i mask, __m128i dst, __m128i src)
{
    // SSE2 has no blend instruction, so this is a bitwise select: a lane of ones keeps dst, a lane
    // of zeros takes src.
    return _mm_or_si128(_mm_and_si128(mask, dst), _mm_andnot_si128(mask, src));
}

// The first n (1 to 8) pixels, through masks: nothing past them is read or written.
__attribute__((target("avx2"))) inline void masked_block(uint32_t* dst, const uint32_t* src, size_t n, __m256i key)
{
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane i is inside when n > i: for n = 3, lanes 0 to 2 are all ones and lanes 3 to 7 are zero.
    __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(n)), lanes);
    // Only inside lanes are read, so a block at the end of a row touches no memory past it;
    // outside lanes load as zero.
    __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src), inside);
    // Only lanes that are inside and differ from the key are stored; keyed lanes keep the target's
    // pixel.
    __m256i copy = _mm256_andnot_si256(_mm256_cmpeq_epi32(s, key), inside);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst), copy, s);
}

} // namespace

void vxplat_row_keycopy_sse2(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n,
                             uint32_t key)
{
    const __m128i k = _mm_set1_epi32(int(key));
    // Pixels up to a 16-byte boundary of the target first, so that no store splits a
    // cache line.
    size_t i = std::min(n, (16 - (reinterpret_cast<uintptr_t>(dst) & 15)) % 16 / 4);
    vxplat_row_keycopy_plain(dst, src, i, key);
    for (; i + 16 <= n; i += 16) {
        const __m128i* s = reinterpret_cast<const __m128i*>(src + i);
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        __m128i s0 = _mm_loadu_si128(s), s1 = _mm_loadu_si128(s + 1);
        __m128i s2 = _mm_loadu_si128(s + 2), s3 = _mm_loadu_si128(s + 3);
        __m128i m0 = _mm_cmpeq_epi32(s0, k), m1 = _mm_cmpeq_epi32(s1, k);
        __m128i m2 = _mm_cmpeq_epi32(s2, k), m3 = _mm_cmpeq_epi32(s3, k);
        // all has every bit set only when all 16 pixels equal the key. _mm_movemask_epi8 folds its
        // 16 bytes into 16 bits, so 0xFFFF means the whole block is keyed.
        __m128i all = _mm_and_si128(_mm_and_si128(m0, m1), _mm_and_si128(m2, m3));
        __m128i any = _mm_or_si128(_mm_or_si128(m0, m1), _mm_or_si128(m2, m3));
        if (_mm_movemask_epi8(all) == 0xFFFF) continue;
        // Only a mixed block reads the target; a block with no keyed pixel is stored straight from
        // the source.
        if (_mm_movemask_epi8(any) != 0) {
            s0 = pick128(m0, _mm_loadu_si128(d), s0);
            s1 = pick128(m1, _mm_loadu_si128(d + 1), s1);
            s2 = pick128(m2, _mm_loadu_si128(d + 2), s2);
            s3 = pick128(m3, _mm_loadu_si128(d + 3), s3);
        }
        _mm_storeu_si128(d, s0);
        _mm_storeu_si128(d + 1, s1);
        _mm_storeu_si128(d + 2, s2);
        _mm_storeu_si128(d + 3, s3);
    }
    // Leftover groups of four always read the target and blend, with no all-or-none test.
    for (; i + 4 <= n; i += 4) {
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i m = _mm_cmpeq_epi32(s, k);
        _mm_storeu_si128(d, pick128(m, _mm_loadu_si128(d), s));
    }
    // The last 0 to 3 pixels one at a time.
    vxplat_row_keycopy_plain(dst + i, src + i, n - i, key);
}

__attribute__((target("avx2"))) void vxplat_row_keycopy_avx2(uint32_t* __restrict dst,
                                                             const uint32_t* __restrict src, size_t n,
                                                             uint32_t key)
{
    const __m256i k = _mm256_set1_epi32(int(key));
    // Pixels up to a 32-byte boundary of the target first, so that no store splits a
    // cache line.
    size_t i = std::min(n, (32 - (reinterpret_cast<uintptr_t>(dst) & 31)) % 32 / 4);
    if (i) masked_block(dst, src, i, k);
    for (; i + 32 <= n; i += 32) {
        const __m256i* s = reinterpret_cast<const __m256i*>(src + i);
        __m256i* d = reinterpret_cast<__m256i*>(dst + i);
        __m256i s0 = _mm256_loadu_si256(s), s1 = _mm256_loadu_si256(s + 1);
        __m256i s2 = _mm256_loadu_si256(s + 2), s3 = _mm256_loadu_si256(s + 3);
        __m256i m0 = _mm256_cmpeq_epi32(s0, k), m1 = _mm256_cmpeq_epi32(s1, k);
        __m256i m2 = _mm256_cmpeq_epi32(s2, k), m3 = _mm256_cmpeq_epi32(s3, k);
        __m256i all = _mm256_and_si256(_mm256_and_si256(m0, m1), _mm256_and_si256(m2, m3));
        __m256i any = _mm256_or_si256(_mm256_or_si256(m0, m1), _mm256_or_si256(m2, m3));
        // The 256-bit movemask gives 32 bits, one per byte, so -1 means all 32 pixels equal the
        // key.
        if (_mm256_movemask_epi8(all) == -1) continue;
        // testz(any, any) is 1 only when any is all zero, so the blend runs only when some pixel
        // is keyed.
        if (!_mm256_testz_si256(any, any)) {
            // blendv takes its second operand where the mask byte's top bit is set, so keyed lanes
            // keep the target's pixel.
            s0 = _mm256_blendv_epi8(s0, _mm256_loadu_si256(d), m0);
            s1 = _mm256_blendv_epi8(s1, _mm256_loadu_si256(d + 1), m1);
            s2 = _mm256_blendv_epi8(s2, _mm256_loadu_si256(d + 2), m2);
            s3 = _mm256_blendv_epi8(s3, _mm256_loadu_si256(d + 3), m3);
        }
        _mm256_storeu_si256(d, s0);
        _mm256_storeu_si256(d + 1, s1);
        _mm256_storeu_si256(d + 2, s2);
        _mm256_storeu_si256(d + 3, s3);
    }
    // The last 0 to 31 pixels in blocks of eight.
    for (; i < n; i += 8)
        masked_block(dst + i, src + i, std::min<size_t>(n - i, 8), k);
}

bool vxplat_have_avx2()
{
    // As a function-local static it is worked out once, at the first call, and its initialisation
    // is thread-safe in C++.
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

__attribute__((target("avx2"))) void vxplat_rect_indexed_avx2(uint32_t* dst, size_t dstStride, const uint8_t* src,
                                                              size_t srcStride, size_t n, size_t h,
                                                              const uint32_t* palette, bool usekey)
{
    // The palette's colours 0 to 7 (low) and 8 to 15 (high) stay in registers for the whole
    // rectangle.
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette + 8));
    const __m256i seven = _mm256_set1_epi32(7), fifteen = _mm256_set1_epi32(15), last = _mm256_set1_epi32(255);
    const __m256i keyColour = _mm256_set1_epi32(int(palette[255]));
    for (size_t j = 0; j < h; ++j, dst += dstStride, src += srcStride) {
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            // Eight transparent pixels: nothing to look up or write.
            uint64_t eight;
            std::memcpy(&eight, src + i, 8);
            if (usekey && eight == ~uint64_t(0))
                continue;
            // Each index byte is widened to a 32-bit lane, the form the lane permute takes as
            // indexes.
            __m256i v = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(eight)));
            __m256i key = _mm256_cmpeq_epi32(v, last);
            // beyond marks lanes above 15 other than 255, which the 16 colours in registers cannot
            // serve. A single such lane sends all eight pixels through the scalar lookup.
            __m256i beyond = _mm256_andnot_si256(key, _mm256_cmpgt_epi32(v, fifteen));
            if (!_mm256_testz_si256(beyond, beyond)) {
                vxplat_row_indexed_plain(dst + i, src + i, 8, palette, usekey);
                continue;
            }
            // The low three bits pick the colour of each half of the 16; the fourth the half.
            __m256i c = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, v),
                                           _mm256_permutevar8x32_epi32(high, v), _mm256_cmpgt_epi32(v, seven));
            __m256i* d = reinterpret_cast<__m256i*>(dst + i);
            // Index 11 has low bits 3 and is above 7, so it takes high[3], which is palette[11]. A
            // 255 lane took high[7] (palette[15]), and that colour is replaced here: by the
            // target's pixel with usekey, by palette[255] without.
            c = _mm256_blendv_epi8(c, usekey ? _mm256_loadu_si256(d) : keyColour, key);
            _mm256_storeu_si256(d, c);
        }
        // The last 0 to 7 pixels of each row use the scalar lookup.
        vxplat_row_indexed_plain(dst + i, src + i, n - i, palette, usekey);
    }
}

void vxplat_row_indexed_avx2(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey)
{
    // With h = 1 the strides are only added after the single row, so 0 serves.
    vxplat_rect_indexed_avx2(dst, 0, src, 0, n, 1, palette, usekey);
}

void vxplat_row_indexed(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey)
{
    if (vxplat_have_avx2())
        vxplat_row_indexed_avx2(dst, src, n, palette, usekey);
    else
        vxplat_row_indexed_plain(dst, src, n, palette, usekey);
}

void vxplat_row_keycopy(uint32_t* __restrict dst, const uint32_t* __restrict src, size_t n, uint32_t key)
{
    if (vxplat_have_avx2())
        vxplat_row_keycopy_avx2(dst, src, n, key);
    else
        vxplat_row_keycopy_sse2(dst, src, n, key);
}

#else

// Off x86-64 the SSE2 and AVX2 names fall back to the scalar way, so callers can name them on any
// platform.
void vxplat_row_keycopy_sse2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key)
{
    vxplat_row_keycopy_plain(dst, src, n, key);
}

void vxplat_row_keycopy_avx2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key)
{
    vxplat_row_keycopy_plain(dst, src, n, key);
}

bool vxplat_have_avx2() { return false; }

void vxplat_row_indexed_avx2(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey)
{
    vxplat_row_indexed_plain(dst, src, n, palette, usekey);
}

void vxplat_rect_indexed_avx2(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n,
                              size_t h, const uint32_t* palette, bool usekey)
{
    vxplat_rect_indexed_plain(dst, dstStride, src, srcStride, n, h, palette, usekey);
}

void vxplat_row_indexed(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey)
{
    vxplat_row_indexed_plain(dst, src, n, palette, usekey);
}

void vxplat_row_keycopy(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key)
{
    vxplat_row_keycopy_plain(dst, src, n, key);
}

#endif

void vxplat_rect_indexed(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n, size_t h,
                         const uint32_t* palette, bool usekey)
{
    if (vxplat_have_avx2())
        vxplat_rect_indexed_avx2(dst, dstStride, src, srcStride, n, h, palette, usekey);
    else
        vxplat_rect_indexed_plain(dst, dstStride, src, srcStride, n, h, palette, usekey);
}

// ---- the run-length form ----

bool vxplat_keyruns_make(vxplat_keyruns* r, const uint32_t* px, int stride, int w, int h, uint32_t key)
{
    // Any form already in r is released first, so r must hold a form made here or a
    // default-constructed one. On failure it is left empty.
    vxplat_keyruns_free(r);
    if (w <= 0 || h <= 0)
        return false;
    // First the count of runs, so that one allocation holds them.
    size_t count = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x)
            count += row[x] != key && (x == 0 || row[x - 1] == key);
    }
    // opaque counts the non-key pixels (3 for K A B K C), which is the size packed needs.
    size_t opaque = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w; ++x)
            opaque += row[x] != key;
    }
    // 32-bit offsets: a source has at most 2^28 pixels, and at most one run per two pixels.
    r->rows = static_cast<uint32_t*>(std::malloc((size_t(h) + 1) * sizeof(uint32_t)));
    r->rowPacked = static_cast<uint32_t*>(std::malloc(size_t(h) * sizeof(uint32_t)));
    // Each array gets at least one entry, so malloc is never asked for zero bytes, even for a
    // source that is all key.
    r->runs = static_cast<uint32_t*>(std::malloc(std::max<size_t>(count, 1) * 2 * sizeof(uint32_t)));
    r->packed = static_cast<uint32_t*>(std::malloc(std::max<size_t>(opaque, 1) * sizeof(uint32_t)));
    if (!r->rows || !r->rowPacked || !r->runs || !r->packed) {
        vxplat_keyruns_free(r);
        return false;
    }
    size_t at = 0, p = 0;
    for (int y = 0; y < h; ++y) {
        // Records where the row starts in runs (counted in uint32_t, two per run) and in packed. K
        // A B K C as row 0 gives runs 1,2,4,1 and packed A,B,C.
        r->rows[y] = uint32_t(at);
        r->rowPacked[y] = uint32_t(p);
        const uint32_t* row = px + size_t(y) * size_t(stride);
        for (int x = 0; x < w;) {
            if (row[x] == key) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && row[x] != key)
                r->packed[p++] = row[x++];
            r->runs[at++] = uint32_t(start);
            r->runs[at++] = uint32_t(x - start);
        }
    }
    // The extra entry rows[h] closes the last row, so the runs of row j always lie between rows[j]
    // and rows[j + 1].
    r->rows[h] = uint32_t(at);
    r->w = w;
    r->h = h;
    r->key = key;
    return true;
}

void vxplat_keyruns_free(vxplat_keyruns* r)
{
    // free of a null pointer does nothing, and the reset to defaults that follows leaves r ready
    // for another make.
    std::free(r->rows);
    std::free(r->runs);
    std::free(r->packed);
    std::free(r->rowPacked);
    *r = vxplat_keyruns{};
}

namespace {

// The rows of the form's copy, with the copy of one run as a template: a run of 8 pixels
// or more in 32-byte moves, the last one overlapping the one before (runs are short and
// many: a call to memcpy per run costs more than the moves).
template <class CopyRun>
void keyruns_rows(uint32_t* dst, int dstStride, const vxplat_keyruns& r, int sx, int sy, int w, int h, CopyRun copy)
{
    // x0 and x1 bound the copied source columns, with x1 excluded.
    uint32_t x0 = uint32_t(sx), x1 = uint32_t(sx + w);
    for (int j = 0; j < h; ++j) {
        const uint32_t* run = r.runs + r.rows[sy + j];
        const uint32_t* end = r.runs + r.rows[sy + j + 1];
        const uint32_t* s = r.packed + r.rowPacked[sy + j];   // the first run's pixels
        uint32_t* d = dst + size_t(j) * size_t(dstStride);   // d[x - sx] is the target of pixel x
        // s moves on by the length of every run, skipped ones included, so it always points at the
        // current run's pixels. A row's runs go in rising x, so the first run starting at or past
        // x1 ends the row.
        for (; run < end; s += run[1], run += 2) {
            uint32_t a = run[0], b = run[0] + run[1];
            if (b <= x0)
                continue;
            if (a >= x1)
                break;
            // A run at 10 with length 6 (b = 16), with sx = 12 and w = 10, gives x0 = 12, x1 = 22,
            // from = 12 and to = 16. That copies 4 pixels from s + 2 to d + 0.
            uint32_t from = std::max(a, x0), to = std::min(b, x1);
            copy(d + (from - x0), s + (from - a), size_t(to - from));
        }
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void keyruns_copy_avx2(uint32_t* dst, int dstStride, const vxplat_keyruns& r, int sx,
                                                       int sy, int w, int h)
{
    keyruns_rows(dst, dstStride, r, sx, sy, w, h,
                 [](uint32_t* d, const uint32_t* s, size_t n) __attribute__((target("avx2"))) {
                     if (n < 8) {
                         for (size_t i = 0; i < n; ++i)
                             d[i] = s[i];
                         return;
                     }
                     size_t i = 0;
                     // The strict < leaves at least one pixel for the final store, which copies
                     // the 8 pixels ending at n. For n = 13 the loop copies 0 to 7 and the final
                     // store 5 to 12, writing 5 to 7 twice with the same values. For n = 8 only
                     // the final store runs.
                     for (; i + 8 < n; i += 8)
                         _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                             _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
                     _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8),
                                         _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8)));
                 });
}
#endif

} // namespace

void vxplat_keyruns_copy(uint32_t* dst, int dstStride, const vxplat_keyruns& r, int sx, int sy, int w, int h)
{
#if defined(__x86_64__)
    if (vxplat_have_avx2()) {
        keyruns_copy_avx2(dst, dstStride, r, sx, sy, w, h);
        return;
    }
#endif
    // Without AVX2 each clipped run is one memcpy.
    keyruns_rows(dst, dstStride, r, sx, sy, w, h,
                 [](uint32_t* d, const uint32_t* s, size_t n) { std::memcpy(d, s, n * sizeof(uint32_t)); });
}
