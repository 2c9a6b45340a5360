// Row fills: a short row pixel by pixel; a longer one with one unaligned vector store at
// each end and aligned stores, four at a time, between them. The end stores overlap the
// aligned ones, which is harmless for a fill and spares a loop over the odd pixels.
#include "vexa/core/platform/rowfill.h"
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

void vxplat_row_fill_plain(uint32_t* dst, size_t n, uint32_t colour)
{
    for (size_t i = 0; i < n; ++i)
        dst[i] = colour;
}

#if defined(__x86_64__)

void vxplat_row_fill_sse2(uint32_t* dst, size_t n, uint32_t colour)
{
    if (n < 4) {
        vxplat_row_fill_plain(dst, n, colour);
        return;
    }
    const __m128i c = _mm_set1_epi32(int(colour));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 4), c);
    // dst is 4-byte aligned: the next 16-byte boundary lies 1 to 4 pixels on.
    uint32_t* p = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(dst) + 16) & ~uintptr_t(15));
    uint32_t* end = dst + n - 4;   // the last store covers from here
    for (; p + 16 <= end; p += 16) {
        __m128i* d = reinterpret_cast<__m128i*>(p);
        _mm_store_si128(d, c);
        _mm_store_si128(d + 1, c);
        _mm_store_si128(d + 2, c);
        _mm_store_si128(d + 3, c);
    }
    for (; p < end; p += 4)
        _mm_store_si128(reinterpret_cast<__m128i*>(p), c);
}

__attribute__((target("avx2"))) void vxplat_row_fill_avx2(uint32_t* dst, size_t n, uint32_t colour)
{
    if (n < 8) {
        vxplat_row_fill_sse2(dst, n, colour);
        return;
    }
    const __m256i c = _mm256_set1_epi32(int(colour));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), c);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), c);
    uint32_t* p = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(dst) + 32) & ~uintptr_t(31));
    uint32_t* end = dst + n - 8;
    for (; p + 32 <= end; p += 32) {
        __m256i* d = reinterpret_cast<__m256i*>(p);
        _mm256_store_si256(d, c);
        _mm256_store_si256(d + 1, c);
        _mm256_store_si256(d + 2, c);
        _mm256_store_si256(d + 3, c);
    }
    for (; p < end; p += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(p), c);
}

void vxplat_row_fill(uint32_t* dst, size_t n, uint32_t colour)
{
    if (vxplat_have_avx2())
        vxplat_row_fill_avx2(dst, n, colour);
    else
        vxplat_row_fill_sse2(dst, n, colour);
}

#else

void vxplat_row_fill_sse2(uint32_t* dst, size_t n, uint32_t colour)
{
    vxplat_row_fill_plain(dst, n, colour);
}

void vxplat_row_fill_avx2(uint32_t* dst, size_t n, uint32_t colour)
{
    vxplat_row_fill_plain(dst, n, colour);
}

void vxplat_row_fill(uint32_t* dst, size_t n, uint32_t colour)
{
    vxplat_row_fill_plain(dst, n, colour);
}

#endif
