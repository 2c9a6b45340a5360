// PPM pictures (binary "P6").
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

// Places the picture into a map of format 1, 3 or 4 at (x, y) (negative counts as 0).
bool vxpxmap_loadfromfile_ppm(vxpxmap* pxmap, const char* name, char** options, int x, int y, int w, int h);

// Writes the map as PPM; converts it to truecolor first (index 255 black).
bool vxpxmap_savetofile_ppm(vxpxmap* pxmap, const char* name, char** options);

// Width and height from the header; false when the file cannot be opened or the
// header is not one of a picture this library reads.
bool vxpxmap_ppmsize(const char* name, int* w, int* h);

// The same from a file held in memory.
bool vxppm_size(const uint8_t* data, size_t size, int* w, int* h);
bool vxppm_decode(const uint8_t* data, size_t size, vxpxmap* target, int x, int y);
bool vxppm_load(vxpxmap* pxmap, const uint8_t* data, size_t size, int x, int y, int w, int h);
