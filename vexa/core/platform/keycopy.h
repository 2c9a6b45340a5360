// The ways of one keyed row copy, for tests and benchmarks: vxplat_row_keycopy (bitmap.h)
// takes the fastest one the processor has. Every way leaves the target pixel alone where
// the source pixel equals the key and copies it elsewhere; rows must not overlap.
#pragma once

#include <cstddef>
#include <cstdint>

// One pixel at a time.
void vxplat_row_keycopy_plain(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key);
// Sixteen pixels at a time in SSE2 registers (on x86-64; elsewhere the plain way).
void vxplat_row_keycopy_sse2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key);
// 32 pixels at a time in AVX2 registers; only where vxplat_have_avx2() says so.
void vxplat_row_keycopy_avx2(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key);
bool vxplat_have_avx2();
