// The re-cut of a sheet to the game's 64-glyph order and the mutilated sheets.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "game/shell/charset/glyphorder.h"

#include "vexa/core/files/files.h"
#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"

#include <algorithm>
#include <cstring>

namespace {

// Loads the picture as truecolor under its quoted name; a picture with zero width or height counts
// as failure.
bool loadPicture(vxImage& image, const char* name)
{
    return image.load("load=%s,truecolor,nostdout", vxcfgstr_quote(name).c_str()) && image.pxmap.width > 0 &&
           image.pxmap.height > 0;
}

} // namespace

int TypeforgeGlyphIndex(unsigned char code)
{
    return GlyphOrderIndex(code);
}

bool TypeforgeCut(const vxpxmap& source, vxImage* cut)
{
    // Cells come from a 16 x 14 grid of codes 32 to 255: a 512 x 448 sheet gives 32 x 32 cells. A
    // too small or non-truecolor source fails before anything is made.
    int w = source.width / 16, h = source.height / 14;
    if (w < 1 || h < 1 || source.format != vxpxmap_truecolor || !source.pixels)
        return false;
    // The cut keeps the source width and holds four rows of 16 cells.
    if (!cut->load("xs=%d,ys=%d,truecolor,nostdout", source.width, h * 4))
        return false;
    const uint32_t* from = static_cast<const uint32_t*>(source.pixels);
    uint32_t* to = static_cast<uint32_t*>(cut->pxmap.pixels);
    size_t stride = size_t(source.width);
    // Glyph i lands in cell (i % 16, i / 16) and is read from the cell of its code c at column c %
    // 16, row (c - 32) / 16, so 'A' (65) comes from column 1, row 2. Both pictures share one
    // stride because their widths match.
    for (int i = 0; i < GlyphCount; i++) {
        int c = (unsigned char)GlyphOrder[i];
        for (int row = 0; row < h; row++)
            std::memcpy(to + ((i / 16) * h + row) * stride + (i % 16) * w,
                        from + (((c - 32) / 16) * h + row) * stride + (c % 16) * w, size_t(w) * sizeof(uint32_t));
    }
    return true;
}

bool TypeforgeRecut(const char* name)
{
    vxImage source, sheet;
    // Stops at the first failure; the cut replaces the file it was read from.
    return loadPicture(source, name) && TypeforgeCut(source.pxmap, &sheet) && TypeforgeSaveWhole(&sheet.pxmap, name);
}

bool TypeforgeMutilate(std::vector<std::string>* notes)
{
    // Read from the current folder, as are the sheets.
    static const char* const mask = "verstuemmelt.pcx";
    vxImage strokes;
    bool haveMask = loadPicture(strokes, mask);
    if (!haveMask && vxfile_exists(mask)) {
        // Without its strokes every "c2" sheet would be a plain copy of its "c1" sheet.
        notes->push_back(tf_format("Fehler: %s kann nicht gelesen werden, keine verst\374mmelten Zeichen", mask));
        return false;
    }
    // A missing mask is no error: the sheets are still written, unchanged, with a note.
    if (!haveMask)
        notes->push_back(tf_format("%s fehlt: die verst\374mmelten Zeichen sind ungest\366rte Kopien", mask));
    static const char* const from[3] = {"c1n.pcx", "c1m.pcx", "c1p.pcx"};
    static const char* const to[3] = {"c2n.pcx", "c2m.pcx", "c2p.pcx"};
    static const char* const label[3] = {"bgcol", "bgcol2", "bgcol3"};
    vxImage sheets[3];
    bool loaded[3];
    int background[3] = {};
    bool ok = true;
    // A missing source sheet is passed over without a note and gives no output. One that is there
    // but unreadable or below the minimum size is an error and is not written; the other sheets go
    // on.
    for (int k = 0; k < 3; k++) {
        loaded[k] = loadPicture(sheets[k], from[k]);
        if (!loaded[k]) {
            if (vxfile_exists(from[k])) {
                notes->push_back(tf_format("Fehler: %s kann nicht gelesen werden, kein %s", from[k], to[k]));
                ok = false;
            }
            continue;
        }
        const vxpxmap& s = sheets[k].pxmap;
        if (s.width < TypeforgeMinSheetWidth || s.height < TypeforgeMinSheetHeight) {
            // No letter sheet: a game could cut no cell of a pixel from it.
            notes->push_back(tf_format("Fehler: %s ist mit %d x %d Pixeln kein Zeichenblatt, kein %s", from[k], s.width,
                                       s.height, to[k]));
            loaded[k] = false;
            ok = false;
            continue;
        }
        // The background at (10, 10), or the sheet's nearest pixel on a smaller sheet.
        background[k] = sheets[k].getPixel(std::min(10, s.width - 1), std::min(10, s.height - 1));
        notes->push_back(tf_format("%s=%06x", label[k], unsigned(background[k])));
    }
    if (haveMask) {
        const vxpxmap& m = strokes.pxmap;
        const uint32_t* px = static_cast<const uint32_t*>(m.pixels);
        for (int y = 0; y < m.height; y++)
            for (int x = 0; x < m.width; x++) {
                uint32_t c = px[size_t(y) * m.width + x];
                // Only strongly red pixels with little green count as strokes: red above 190 and
                // green below 40, whatever the blue.
                if (((c >> 16) & 0xFF) <= 190 || ((c >> 8) & 0xFF) >= 40)
                    continue;
                // On the pressed sheet a stroke lands two pixels lower and to the right.
                if (loaded[0])
                    sheets[0].setPixel(x, y, background[0]);
                if (loaded[1])
                    sheets[1].setPixel(x, y, background[1]);
                if (loaded[2])
                    sheets[2].setPixel(x + 2, y + 2, background[2]);
            }
    }
    // Only loaded sheets are written; any error anywhere makes the result false, though the other
    // sheets are still saved.
    for (int k = 0; k < 3; k++)
        if (loaded[k] && !TypeforgeSaveWhole(&sheets[k].pxmap, to[k])) {
            notes->push_back(tf_format("Fehler: %s kann nicht gespeichert werden", to[k]));
            ok = false;
        }
    return ok;
}
