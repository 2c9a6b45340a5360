// Letters in the playing field: one cell of a letter sheet copied into FieldBuffer, the
// wall of blank cells, and the frame every field draw shares.
//
// The field's place and size and its switches (letters or placeholders in the intros,
// the wall, the game-over scroll) come from the edition record (game/shell/edition.h).
// Everything here runs on the frame timer's thread, inside the phases' draw calls.
#pragma once

#include "vexa/core/image/image.h"

#include <cstdint>

// The cell index of a character in the sheets' 64-letter order; 0 (the blank) for a
// character the sheets do not have.
int GlyphIndex(unsigned char character);

// Copies the character's cell of the sheet (chs_xs x chs_ys) into FieldBuffer at (x, y),
// black transparent; the edition with the game-over scroll adds FieldScrollY to y.
void DrawGlyph(unsigned char character, int32_t x, int32_t y, vxImage* sheet);
// The same cell stretched into the rectangle (x, y, w, h).
void DrawGlyphStretched(unsigned char character, int32_t x, int32_t y, int32_t w, int32_t h, vxImage* sheet);
// Copies (sx, sy, sw, sh) of a letter sheet into (x, y, w, h) of target, stretched where
// the sizes differ: as a picture's put and stretch copy it, and an 8-bit sheet (charset.h,
// SheetToIndexed) onto a DirectX picture straight from its indexes, black transparent.
void PutSheetCell(vxImage& target, vxImage* sheet, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                  int32_t sy, int32_t sw, int32_t sh);
// The letter sheet of an index (LetterSheet): GlyphSheets [index], or the first sheet
// when that one is not loaded.
vxImage* LetterSheetPicture(int32_t index);

// The wall: WallRows - 1 rows of blank cells of the first sheet at the field's bottom,
// each from x 0 in steps of chs_xs across the field.
void DrawWall();

// The start of a field draw: FieldBackground into FieldBuffer, then, where the edition
// has them, the separator line at (0, WordBaseline) and the wall.
void BeginFieldFrame();
// The end of a field draw: FieldBuffer into BackBuffer at the field's place.
void EndFieldFrame();
