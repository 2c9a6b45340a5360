// Glyph cells, the wall and the field frame.
#include "game/d1/common/glyphs.h"

#include "game/shell/charset/glyphorder.h"
#include "game/shell/edition.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/directx.h"

int GlyphIndex(unsigned char character)
{
    int index = GlyphOrderIndex(character);
    // Any negative index falls back to cell 0, the blank.
    return index < 0 ? 0 : index;
}

void DrawGlyph(unsigned char character, int32_t x, int32_t y, vxImage* sheet)
{
    DrawGlyphStretched(character, x, y, chs_xs.load(), chs_ys.load(), sheet);
}

void DrawGlyphStretched(unsigned char character, int32_t x, int32_t y, int32_t w, int32_t h, vxImage* sheet)
{
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    // A null sheet, or a zero or negative cell or target size, draws nothing.
    if (!sheet || cx <= 0 || cy <= 0 || w <= 0 || h <= 0)
        return;
    int index = GlyphIndex(character);
    // Cells lie in rows of GlyphColumns: index i is column i % GlyphColumns and row i /
    // GlyphColumns, and each cell is cx by cy pixels.
    int32_t sx = (index % GlyphColumns) * cx, sy = (index / GlyphColumns) * cy;
    if (CurrentEdition().glyphScroll)
        y += FieldScrollY.load();
    PutSheetCell(FieldBuffer, sheet, x, y, w, h, sx, sy, cx, cy);
}

void PutSheetCell(vxImage& target, vxImage* sheet, int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx,
                  int32_t sy, int32_t sw, int32_t sh)
{
    vxpxmap* to = &target.pxmap;
    vxpxmap* from = &sheet->pxmap;
    // Equal sizes take the plain copies, and any difference in width or height takes the
    // stretching ones.
    bool same = w == sw && h == sh;
    if (from->format == vxpxmap_palette && to->format == vxpxmap_directx) {
        if (same)
            vxllgui_palettetodirectx(to, from, x, y, w, h, sx, sy);
        else
            vxllgui_palettetodirectxstretch(to, from, x, y, w, h, sx, sy, sw, sh);
    } else if (same) {
        target.put(sheet, x, y, w, h, sx, sy);
    } else {
        target.stretchPut(sheet, x, y, w, h, sx, sy, sw, sh);
    }
}

vxImage* LetterSheetPicture(int32_t index)
{
    if (index >= 0 && index < MaxGlyphSheets && HasGlyphSheet[index].load())
        return &GlyphSheets[index];
    // The fallback returns the first sheet without checking whether it is loaded.
    return &GlyphSheets[0];
}

void DrawWall()
{
    int32_t w = chs_xs.load(), h = chs_ys.load();
    if (w <= 0 || h <= 0)
        return;
    const FieldRect& f = CurrentEdition().field;
    // k starts at 1, so WallRows 1 draws no row. WallRows 3 draws two rows, their tops at the
    // field height minus one and minus two cell heights.
    for (int32_t k = 1; k < WallRows.load(); k++)
        for (int32_t x = 0; x < f.w; x += w)
            DrawGlyph(' ', x, f.h - k * h, &GlyphSheets[0]);
}

void BeginFieldFrame()
{
    const GameEdition& e = CurrentEdition();
    // The background first overwrites the whole previous frame, so the separator and the wall lie
    // under the letters drawn after BeginFieldFrame.
    FieldBuffer.put(&FieldBackground, 0, 0);
    if (e.separatorLine)
        FieldBuffer.put(&SeparatorLine, 0, WordBaseline.load());
    if (e.wall)
        DrawWall();
}

void EndFieldFrame()
{
    const FieldRect& f = CurrentEdition().field;
    BackBuffer.put(&FieldBuffer, f.x, f.y);
}
