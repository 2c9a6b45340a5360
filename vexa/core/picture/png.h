// PNG writer: 8-bit RGB, no interlace, filter 0, stored deflate blocks. No reader.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

// Writes the map as PNG; converts it to truecolor first (index 255 black). The options
// are not read. False when the file cannot be created or written, or the map is empty.
bool vxpxmap_savetofile_png(vxpxmap* pxmap, const char* name, char** options);

// The PNG CRC-32 (reflected polynomial EDB88320): crc over n bytes, continued from crc
// (start with 0).
uint32_t vxcrc32(uint32_t crc, const uint8_t* data, size_t n);
