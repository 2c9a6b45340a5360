// Rendering a sheet of 16 x 14 glyph cells and the missing-letter mark.
#include "tools/typeforge/typeforge.h"

#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/fontraster.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/text/text.h"

#include <algorithm>
#include <cstdint>
#include <strings.h>
#include <utility>

TypeforgeScript TypeforgeSettings;
vxImage* GlyphSheet = nullptr;

namespace {

// The fonts registered for the sheets, one per distinct font text.
std::vector<std::pair<std::string, int>>* g_fonts = nullptr;
// The sheet at double size, kept from sheet to sheet (its pixels are drawn anew).
std::vector<uint32_t>* g_double = nullptr;

int fontFor(const std::string& fontText)
{
    for (auto& f : *g_fonts)
        if (f.first == fontText)
            return f.second;
    int id = vxfont_system("%s", fontText.c_str());
    if (id)
        g_fonts->push_back({fontText, id});
    return id;
}

int clampChannel(int v)
{
    return v < 0 ? 0 : v > 255 ? 255 : v;
}

// The colour with the offset added to each channel, each kept within 0..255.
int shifted(int colour, int offset)
{
    return (clampChannel(((colour >> 16) & 0xFF) + offset) << 16) |
           (clampChannel(((colour >> 8) & 0xFF) + offset) << 8) | clampChannel((colour & 0xFF) + offset);
}

// The two-colour outline of a w x h rectangle: top and left in light, right and bottom
// in dark (the right column over the top row's end, the bottom row from x + 1).
void outline(vxpxmap* pm, int x, int y, int w, int h, int light, int dark)
{
    vxpxmap_fillrect(pm, x, y, w, 1, light);
    vxpxmap_fillrect(pm, x, y, 1, h, light);
    vxpxmap_fillrect(pm, x + w - 1, y, 1, h, dark);
    vxpxmap_fillrect(pm, x + 1, y + h - 1, w - 1, 1, dark);
}

} // namespace

void InitGlyphSheetGlobals()
{
    if (!GlyphSheet)
        GlyphSheet = new vxImage;
    if (!g_fonts)
        g_fonts = new std::vector<std::pair<std::string, int>>;
    if (!g_double)
        g_double = new std::vector<uint32_t>;
}

void FreeGlyphSheetFonts()
{
    if (g_fonts) {
        for (auto& f : *g_fonts)
            vxfont_unload(f.second);
        g_fonts->clear();
    }
}

void FreeGlyphSheetGlobals()
{
    delete GlyphSheet;
    GlyphSheet = nullptr;
    FreeGlyphSheetFonts();
    delete g_fonts;
    g_fonts = nullptr;
    delete g_double;
    g_double = nullptr;
    TypeforgeSettings = TypeforgeScript();
}

bool RenderGlyphSheet()
{
    InitGlyphSheetGlobals();
    const TypeforgeScript& s = TypeforgeSettings;
    int font = fontFor(TypeforgeDoubleFont(s.font));
    if (!font) {
        GlyphSheet->free();
        return false;
    }
    int cw = 2 * s.xs, ch = 2 * s.ys;
    // The sheet picture at its final size (kept when the size is the same), and the
    // double size drawn in the kept store.
    if ((GlyphSheet->pxmap.width != 8 * cw || GlyphSheet->pxmap.height != 7 * ch ||
         GlyphSheet->pxmap.format != vxpxmap_truecolor || !GlyphSheet->pxmap.pixels) &&
        !GlyphSheet->load("xs=%d,ys=%d,truecolor,nostdout", 8 * cw, 7 * ch))
        return false;
    g_double->resize(size_t(16 * cw) * size_t(14 * ch));
    vxpxmap big;
    vxpxmap_init(&big);
    big.width = 16 * cw;
    big.height = 14 * ch;
    big.format = vxpxmap_truecolor;
    big.pixels = g_double->data();
    std::fill(g_double->begin(), g_double->end(), uint32_t(s.background));
    GlyphSheet->setFontId(font);
    int light = shifted(s.background, s.light), dark = shifted(s.background, s.dark);
    // A bevel wider than half the cell would draw outlines of negative size.
    int block = std::min(s.block, std::min(s.xs, s.ys) / 2);
    for (int c = 32; c < 256; c++) {
        int ox = (c % 16) * cw, oy = ((c - 32) / 16) * ch;
        int advance = vxfont_charwidth(font, c);
        vxtext_drawchar(&big, font, ox + (cw - advance) / 2 + s.xoffs, oy + s.yoffs, s.glyph, false, false, -1, c);
        for (int i = 0; i < 2 * block; i++)
            outline(&big, ox + i, oy + i, cw - 2 * i, ch - 2 * i, light, dark);
    }
    // Each 2 x 2 block averaged into the sheet picture.
    void* store = GlyphSheet->pxmap.pixels;
    vxpxmap_halfsize_into(&big, g_double->data(), static_cast<uint32_t*>(store));
    return true;
}

std::string TypeforgeFaceFound(const std::string& fontText)
{
    std::string face = fontText.substr(0, fontText.find(','));
    size_t a = face.find_first_not_of(" \t"), b = face.find_last_not_of(" \t");
    face = a == std::string::npos ? std::string() : face.substr(a, b - a + 1);
    bool bold = TypeforgeDoubleFont(fontText).find(",bold") != std::string::npos;
    vxplat_font* f = vxplat_font_create(face.c_str(), 20, 0, 0, bold, false, false);
    if (!f)
        return std::string();
    std::string family = vxplat_utf8_to_cp1252(vxplat_font_family(f));
    vxplat_font_free(f);
    return family;
}

void RenderUnderscore(vxImage* image)
{
    const TypeforgeScript& s = TypeforgeSettings;
    int xs = s.xs;
    image->load("xs=%d,ys=6,truecolor,nostdout", xs);
    vxpxmap* pm = &image->pxmap;
    vxpxmap_clear(pm, 0);
    int light = shifted(s.background, s.light), dark = shifted(s.background, s.dark);
    vxpxmap_fillrect(pm, 2, 0, xs - 4, 1, light);
    vxpxmap_fillrect(pm, 2, 5, xs - 4, 1, light);
    vxpxmap_fillrect(pm, 1, 1, 1, 4, light);
    vxpxmap_fillrect(pm, xs - 2, 1, 1, 4, light);
    vxpxmap_fillrect(pm, 2, 1, xs - 4, 1, s.background);
    vxpxmap_fillrect(pm, 2, 4, xs - 4, 1, s.background);
    for (int x : {2, xs - 3})
        for (int y : {2, 3})
            vxpxmap_setpixel(pm, x, y, s.background);
    vxpxmap_fillrect(pm, 3, 2, xs - 6, 2, dark);
}
