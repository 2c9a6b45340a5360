// One target row of a nearest-pixel stretch: pixel k is srow[col[k]], black where col[k]
// is negative (the source does not reach there). The ways of finding where a target row
// differs from it and of writing it, for tests and benchmarks; the ones without a suffix
// take the fastest way the processor has. The AVX2 ways gather eight source pixels at once
// and never read the target past n nor a source pixel of a negative column.
#pragma once

#include <cstdint>

// The first k in [from, n) whose target pixel differs from the stretched one; n when none.
int vxplat_stretchrow_first_plain(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
int vxplat_stretchrow_first_avx2(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
int vxplat_stretchrow_first(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);

// One past the last k in [from, n) whose target pixel differs; from when none.
int vxplat_stretchrow_end_plain(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
int vxplat_stretchrow_end_avx2(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
int vxplat_stretchrow_end(const uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);

// Writes the stretched pixels k in [from, n) into dst.
void vxplat_stretchrow_write_plain(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
void vxplat_stretchrow_write_avx2(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
void vxplat_stretchrow_write(uint32_t* dst, const uint32_t* srow, const int32_t* col, int from, int n);
