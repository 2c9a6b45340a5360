// BMP pictures: 24-bit, uncompressed.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

// Places the picture into a map of format 1, 3, 4 or 6 at (x, y) (negative counts as 0);
// a word "transparentcolor=" followed by hex digits among the options gives a truecolor
// map (and a server or DirectX map filled whole) its transparent colour.
bool vxpxmap_loadfromfile_bmp(vxpxmap* pxmap, const char* name, char** options, int x, int y, int w, int h);

// Writes the map as a 24-bit BMP; converts the map to truecolor first (index 255 black).
bool vxpxmap_savetofile_bmp(vxpxmap* pxmap, const char* name, char** options);

// Width and height from the header; false when the file cannot be opened or its
// header is not one of a picture this library reads.
bool vxpxmap_getsizes_bmp(const char* name, int* w, int* h);

// The same from a file held in memory.
bool vxbmp_size(const uint8_t* data, size_t size, int* w, int* h);
bool vxbmp_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y);
bool vxbmp_load(vxpxmap* pxmap, const uint8_t* data, size_t size, char** options, int x, int y, int w, int h);
