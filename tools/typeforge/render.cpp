// Rendering a sheet of 16 x 14 glyph cells and the missing-letter mark.
#include "tools/typeforge/typeforge.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/fontraster.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/text/text.h"

#include <strings.h>
#include <utility>

TypeforgeScript TypeforgeSettings;
vxImage* GlyphSheet = nullptr;

namespace {

// The fonts registered for the sheets, one per distinct spec.
std::vector<std::pair<std::string, int>>* g_fonts = nullptr;

int fontFor(const std::string& spec)
{
    for (auto& f : *g_fonts)
        if (f.first == spec)
            return f.second;
    int id = vxfont_system("%s", spec.c_str());
    if (id)
        g_fonts->push_back({spec, id});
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

} // namespace

void InitGlyphSheetGlobals()
{
    if (!GlyphSheet)
        GlyphSheet = new vxImage;
    if (!g_fonts)
        g_fonts = new std::vector<std::pair<std::string, int>>;
}

void FreeGlyphSheetGlobals()
{
    delete GlyphSheet;
    GlyphSheet = nullptr;
    if (g_fonts)
        for (auto& f : *g_fonts)
            vxfont_unload(f.second);
    delete g_fonts;
    g_fonts = nullptr;
    TypeforgeSettings = TypeforgeScript();
}

bool RenderGlyphSheet()
{
    InitGlyphSheetGlobals();
    const TypeforgeScript& s = TypeforgeSettings;
    int font = fontFor(TypeforgeDoubleSpec(s.font));
    if (!font) {
        GlyphSheet->free();
        return false;
    }
    int cw = 2 * s.xs, ch = 2 * s.ys;
    if (!GlyphSheet->load("xs=%d,ys=%d,truecolor,nostdout", 16 * cw, 14 * ch))
        return false;
    vxpxmap* pm = &GlyphSheet->pxmap;
    vxpxmap_clear(pm, s.background);
    GlyphSheet->setFontId(font);
    int light = shifted(s.background, s.light), dark = shifted(s.background, s.dark);
    // A bevel wider than half the cell would draw outlines of negative size.
    int block = std::min(s.block, std::min(s.xs, s.ys) / 2);
    for (int c = 32; c < 256; c++) {
        int ox = (c % 16) * cw, oy = ((c - 32) / 16) * ch;
        int advance = vxfont_charwidth(font, c);
        vxtext_drawchar(pm, font, ox + (cw - advance) / 2 + s.xoffs, oy + s.yoffs, s.glyph, false, false, -1, c);
        for (int i = 0; i < 2 * block; i++)
            vxdraw_frame(pm, ox + i, oy + i, cw - 2 * i, ch - 2 * i, light, dark);
    }
    vxpxmap_halfsize(pm);
    return true;
}

std::string TypeforgeFaceFound(const std::string& spec)
{
    std::string face = spec.substr(0, spec.find(','));
    size_t a = face.find_first_not_of(" \t"), b = face.find_last_not_of(" \t");
    face = a == std::string::npos ? std::string() : face.substr(a, b - a + 1);
    bool bold = TypeforgeDoubleSpec(spec).find(",bold") != std::string::npos;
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
