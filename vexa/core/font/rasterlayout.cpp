// Where the glyphs of a font of the system lie in its raster, found from each glyph's ink
// as rendered once (no glyph is drawn to find its columns).
#include "vexa/core/font/rasterfont.h"

#include "vexa/core/platform/fontraster.h"

#include <algorithm>

namespace {

// Most bytes of glyph data of a rasterised font (a cell of about 1000 x 1000 pixels).
constexpr size_t max_rasterdata = size_t(256) << 20;

// The leftmost and rightmost bitmap columns that a glyph drawn with its pen at (pen, 0) of a
// bw x bh bitmap inks, underline included; r < 0 when it inks none.
void inkcolumns(const vxplat_fontink& g, int pen, int ascent, int bw, int bh, int* l, int* r)
{
    *l = bw;
    *r = -1;
    int dx = pen + g.left, dy = ascent - g.top;
    int c0 = std::max(0, -dx), c1 = std::min(g.width, bw - dx);
    int r0 = std::max(0, -dy), r1 = std::min(g.rows, bh - dy);
    for (int y = r0; y < r1; y++) {
        const uint8_t* row = g.ink + size_t(y) * g.width;
        for (int c = c0; c < c1 && c + dx < *l; c++)
            if (row[c]) {
                *l = c + dx;
                break;
            }
        for (int c = c1 - 1; c >= c0 && c + dx > *r; c--)
            if (row[c]) {
                *r = c + dx;
                break;
            }
    }
    int top = ascent + g.ulrow;
    if (g.ulrows > 0 && std::max(0, top) < std::min(bh, top + g.ulrows)) {
        int u0 = std::max(0, pen), u1 = std::min(bw, pen + g.advance);
        if (u0 < u1) {
            *l = std::min(*l, u0);
            *r = std::max(*r, u1 - 1);
        }
    }
}

}  // namespace

bool vxllgui_rasterlayout(const vxfont_systemdesc& d, vxfont_rasterlayout* out)
{
    vxplat_font* f = vxplat_font_create(d.face.c_str(), d.points, d.xs, d.ys, d.bold, d.italic, d.underline);
    if (!f)
        return false;
    vxplat_fontmetrics m = vxplat_font_metrics(f);
    int xsextra = d.xsextra < 0 || d.xsextra > 1000 ? 0 : d.xsextra;
    int cellw = xsextra + m.maxwidth + m.overhang;
    int cellh = m.height;
    const int glyphs = vxfont_maxglyphs - 1;   // codes 32..254
    // A font whose cells could need more glyph data than any text can use cannot be made.
    if (cellw < 1 || cellw > vxfont_maxside / 2 || cellh < 1 || cellh > vxfont_maxside ||
        size_t(cellw) * size_t(cellh) * glyphs > max_rasterdata) {
        vxplat_font_free(f);
        return false;
    }
    *out = vxfont_rasterlayout();
    out->font = f;
    out->cellw = cellw;
    out->cellh = cellh;
    out->ascent = m.ascent;
    out->descent = m.descent;
    int bw = 2 * cellw;
    int space = vxplat_font_advance(f, ' ');
    for (int i = 0; i < glyphs; i++) {
        int code = 32 + i;
        vxplat_fontink g;
        if (!vxplat_font_ink(f, code, &g))
            continue;   // no glyph: takes the one of '@' below
        int l, r;
        inkcolumns(g, cellw / 2, m.ascent, bw, cellh, &l, &r);
        int w;
        if (r < 0) {
            w = space;
            l = 0;
        } else {
            w = r - l + 1;
        }
        // Columns up to the advance go alternately to the right and to the left.
        for (int grown = 1; w < g.advance; grown++) {
            w++;
            if (grown % 2 == 0 && l > 0)
                l--;
        }
        if (w > vxfont_maxside)
            w = vxfont_maxside;
        if (w < 1)
            continue;
        out->widths[i] = w;
        out->left[i] = l;
        out->source[i] = code;
        out->total += size_t(w) * cellh;
    }
    int at = '@' - 32;
    for (int i = 0; i < vxfont_maxglyphs; i++)
        if (out->widths[i] == 0) {
            out->widths[i] = out->widths[at];
            out->left[i] = out->left[at];
            out->source[i] = out->source[at];
        }
    return true;
}

void vxllgui_rasterfree(vxfont_rasterlayout* layout)
{
    if (!layout)
        return;
    vxplat_font_free(layout->font);
    layout->font = nullptr;
}

bool vxllgui_rasterink(const vxfont_rasterlayout* layout, int code, vxfont_rasterink* out)
{
    if (!layout || !out || code < 32 || code >= 255)
        return false;
    int i = code - 32;
    int w = layout->widths[i], l = layout->left[i];
    vxplat_fontink g;
    if (w < 1 || !layout->source[i] || !vxplat_font_ink(layout->font, layout->source[i], &g))
        return false;
    *out = vxfont_rasterink();
    int pen = layout->cellw / 2, h = layout->cellh;
    // Raster columns that come from the bitmap (the rest lie beyond its right edge).
    int copied = std::min(w, 2 * layout->cellw - l);
    // Ink column c lies on raster column dx + c, ink row r on raster row dy + r.
    int dx = pen + g.left - l, dy = layout->ascent - g.top;
    int c0 = std::max(0, -dx), c1 = std::min(g.width, copied - dx);
    int r0 = std::max(0, -dy), r1 = std::min(g.rows, h - dy);
    if (c0 < c1 && r0 < r1) {
        out->bits = g.ink + size_t(r0) * g.width + c0;
        out->pitch = g.width;
        out->x = dx + c0;
        out->y = dy + r0;
        out->width = c1 - c0;
        out->rows = r1 - r0;
    }
    if (g.ulrows > 0) {
        int top = layout->ascent + g.ulrow;
        int u0 = std::max(0, pen - l), u1 = std::min(copied, pen + g.advance - l);
        int v0 = std::max(0, top), v1 = std::min(h, top + g.ulrows);
        if (u0 < u1 && v0 < v1) {
            out->ulx = u0;
            out->uly = v0;
            out->ulw = u1 - u0;
            out->ulh = v1 - v0;
        }
    }
    return true;
}
