// Rendering a sheet of 16 x 14 glyph cells and the missing-letter mark.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "game/shell/charset/glyphorder.h"

#include "vexa/core/font/rasterfont.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/fontraster.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <strings.h>
#include <utility>

TypeforgeScript TypeforgeSettings;
vxImage* GlyphSheet = nullptr;

namespace {

// The fonts made for the sheets, one per distinct font text: each glyph rendered once and
// drawn from its rendering where the font's raster would hold it.
std::vector<std::pair<std::string, vxfont_rasterlayout*>>* g_fonts = nullptr;
// The sheet at double size, kept from sheet to sheet (its pixels are drawn anew).
std::vector<uint32_t>* g_double = nullptr;

const vxfont_rasterlayout* fontFor(const std::string& fontText)
{
    for (auto& f : *g_fonts)
        if (f.first == fontText)
            return f.second;
    vxfont_systemdesc desc;
    auto* layout = new vxfont_rasterlayout;
    if (!vxfont_readsystem(fontText, &desc) || !vxllgui_rasterlayout(desc, layout)) {
        delete layout;
        return nullptr;
    }
    g_fonts->push_back({fontText, layout});
    return layout;
}

// Sets the pixels of a raster's ink placed at (x, y) of a truecolor picture to colour,
// clipped to the picture.
void stamp(vxpxmap* pm, int x, int y, const vxfont_rasterink& ink, uint32_t colour)
{
    int c0 = std::max(0, -x), c1 = std::min(ink.width, pm->width - x);
    int r0 = std::max(0, -y), r1 = std::min(ink.rows, pm->height - y);
    uint32_t* pixels = static_cast<uint32_t*>(pm->pixels);
    for (int r = r0; r < r1; r++) {
        const uint8_t* bits = ink.bits + size_t(r) * ink.pitch;
        uint32_t* row = pixels + size_t(y + r) * size_t(pm->width) + x;
        for (int c = c0; c < c1; c++)
            if (bits[c])
                row[c] = colour;
    }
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

// The glyph of a letter is named as that letter where the face names its glyphs (its
// standard name, "uniXXXX" or "uXXXX", or such a name with a suffix); a face without
// names is taken at its word.
bool namedAsLetter(const vxfont_rasterlayout* font, unsigned char c)
{
    std::string name = vxplat_font_glyphname(font->font, c);
    if (name.empty() || (!std::isalpha(c) && c < 0xC0))
        return true;
    static const std::pair<unsigned char, const char*> umlauts[] = {
        {0xE4, "adieresis"}, {0xF6, "odieresis"}, {0xFC, "udieresis"}, {0xC4, "Adieresis"},
        {0xD6, "Odieresis"}, {0xDC, "Udieresis"}, {0xDF, "germandbls"},
    };
    std::string want(1, char(c));
    for (const auto& [code, agl] : umlauts)
        if (code == c)
            want = agl;
    unsigned cp = vxplat_cp1252_codepoint(c);
    name = name.substr(0, name.find('.'));
    return name == want || name == tf_format("uni%04X", cp) || name == tf_format("u%04X", cp);
}

} // namespace

void InitGlyphSheetGlobals()
{
    if (!GlyphSheet)
        GlyphSheet = new vxImage;
    if (!g_fonts)
        g_fonts = new std::vector<std::pair<std::string, vxfont_rasterlayout*>>;
    if (!g_double)
        g_double = new std::vector<uint32_t>;
}

void FreeGlyphSheetFonts()
{
    if (g_fonts) {
        for (auto& f : *g_fonts) {
            vxllgui_rasterfree(f.second);
            delete f.second;
        }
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
    const vxfont_rasterlayout* font = fontFor(TypeforgeDoubleFont(s.font));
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
    // The double size is drawn one row of cells at a time into the kept store (the band
    // stays in the cache while it is drawn and halved). Every glyph and bevel that reaches a
    // band is drawn into it, clipped, in the order of the whole sheet: a glyph that reaches
    // past its cell lies under the bevels of the cells after it.
    g_double->resize(size_t(16 * cw) * size_t(ch));
    vxpxmap band;
    vxpxmap_init(&band);
    int light = shifted(s.background, s.light), dark = shifted(s.background, s.dark);
    // A bevel wider than half the cell would draw outlines of negative size.
    int block = std::min(s.block, std::min(s.xs, s.ys) / 2);
    // Each glyph's raster centred in its cell (code 255 has none).
    struct Placed {
        bool drawn;
        int x, y;
        vxfont_rasterink ink;
    } placed[224];
    for (int c = 32; c < 256; c++) {
        Placed& p = placed[c - 32];
        p.drawn = vxllgui_rasterink(font, c, &p.ink);
        p.x = (c % 16) * cw + (cw - font->widths[c - 32]) / 2 + s.xoffs;
        p.y = ((c - 32) / 16) * ch + s.yoffs;
    }
    uint32_t* sheet = static_cast<uint32_t*>(GlyphSheet->pxmap.pixels);
    for (int row = 0; row < 14; row++) {
        int top = row * ch;
        // (the halving below leaves the record pointing at the sheet's rows)
        band.width = 16 * cw;
        band.height = ch;
        band.format = vxpxmap_truecolor;
        band.pixels = g_double->data();
        vxpxmap_clear(&band, s.background);
        for (int c = 32; c < 256; c++) {
            const Placed& p = placed[c - 32];
            if (p.drawn) {
                stamp(&band, p.x + p.ink.x, p.y - top + p.ink.y, p.ink, uint32_t(s.glyph));
                if (p.ink.ulw > 0)
                    vxpxmap_fillrect(&band, p.x + p.ink.ulx, p.y - top + p.ink.uly, p.ink.ulw, p.ink.ulh, s.glyph);
            }
            if ((c - 32) / 16 == row)
                for (int i = 0; i < 2 * block; i++)
                    outline(&band, (c % 16) * cw + i, i, cw - 2 * i, ch - 2 * i, light, dark);
        }
        // Each 2 x 2 block averaged into the sheet picture's rows of this band.
        vxpxmap_halfsize_into(&band, g_double->data(), sheet + size_t(row) * size_t(ch / 2) * size_t(8 * cw));
    }
    return true;
}

const vxfont_rasterlayout* GlyphSheetFont()
{
    if (!g_fonts)
        return nullptr;
    std::string text = TypeforgeDoubleFont(TypeforgeSettings.font);
    for (auto& f : *g_fonts)
        if (f.first == text)
            return f.second;
    return nullptr;
}

std::string TypeforgeFontProblem(const std::string& fontText)
{
    InitGlyphSheetGlobals();
    std::string doubled = TypeforgeDoubleFont(fontText);
    const vxfont_rasterlayout* font = fontFor(doubled);
    std::string face = TypeforgeFaceFound(fontText);
    if (!font) {
        // Made at a common size, the face is there: its size is why.
        std::string small = fontText.substr(0, fontText.find(',')) + ",points=20" +
                            (doubled.find(",bold") != std::string::npos ? ",bold" : "");
        if (!face.empty() && fontFor(TypeforgeDoubleFont(small)))
            return tf_format("Die Schrift ist zu gro\337 f\374r ein Zeichenblatt: %s (gerendert wird in doppelter "
                             "Gr\366\337e, %s)",   // "Größe"
                             fontText.c_str(), doubled.substr(doubled.find(',') + 1).c_str());
        if (fontText.find_first_not_of(" \t") == std::string::npos)
            return "font= nennt keine Schrift";
        return "Schrift kann nicht erzeugt werden: " + fontText;
    }
    // The game's letters, each a glyph of its own (a missing one would take another's).
    std::string missing;
    for (int i = 1; i < GlyphCount; i++) {
        unsigned char c = (unsigned char)GlyphOrder[i];
        if (font->source[c - 32] != c || !namedAsLetter(font, c))
            missing += char(c);
    }
    if (missing.empty())
        return std::string();
    if (missing.size() > 20)
        missing = missing.substr(0, 20) + "...";
    return tf_format("Die Schrift \"%s\" hat keine lateinischen Buchstaben f\374r ein Zeichenblatt (es fehlen %s)",
                     face.empty() ? fontText.c_str() : face.c_str(), missing.c_str());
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
