// Shared pieces of the picture readers and writers: whole-file reading, the size cap,
// little- and big-endian fields, and printing numbers with '.' whatever the locale.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <locale.h>
#include <vector>

// Pictures wider or higher than this, or with more pixels than the second cap, are refused.
// Smaller than the largest map: the size in a picture's header, which a few bytes of a
// broken file can claim, never makes a reader ask for more than 128 MiB.
constexpr int vxpicture_maxside = 16384;
constexpr int64_t vxpicture_maxpixels = int64_t(1) << 25;

// True when width and height are both in 1..maxside and their product within the cap.
bool vxpicture_sizeok(int64_t w, int64_t h);

// Reads the whole file into out; false when it cannot be opened or read.
bool vxpicture_readfile(const char* name, std::vector<uint8_t>& out);

// Reads the whole file into this thread's reader buffer, which grows as needed and is
// kept for the next picture; the data stays valid until the next call on this thread.
bool vxpicture_readshared(const char* name, const uint8_t** data, size_t* size);

// This thread's scratch buffer for a decoder's temporary rows, apart from the reader
// buffer, grown as needed and kept for the next picture: room for at least n bytes (16-byte
// aligned), or null when memory runs out; what it held is not kept.
uint8_t* vxpicture_scratch(size_t n);

// The pixel store of a truecolor map, row r, or null when the map is not truecolor.
inline uint32_t* vxpicture_row(vxpxmap* pxmap, int r)
{
    return static_cast<uint32_t*>(pxmap->pixels) + int64_t(r) * pxmap->width;
}

// Copies n pixels of one decoded picture row into a truecolor map at (x, y), clipped
// at the map's edges; x and y are not negative.
void vxpicture_putrow(vxpxmap* pxmap, int x, int y, const uint32_t* row, int n);

// A decoder that writes a picture into a truecolor map at (x, y), clipped.
typedef bool (*vxpicture_decoder)(const uint8_t* data, size_t size, vxpxmap* target, int x, int y);

// Places a picture through a temporary truecolor map of size w x h: decoded into it,
// converted to palette when topalette is set (colour -1), merged onto the map at
// (x, y) (negative counts as 0) with the rectangle (0, 0, rw, rh), 0 or -1 meaning
// the whole picture, palette code 0; then freed. False when the picture could not
// be decoded or the temporary map not made.
bool vxpicture_placevia(vxpxmap* pxmap, vxpicture_decoder decode, const uint8_t* data, size_t size, int w, int h,
                        int x, int y, int rw, int rh, bool topalette);

// Converts n pixels of 3 bytes each to 0x00RRGGBB: in the order red, green, blue (rgb)
// or blue, green, red. The 3 * n bytes at s may overlap out only as an in-place widening
// with s exactly n bytes behind out (each pixel is read before anything is written over it).
void vxpicture_widen(const uint8_t* s, uint32_t* out, size_t n, bool rgb);

inline unsigned vxle16(const uint8_t* p) { return p[0] | (p[1] << 8); }
inline uint32_t vxle32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// While one lives, printf and strtod on this thread use '.' as the decimal point.
class vxcnumeric {
public:
    vxcnumeric();
    ~vxcnumeric();
    vxcnumeric(const vxcnumeric&) = delete;
    vxcnumeric& operator=(const vxcnumeric&) = delete;

private:
    locale_t old_;
};
