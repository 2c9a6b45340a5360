// XPM pictures: from files, and from arrays of strings held in memory (the library's
// icons and button pictures).
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

// The strings of an XPM file, ended by a null pointer; null when the file cannot be
// opened. Freed with vxxpm_free.
char** vxxpm_readfile(const char* name);
// The same from XPM text held in memory.
char** vxxpm_splittext(const char* text, size_t size);
void vxxpm_free(char** lines);

// The height from the values string; 0 when it cannot be read.
int vxxpm_height(const char* const* lines);

// Makes a palette map of the XPM's size from its strings: colour line i gives palette
// entry i and index i, a colour "none" index 255. count is the number of strings (-1 when
// the array is the program's own and trusted). False, with nothing allocated, for a
// malformed XPM.
bool vxxpm_decode(vxpxmap* pxmap, const char* const* lines, int count);
bool vxpxmap_createfrommem_xpm(vxpxmap* pxmap, const char* const* lines);

// Places an XPM file into a map at (x, y) (negative counts as 0), rectangle (0, 0, w, h).
bool vxpxmap_loadfromfile_xpm(vxpxmap* pxmap, const char* name, char** options, int x, int y, int w, int h);
// The same from strings of a given count.
bool vxxpm_load(vxpxmap* pxmap, const char* const* lines, int count, int x, int y, int w, int h);

// Width and height from the values string of the file.
bool vxpxmap_getsizes_xpm(const char* name, int* w, int* h);

// Writes the map as XPM: truecolor maps of 256 or more colours are reduced to 64,
// truecolor maps are converted to palette (no pixel becomes transparent); index 255
// is written as the colour None.
bool vxpxmap_savetofile_xpm(vxpxmap* pxmap, const char* name, char** options);
// Writes a palette map: only the colours its pixels use, renumbered, so that the file loads
// again. False (with a message, no file made) for 255 colours and transparent pixels.
bool vxpxmap_writexpm(vxpxmap* pxmap, const char* name);
