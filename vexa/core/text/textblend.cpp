// The anti-aliased half-size mode: each glyph is drawn at half its size, blended against the
// mode's background colour.
#include "vexa/core/text/text.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/textglyph.h"
#include "vexa/core/text/textmask.h"

#include <atomic>
#include <vector>

namespace {

std::atomic<bool> halfsize{false};
std::atomic<int> blendcolour{0xFFFFFF};

// Blend scratch of the thread: the halved glyph. It only grows.
thread_local std::vector<uint32_t> halved;

// The average of k ink pixels and 4 - k background pixels, per channel: the value that halving
// a 2 x 2 block of the glyph rendered in ink on the background gives.
uint32_t mix(uint32_t ink, uint32_t bg, int k)
{
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8)
        out |= (((ink >> s & 0xFF) * k + (bg >> s & 0xFF) * (4 - k)) >> 2) << s;
    return out;
}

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
    if (pm && !engraved && code >= 32)
        vxtext_blendglyph(pm, vxfont_get(font), x, y, colour, code);
}

void vxtext_blendglyph(vxpxmap* pm, const vxfont_entry* e, int64_t x, int64_t y, int colour, int code)
{
    const uint8_t* bits;
    int w, top, end;
    if (!pm || !e || !vxfont_entryglyph(e, code, &bits, &w, &top, &end))
        return;
    int h = e->ysize;
    if (w < 2 || h < 2)
        return;
    // Each pixel of the half-size cell averages a 2 x 2 block of the glyph (odd last row and
    // column dropped); with two colours a block has only five possible values.
    int hw = w / 2, hh = h / 2;
    size_t need = size_t(hw) * hh;
    if (halved.size() < need)
        halved.resize(need);
    uint32_t ink = uint32_t(colour) & 0xFFFFFF, bg = uint32_t(blendcolour.load()) & 0xFFFFFF;
    uint32_t shade[5];
    for (int k = 0; k < 5; k++)
        shade[k] = mix(ink, bg, k);
    uint32_t* out = halved.data();
    for (int r = 0; r < hh; r++) {
        const uint8_t* a = bits + size_t(2 * r) * w;
        const uint8_t* b = a + w;
        for (int c = 0; c < hw; c++)
            *out++ = shade[(a[2 * c] != 0) + (a[2 * c + 1] != 0) + (b[2 * c] != 0) + (b[2 * c + 1] != 0)];
    }
    vxtext_putpicture(pm, x, y, hw, hh, halved.data());
}
