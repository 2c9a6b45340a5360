// Rasterising a font of the system into a font record, and the raster's layout for callers
// that draw a system font's glyphs straight from its rendering.
#pragma once

#include "vexa/core/font/font.h"

#include <string>

struct vxplat_font;

// A system font description "face,bold,italic,points=12,..." read into its parts.
struct vxfont_systemdesc {
    std::string face;   // trimmed
    int points = 0, xs = 0, ys = 0, xsextra = 0;
    bool bold = false, italic = false, underline = false;
};
// False when the face is empty or longer than a family name's room.
bool vxfont_readsystem(const std::string& description, vxfont_systemdesc* out);

// Where the glyphs of a system font lie in its raster. A code's raster has widths[i] columns
// and cellh rows (i = code - 32): the columns from left[i] on of a bitmap 2 * cellw wide,
// cellh high, on which the code is drawn with its pen at column cellw / 2 and the cell's top
// on row 0 (columns beyond the bitmap are blank). A code without a glyph shows the raster of
// '@' (source[i] is the code whose ink a raster holds; widths[i] 0 when none).
struct vxfont_rasterlayout {
    vxplat_font* font = nullptr;   // owned: vxllgui_rasterfree
    int cellw = 0, cellh = 0, ascent = 0, descent = 0;
    int widths[vxfont_maxglyphs] = {};
    int left[vxfont_maxglyphs] = {};
    int source[vxfont_maxglyphs] = {};
    size_t total = 0;              // bytes of the rasters of the codes that have a glyph
};
// The layout of a described font; false (nothing to free) when the font cannot be made or
// its cells could need more glyph data than any text can use.
bool vxllgui_rasterlayout(const vxfont_systemdesc& desc, vxfont_rasterlayout* out);
void vxllgui_rasterfree(vxfont_rasterlayout* layout);

// The ink of a code's raster: rows y .. y + rows - 1 and columns x .. x + width - 1 of the
// raster, row r at bits + r * pitch (1 = ink, the rest of the raster blank), and the underline
// as a rectangle of ink (ulw or ulh 0 when none). False for codes below 32, code 255 and a
// raster of no columns.
struct vxfont_rasterink {
    const uint8_t* bits = nullptr;
    int pitch = 0, x = 0, y = 0, width = 0, rows = 0;
    int ulx = 0, uly = 0, ulw = 0, ulh = 0;
};
bool vxllgui_rasterink(const vxfont_rasterlayout* layout, int code, vxfont_rasterink* out);

// Makes the glyphs of codes 32..254 of a system font into the record: widths, offsets, glyph
// data (owned by the record), ysize = the cell height, ascent, descent and xsize = the width of
// 'x'. Codes without a glyph take the glyph of '@'. False when no font can be made.
bool vxllgui_rasterfont(const vxfont_systemdesc& desc, vxfont_entry* out);
