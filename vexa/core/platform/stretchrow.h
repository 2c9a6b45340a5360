// One target row of a nearest-pixel stretch: pixel k is srow[col[k]], black where col[k]
// is negative (the source does not reach there). The ways of finding where a target row
// differs from it and of writing it, for tests and benchmarks; the ones without a suffix
// take the fastest way the processor has. The AVX2 ways make eight pixels at once: from
// two loads of 16 source pixels and two permutes where the eight columns lie that close
// together (a stretch to at most twice as small), else by a gather; they never read the
// target past n, nor the source row outside its width, nor a pixel of a negative column.
#pragma once

#include <cstdint>
#include <vector>

// The source columns of a row of n target pixels, and per block of eight (pixels 8b ..
// 8b + 7) where its source pixels lie: from base[b] on, pixel k at base[b] + off[k]
// (0 to 15), all inside the source row; base[b] -1 where they do not (the block is
// gathered, or is the row's last, shorter block).
struct vxplat_stretchcols {
    int n = 0;
    std::vector<int32_t> col, base, off;
};
// The columns of target pixels i0 .. i0 + n - 1 of a stretch of source columns sx .. sx +
// sw - 1 to w target pixels, from a source row of srcw pixels.
void vxplat_stretchcols_make(vxplat_stretchcols* c, int64_t sx, int64_t sw, int64_t w, int64_t i0, int n,
                             int32_t srcw);

// The first k in [from, n) whose target pixel differs from the stretched one; n when none.
int vxplat_stretchrow_first_plain(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);
int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);
int vxplat_stretchrow_first(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);

// One past the last k in [from, n) whose target pixel differs; from when none.
int vxplat_stretchrow_end_plain(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);
int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);
int vxplat_stretchrow_end(const uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from);

// Writes the stretched pixels k in [from, to) into dst.
void vxplat_stretchrow_write_plain(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from,
                                   int to);
void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from,
                                  int to);
void vxplat_stretchrow_write(uint32_t* dst, const uint32_t* srow, const vxplat_stretchcols& c, int from, int to);
