// Rows of a nearest-pixel stretch compared with and written into a target row. The AVX2
// ways gather the source pixels of eight target pixels at once (a negative column masked
// off, so it reads nothing and gives black) and compare them with the target's in one
// step: a row that holds its picture already costs a few instructions per eight pixels,
// not a branch per pixel.
#include "vexa/core/platform/stretchrow.h"

#include "vexa/core/platform/keycopy.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

inline uint32_t stretched(const uint32_t* srow, const int32_t* col, int k)
{
    return col[k] >= 0 ? srow[col[k]] : 0u;
}

} // namespace

int vxplat_stretchrow_first_plain(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    for (int k = from; k < n; ++k)
        if (dst[k] != stretched(srow, col, k))
            return k;
    return n;
}

int vxplat_stretchrow_end_plain(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    for (int k = n; k > from; --k)
        if (dst[k - 1] != stretched(srow, col, k - 1))
            return k;
    return from;
}

void vxplat_stretchrow_write_plain(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    for (int k = from; k < n; ++k)
        dst[k] = stretched(srow, col, k);
}

#if defined(__x86_64__)

namespace {

// The stretched pixels k .. k + 7.
__attribute__((target("avx2"))) inline __m256i gather8(const uint32_t* srow, const int32_t* col, int k)
{
    __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + k));
    __m256i inside = _mm256_cmpgt_epi32(c, _mm256_set1_epi32(-1));
    return _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(srow), c, inside, 4);
}

// A bit per pixel k .. k + 7 whose target pixel equals the stretched one.
__attribute__((target("avx2"))) inline unsigned same8(const uint32_t* dst, const uint32_t* srow, const int32_t* col,
                                                      int k)
{
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
    __m256i eq = _mm256_cmpeq_epi32(d, gather8(srow, col, k));
    return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(eq)));
}

} // namespace

__attribute__((target("avx2"))) int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow,
                                                                 const int32_t* col, int from, int n)
{
    int k = from;
    for (; k + 8 <= n; k += 8) {
        unsigned same = same8(dst, srow, col, k);
        if (same != 0xFF)
            return k + __builtin_ctz(~same);
    }
    return vxplat_stretchrow_first_plain(dst, srow, col, k, n);
}

__attribute__((target("avx2"))) int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow,
                                                               const int32_t* col, int from, int n)
{
    int k = n;
    for (; k - 8 >= from; k -= 8) {
        unsigned same = same8(dst, srow, col, k - 8);
        if (same != 0xFF)
            return k - 8 + (32 - __builtin_clz(~same & 0xFFu));
    }
    return vxplat_stretchrow_end_plain(dst, srow, col, from, k);
}

__attribute__((target("avx2"))) void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow,
                                                                  const int32_t* col, int from, int n)
{
    int k = from;
    for (; k + 8 <= n; k += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), gather8(srow, col, k));
    vxplat_stretchrow_write_plain(dst, srow, col, k, n);
}

#else

int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    return vxplat_stretchrow_first_plain(dst, srow, col, from, n);
}

int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    return vxplat_stretchrow_end_plain(dst, srow, col, from, n);
}

void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    vxplat_stretchrow_write_plain(dst, srow, col, from, n);
}

#endif

// Where the processor has no AVX2 (or is no x86-64), vxplat_have_avx2() is false.
int vxplat_stretchrow_first(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    return vxplat_have_avx2() ? vxplat_stretchrow_first_avx2(dst, srow, col, from, n)
                              : vxplat_stretchrow_first_plain(dst, srow, col, from, n);
}

int vxplat_stretchrow_end(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    return vxplat_have_avx2() ? vxplat_stretchrow_end_avx2(dst, srow, col, from, n)
                              : vxplat_stretchrow_end_plain(dst, srow, col, from, n);
}

void vxplat_stretchrow_write(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n)
{
    if (vxplat_have_avx2())
        vxplat_stretchrow_write_avx2(dst, srow, col, from, n);
    else
        vxplat_stretchrow_write_plain(dst, srow, col, from, n);
}
