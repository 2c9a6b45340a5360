// The ways of one row fill, for tests and benchmarks: vxplat_row_fill (bitmap.h) takes the
// fastest one the processor has. Every way writes the colour to exactly n pixels.
#pragma once

#include <cstddef>
#include <cstdint>

// One pixel at a time.
void vxplat_row_fill_plain(uint32_t* dst, size_t n, uint32_t colour);
// 16-byte stores in SSE2 registers (on x86-64; elsewhere the plain way).
void vxplat_row_fill_sse2(uint32_t* dst, size_t n, uint32_t colour);
// 32-byte stores in AVX2 registers; only where vxplat_have_avx2() says so.
void vxplat_row_fill_avx2(uint32_t* dst, size_t n, uint32_t colour);
