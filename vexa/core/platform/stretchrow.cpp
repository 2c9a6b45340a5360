// Rows of a nearest-pixel stretch compared with and written into a target row. The AVX2
// ways make the stretched pixels of eight target pixels at once and compare them with the
// target's in one step: a row that holds its picture already costs a few instructions per
// eight pixels, not a branch per pixel. Where the eight source columns lie within 16 of
// each other, two loads and two permutes make them (a gather, which this is spared, takes
// several times as long on many processors).
#include "vexa/core/platform/stretchrow.h"

#include "vexa/core/platform/keycopy.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void vxplat_stretchcols_make(vxplat_stretchcols* c, int64_t sx, int64_t sw, int64_t w, int64_t i0, int n,
                             int32_t srcw)
{
    c->n = n;
    c->col.resize(size_t(n));
    c->off.assign(size_t(n), 0);
    c->base.assign(size_t(n + 7) / 8, -1);
    for (int k = 0; k < n; ++k) {
        int64_t x0 = sx + (i0 + k) * sw / w;
        c->col[size_t(k)] = x0 >= 0 && x0 < srcw ? int32_t(x0) : -1;
    }
    // The columns only grow from pixel to pixel: a block's first and last column tell
    // whether all eight lie inside the source and close together.
    for (int b = 0; b < n / 8 && srcw >= 16; ++b) {
        const int32_t* col = c->col.data() + size_t(b) * 8;
        if (col[0] < 0 || col[7] < 0 || col[7] - col[0] >= 16)
            continue;
        int32_t base = std::min(col[0], srcw - 16);   // the 16 pixels from base lie in the row
        c->base[size_t(b)] = base;
        for (int i = 0; i < 8; ++i)
            c->off[size_t(b) * 8 + size_t(i)] = col[i] - base;
    }
}

namespace {

inline uint32_t stretched(const uint32_t* srow, const int32_t* col, int k)
{
    return col[k] >= 0 ? srow[col[k]] : 0u;
}

int first_in(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int to)
{
    for (int k = from; k < to; ++k)
        if (dst[k] != stretched(srow, col, k))
            return k;
    return to;
}

int end_in(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int to)
{
    for (int k = to; k > from; --k)
        if (dst[k - 1] != stretched(srow, col, k - 1))
            return k;
    return from;
}

void write_in(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int to)
{
    for (int k = from; k < to; ++k)
        dst[k] = stretched(srow, col, k);
}

} // namespace

int vxplat_stretchrow_first_plain(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return first_in(dst, srow, c.col.data(), from, c.n);
}

int vxplat_stretchrow_end_plain(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return end_in(dst, srow, c.col.data(), from, c.n);
}

void vxplat_stretchrow_write_plain(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from, int to)
{
    write_in(dst, srow, c.col.data(), from, to);
}

#if defined(__x86_64__)

namespace {

// The columns as plain pointers, read once a row (through the record the compiler would
// read them again after every store and load of pixels).
struct Cols {
    const int32_t *col, *base, *off;
    explicit Cols(const vxplat_stretchcols& c) : col(c.col.data()), base(c.base.data()), off(c.off.data()) {}
};

// The stretched pixels of block b (target pixels 8b .. 8b + 7).
__attribute__((target("avx2"))) inline __m256i block8(const uint32_t* srow, const Cols& c, unsigned b)
{
    int32_t base = c.base[b];
    if (base >= 0) {
        const uint32_t* s = srow + base;
        __m256i off = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.off + size_t(b) * 8));
        // vpermd takes the low three bits of each offset: pixels 0-7 from the first load,
        // 8-15 from the second.
        __m256i low = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)), off);
        __m256i high = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 8)), off);
        return _mm256_blendv_epi8(low, high, _mm256_cmpgt_epi32(off, _mm256_set1_epi32(7)));
    }
    __m256i col = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c.col + size_t(b) * 8));
    __m256i inside = _mm256_cmpgt_epi32(col, _mm256_set1_epi32(-1));
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(srow), col, inside, 4);
}

// A bit per pixel of block b whose target pixel equals the stretched one.
__attribute__((target("avx2"))) inline unsigned same8(const uint32_t* dst, const uint32_t* srow, const Cols& c,
                                                      unsigned b)
{
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + size_t(b) * 8));
    __m256i eq = _mm256_cmpeq_epi32(d, block8(srow, c, b));
    return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(eq)));
}

// The first multiple of eight at or after k.
inline int block_start(int k)
{
    return (k + 7) & ~7;
}

} // namespace

__attribute__((target("avx2"))) int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow,
                                                                 const vxplat_stretchcols& c, int from)
{
    const Cols cols(c);
    const int n = c.n;
    int k = std::min(n, block_start(from));
    int found = first_in(dst, srow, cols.col, from, k);
    if (found < k)
        return found;
    for (unsigned b = unsigned(k) / 8, blocks = unsigned(n) / 8; b < blocks; ++b) {
        unsigned same = same8(dst, srow, cols, b);
        if (same != 0xFF)
            return int(b * 8) + __builtin_ctz(~same);
    }
    return first_in(dst, srow, cols.col, std::max(k, n & ~7), n);
}

__attribute__((target("avx2"))) int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow,
                                                               const vxplat_stretchcols& c, int from)
{
    const Cols cols(c);
    const int n = c.n;
    int k = std::max(from, n & ~7);
    int found = end_in(dst, srow, cols.col, k, n);
    if (found > k)
        return found;
    // Whole blocks down to the one that holds `from`.
    unsigned b = unsigned(k) / 8, stop = unsigned(block_start(from)) / 8;
    for (; b > stop; --b) {
        unsigned same = same8(dst, srow, cols, b - 1);
        if (same != 0xFF)
            return int(b * 8 - 8) + (32 - __builtin_clz(~same & 0xFFu));
    }
    return end_in(dst, srow, cols.col, from, std::min(k, int(b * 8)));
}

__attribute__((target("avx2"))) void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow,
                                                                  const vxplat_stretchcols& c, int from, int to)
{
    const Cols cols(c);
    int k = std::min(to, block_start(from));
    write_in(dst, srow, cols.col, from, k);
    for (; k + 8 <= to; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), block8(srow, cols, unsigned(k) / 8));
    write_in(dst, srow, cols.col, k, to);
}

#else

int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return vxplat_stretchrow_first_plain(dst, srow, c, from);
}

int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return vxplat_stretchrow_end_plain(dst, srow, c, from);
}

void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from, int to)
{
    vxplat_stretchrow_write_plain(dst, srow, c, from, to);
}

#endif

// Where the processor has no AVX2 (or is no x86-64), vxplat_have_avx2() is false.
int vxplat_stretchrow_first(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return vxplat_have_avx2() ? vxplat_stretchrow_first_avx2(dst, srow, c, from)
                              : vxplat_stretchrow_first_plain(dst, srow, c, from);
}

int vxplat_stretchrow_end(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from)
{
    return vxplat_have_avx2() ? vxplat_stretchrow_end_avx2(dst, srow, c, from)
                              : vxplat_stretchrow_end_plain(dst, srow, c, from);
}

void vxplat_stretchrow_write(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from, int to)
{
    if (vxplat_have_avx2())
        vxplat_stretchrow_write_avx2(dst, srow, c, from, to);
    else
        vxplat_stretchrow_write_plain(dst, srow, c, from, to);
}
