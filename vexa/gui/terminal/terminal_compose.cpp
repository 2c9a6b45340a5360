// Drawing a cell in one pass onto a truecolor parent: the layer under it, the background box
// and the glyph's ink give the same pixels as merging the layer and then drawing the glyph,
// without the two passes. Where the layer is one colour under a cell and the glyph fills
// the cell, a row is written two pixels at a time from the glyph row's ink bits, without
// reading the layer.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/font/font.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Two pixels as one 64-bit word, in memory order whatever the byte order.
uint64_t pixel_pair(uint32_t first, uint32_t second)
{
    uint32_t two[2] = {first, second};
    uint64_t v;
    std::memcpy(&v, two, sizeof v);
    return v;
}

// The ink bits of a glyph that fills the cell exactly, one row of the cell at a time.
void learn_glyph(vxTerminal* t, int code)
{
    vxTermFast& f = t->fast;
    const uint8_t* bits;
    int gw, gh;
    int w = t->charW, h = t->charH;
    f.fits[code] = 0;
    if (!vxfont_glyph(t->head.fontId, code, &bits, &gw, &gh) || gw != w || gh != h)
        return;
    for (int r = 0; r < h; r++) {
        uint16_t row = 0;
        for (int i = 0; i < w; i++)
            row |= uint16_t((bits[r * w + i] != 0) << i);
        f.rows[code * h + r] = row;
    }
    f.fits[code] = 1;
}

// Whether a glyph of the font is larger than the cell (then cells overlap and are drawn in
// order, whole), and which glyphs are exactly the cell's size: their rows of ink bits are
// learnt when one is first drawn (a terminal shows few of the font's 224 glyphs).
void learn_font(vxTerminal* t)
{
    vxTermFast& f = t->fast;
    if (f.font == t->head.fontId)
        return;
    std::memset(f.fits, 0, sizeof f.fits);
    std::free(f.rows);
    int w = t->charW, h = t->charH;
    f.rows = w <= 16 ? static_cast<uint16_t*>(std::calloc(size_t(256) * size_t(h), sizeof(uint16_t))) : nullptr;
    f.overflow = false;
    for (int code = 32; code < 256; code++) {
        int gw, gh;
        if (!vxfont_glyph(t->head.fontId, code, nullptr, &gw, &gh))
            continue;
        f.overflow = f.overflow || gw > w || gh > h;
        if (f.rows && gw == w && gh == h)
            f.fits[code] = 2;
    }
    f.font = t->head.fontId;
}

// Per shown cell the one colour of the layer under it, or the transparent colour when the
// layer is not one colour there (or is transparent).
void learn_layer(vxTerminal* t)
{
    vxTermFast& f = t->fast;
    const vxpxmap& layer = t->pxmap;
    f.layerKnown = false;
    if (!f.under || layer.format != vxpxmap_truecolor || !layer.pixels || !layer.palette)
        return;
    f.key = layer.palette[vxpxmap_transparent];
    int w = t->charW, h = t->charH;
    for (int row = 0; row < t->shownLines; row++)
        for (int col = 0; col < t->columns; col++) {
            int lx = col * w + 2, ly = row * h + 2;
            uint32_t one = f.key;
            if (lx + w <= layer.width && ly + h <= layer.height) {
                const uint32_t* s = vxpxmap_ints(&layer) + size_t(ly) * size_t(layer.width) + size_t(lx);
                one = s[0];
                for (int r = 0; r < h && one != f.key; r++, s += layer.width)
                    if (std::count(s, s + w, one) != w)
                        one = f.key;
            }
            f.under[size_t(row) * size_t(t->columns) + size_t(col)] = one;
        }
    f.layerKnown = true;
}

// A cell's entry for drawing over one colour of the layer; false when it cannot be drawn so.
bool make_entry(vxTerminal* t, int row, int column, const vxTermCell& c, vxTermQueued* q)
{
    const vxTermFast& f = t->fast;
    uint32_t one = f.under[size_t(row) * size_t(t->columns) + size_t(column)];
    bool draw = c.ch != ' ' || c.bg;
    if (draw && f.fits[c.ch] == 2)
        learn_glyph(t, c.ch);
    if (one == f.key || (draw && !f.fits[c.ch]))
        return false;
    uint32_t ink = uint32_t(c.fg ? t->palette[c.fg & 15] : t->head.textColor);
    uint32_t paper = draw && c.bg ? uint32_t(t->palette[c.bg & 15]) : one;
    q->column = column;
    q->rows = draw ? f.rows + size_t(c.ch) * size_t(t->charH) : f.blank;
    q->ink = ink;
    q->paper = paper;
    q->pick[0] = pixel_pair(paper, paper);
    q->pick[1] = pixel_pair(ink, paper);
    q->pick[2] = pixel_pair(paper, ink);
    q->pick[3] = pixel_pair(ink, ink);
    return true;
}

// The entries' cells of a shown row, a row of pixels across all of them at a time: the
// parent is written in order.
void draw_entries(vxTerminal* t, int row, const vxTermQueued* entries, int n)
{
    if (n <= 0)
        return;   // nothing queued: the terminal may lie partly outside its parent
    int w = t->charW, h = t->charH;
    vxpxmap* pm = t->head.parentPxmap;
    size_t pitch = size_t(pm->width);
    uint32_t* line =
        vxpxmap_ints(pm) + size_t(t->head.geometry.y + 2 + row * h) * pitch + size_t(t->head.geometry.x + 2);
    for (int r = 0; r < h; r++, line += pitch)
        for (int k = 0; k < n; k++) {
            const vxTermQueued& q = entries[k];
            uint32_t* d = line + size_t(q.column) * size_t(w);
            unsigned p = q.rows[r];
            int i = 0;
            for (; i + 2 <= w; i += 2, p >>= 2)
                std::memcpy(d + i, &q.pick[p & 3], sizeof(uint64_t));
            if (i < w)
                d[i] = p & 1 ? q.ink : q.paper;
        }
}

} // namespace

void vxterm_learn(vxTerminal* t)
{
    learn_font(t);
    learn_layer(t);
}

void vxterm_freefast(vxTerminal* t)
{
    std::free(t->fast.under);
    std::free(t->fast.rows);
    std::free(t->fast.blank);
    std::free(t->fast.queue);
    t->fast = vxTermFast{};
}

bool vxterm_composeready(const vxTerminal* t)
{
    const vxpxmap* pm = t->head.parentPxmap;
    const vxpxmap& layer = t->pxmap;
    const vxTermFast& f = t->fast;
    int x = t->head.geometry.x + 2, y = t->head.geometry.y + 2;
    int w = t->columns * t->charW, h = t->shownLines * t->charH;
    return pm && pm->format == vxpxmap_truecolor && pm->pixels && !pm->mirror && layer.format == vxpxmap_truecolor &&
           layer.pixels && layer.palette && f.layerKnown && f.key == layer.palette[vxpxmap_transparent] &&
           f.font == t->head.fontId && f.rows && f.queue && f.blank && x >= 0 && y >= 0 && x + w <= pm->width &&
           y + h <= pm->height && w + 2 <= layer.width && h + 2 <= layer.height;
}

bool vxterm_queuefast(vxTerminal* t, int row, int column, const vxTermCell& c, int* queued)
{
    if (!make_entry(t, row, column, c, &t->fast.queue[*queued]))
        return false;
    (*queued)++;
    return true;
}

void vxterm_drawqueued(vxTerminal* t, int row, int queued)
{
    draw_entries(t, row, t->fast.queue, queued);
}

bool vxterm_composefast(vxTerminal* t, int row, int column, const vxTermCell& c)
{
    vxTermQueued one;   // its own entry: a row's queue may be filling meanwhile
    if (!make_entry(t, row, column, c, &one))
        return false;
    draw_entries(t, row, &one, 1);
    return true;
}

bool vxterm_composecell(vxTerminal* t, int x, int y, int fg, int bg, int code, bool restore, bool draw)
{
    vxpxmap* pm = t->head.parentPxmap;
    const vxpxmap& layer = t->pxmap;
    if (!pm || pm->format != vxpxmap_truecolor || !pm->pixels || pm->mirror)
        return false;
    int w = t->charW, h = t->charH;
    if (x < 0 || y < 0 || x + w > pm->width || y + h > pm->height)
        return false;
    int lx = x - t->head.geometry.x, ly = y - t->head.geometry.y;
    if (restore && (layer.format != vxpxmap_truecolor || !layer.pixels || !layer.palette || lx < 0 || ly < 0 ||
                    lx + w > layer.width || ly + h > layer.height))
        return false;
    const uint8_t* bits = nullptr;
    int gw = 0, gh = 0;
    if (draw && (!vxfont_glyph(t->head.fontId, code, &bits, &gw, &gh) || gw <= 0 || gh <= 0))
        gw = gh = 0;   // no glyph: nothing drawn, not even the box
    if (gw > w || gh > h)
        return false;
    size_t pitch = size_t(pm->width), lpitch = size_t(layer.width);
    uint32_t key = restore ? layer.palette[vxpxmap_transparent] : 0;
    uint32_t ink = uint32_t(fg), box = uint32_t(bg);
    uint32_t* d = vxpxmap_ints(pm) + size_t(y) * pitch + size_t(x);

    const uint32_t* s = restore ? vxpxmap_ints(&layer) + size_t(ly) * lpitch + size_t(lx) : nullptr;
    for (int r = 0; r < h; r++, d += pitch) {
        int i = 0;
        if (r < gh) {
            const uint8_t* m = bits + size_t(r) * size_t(gw);
            if (bg != -1) {
                // Selected by masks, not branches: ink and paper alternate at random.
                for (; i < gw; i++) {
                    uint32_t on = 0u - uint32_t(m[i] != 0);
                    d[i] = (ink & on) | (box & ~on);
                }
            } else {
                for (; i < gw; i++)
                    if (m[i])
                        d[i] = ink;
                    else if (s && s[i] != key)
                        d[i] = s[i];
            }
        }
        if (s) {
            for (; i < w; i++)
                if (s[i] != key)
                    d[i] = s[i];
            s += lpitch;
        }
    }
    return true;
}
