// The glyph check of the mutilated letter sheets: a mutilated glyph must stay clearly nearer
// its clean twin than any other glyph of the sheet (the blank too) and than the letter
// without its mark; it keeps whole the marks that tell a letter from another one, the dots
// of ä ö ü Ä Ö Ü (against a o u A O U) and the dot of i and j; and the glyphs of straight
// bars (I i l j !) are not cut into more pieces, which would read as ! or i. Used by
// charsetgen to choose the mask's strokes and by the tests of the shipped sheets.
#pragma once

#include "vexa/core/image/image.h"

#include <cstdint>
#include <string>
#include <vector>

// A cell's ink: one byte a pixel of the cell (cell x cell), 1 where the glyph is.
using GlyphInk = std::vector<uint8_t>;

// The ink of every cell of a 16 x 4 sheet in the 64-glyph order: pixels inside the bevel
// (margin) that differ from the sheet's background colour (its pixel at 10,10).
std::vector<GlyphInk> GlyphSheetInk(vxImage& sheet, int cell, int margin);

// The ink grown by r pixels in every direction.
GlyphInk GlyphGrown(const GlyphInk& a, int cell, int r);

// The pixels of glyph index's marks (empty when it has none): the ink of an umlaut that its
// base letter lacks, the dot of i and j.
GlyphInk GlyphMarks(const std::vector<GlyphInk>& clean, int index, int cell);

// What is wrong with the mutilated ink of glyph index against the clean sheet: "" when it
// keeps its marks whole and its twin differs in at most percent of the pixels in which the
// nearest thing it could be taken for differs. The generator asks for a wider margin than
// the check of the shipped sheets, so that the lighter and the pressed sheets pass too.
std::string GlyphMutilationFault(const std::vector<GlyphInk>& clean, const GlyphInk& mutilated, int index, int cell,
                                 int percent = 75);
