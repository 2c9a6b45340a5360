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

// The ways of one row of an 8-bit picture copied as its palette's colours (a palette of
// 256); with usekey, index 255 leaves the target pixel alone. The AVX2 way looks up eight
// pixels at a time from the palette's first 16 colours held in registers (other indexes
// one at a time); only where vxplat_have_avx2() says so. vxplat_row_indexed takes the
// fastest.
void vxplat_row_indexed_plain(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey);
void vxplat_row_indexed_avx2(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey);
void vxplat_row_indexed(uint32_t* dst, const uint8_t* src, size_t n, const uint32_t* palette, bool usekey);
// The same for h rows of n pixels, dstStride and srcStride pixels apart: the palette is
// set up once, and eight transparent pixels cost one comparison.
void vxplat_rect_indexed_plain(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n,
                               size_t h, const uint32_t* palette, bool usekey);
void vxplat_rect_indexed_avx2(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n,
                              size_t h, const uint32_t* palette, bool usekey);
void vxplat_rect_indexed(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, size_t n, size_t h,
                         const uint32_t* palette, bool usekey);

// The run-length form of a keyed source, made once for a source copied again and again:
// per row, the runs of pixels that differ from the key, and those pixels packed one after
// the other, so that a copy reads them in one stream and writes only them (key pixels are
// neither read nor compared).
struct vxplat_keyruns {
    int w = 0, h = 0;
    uint32_t key = 0;
    uint32_t* rows = nullptr;     // h + 1 offsets into runs (in pairs)
    uint32_t* runs = nullptr;     // per run its first pixel and its length
    uint32_t* packed = nullptr;   // the runs' pixels
    uint32_t* rowPacked = nullptr;   // h offsets into packed
};
// Makes the form of the w x h pixels at px (rows stride pixels apart); false when memory
// runs out (the form stays empty).
bool vxplat_keyruns_make(vxplat_keyruns* r, const uint32_t* px, int stride, int w, int h, uint32_t key);
void vxplat_keyruns_free(vxplat_keyruns* r);
// Copies (sx, sy, w, h) of the source the form was made of to dst (its rows dstStride
// pixels apart, dst pointing at the target's first pixel): what a keyed copy of the source
// as it was when the form was made gives. The rectangle lies inside the source.
void vxplat_keyruns_copy(uint32_t* dst, int dstStride, const vxplat_keyruns& r, int sx, int sy, int w, int h);
