// PCX pictures: 24-bit colour in three planes of 8 bits, run-length coded.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

// Writes the map as PCX; the map is converted to truecolor first, in place (index 255
// becoming black). The options are not read. False when the file cannot be created,
// written or the map not converted.
bool vxpxmap_savetofile_pcx(vxpxmap* pxmap, const char* name, char** options);

// Places the picture into an existing map of format 1, 3, 4 or 6 at (x, y) (negative
// counts as 0); w and h (0 or -1 = whole) limit the rectangle merged onto formats
// 1, 4 and 6. False for a missing or malformed file or another format.
bool vxpxmap_loadfromfile_pcx(vxpxmap* pxmap, const char* name, char** options, int x, int y, int w, int h);

// Decodes the picture straight into a truecolor map at (x, y), clipped at its edges.
bool vxpxmap_readpcx(vxpxmap* pxmap, const char* name, char** options, int x, int y);

// Width and height from the header; false when the file cannot be opened or its
// header is not one of a picture this library reads.
bool vxpxmap_pcxsize(const char* name, int* w, int* h);
bool vxpxmap_getsizes_pcx(const char* name, int* w, int* h);

// The same from a PCX file held in memory. Decoding and loading fail, leaving the map as it
// was, when the data end before the picture's last row.
bool vxpcx_size(const uint8_t* data, size_t size, int* w, int* h);
bool vxpcx_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y);
bool vxpcx_load(vxpxmap* pxmap, const uint8_t* data, size_t size, int x, int y, int w, int h);
