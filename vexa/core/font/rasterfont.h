// Rasterising a font of the system into a font record.
#pragma once

#include "vexa/core/font/font.h"

// Makes the glyphs of codes 32..254 of a system font into the record: widths, offsets, glyph
// data (owned by the record), ysize = the cell height, ascent, descent and xsize = the width of
// 'x'. Codes without a glyph take the glyph of '@'. False when no font can be made.
bool vxllgui_rasterfont(const char* face, int points, int width, int height, bool bold, bool italic,
                        bool underline, int xsextra, vxfont_entry* out);
