// The anti-aliased half-size mode: each glyph is drawn at half its size, blended against the
// mode's background colour.
#include "vexa/core/text/text.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/textmask.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<bool> halfsize{false};
std::atomic<int> blendcolour{0xFFFFFF};

// Blend scratch of the thread: the glyph at full size, the halved glyph, and a truecolor record
// over the first whose palette entry 255 is -1, so that none of its pixels counts as transparent.
// The buffers only grow.
struct blend_scratch {
    std::vector<uint32_t> full;
    std::vector<uint32_t> half;
    uint32_t palette[256] = {};
    blend_scratch() { palette[vxpxmap_transparent] = 0xFFFFFFFFu; }
};
thread_local blend_scratch scratch;

}  // namespace

void vxtext_sethalfsize(bool on, int bgcolour)
{
    blendcolour.store(bgcolour);
    halfsize.store(on);
}

bool vxtext_halfsize()
{
    return halfsize.load();
}

void vxtext_drawcharblend(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, int code)
{
    const uint8_t* bits;
    int w, h;
    if (!pm || engraved || code < 32 || !vxfont_glyph(font, code, &bits, &w, &h) || w < 2 || h < 2)
        return;
    size_t need = size_t(w) * size_t(h + 5);
    if (scratch.full.size() < need) {
        scratch.full.resize(need);
        scratch.half.resize(need / 4 + 1);
    }
    uint32_t bg = uint32_t(blendcolour.load());
    uint32_t ink = uint32_t(colour);
    uint32_t* full = scratch.full.data();
    for (size_t i = 0, n = size_t(w) * h; i < n; i++)
        full[i] = bits[i] ? ink : bg;

    vxpxmap rec;
    rec.width = w;
    rec.height = h;
    rec.format = vxpxmap_truecolor;
    rec.pixels = full;
    rec.palette = scratch.palette;
    vxpxmap_halfsize_into(&rec, full, scratch.half.data());
    vxtext_putpicture(pm, x, y, rec.width, rec.height, static_cast<const uint32_t*>(rec.pixels));
}
