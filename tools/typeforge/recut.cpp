// The re-cut of a sheet to the game's 64-glyph order and the mutilated sheets.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "game/shell/charset/glyphorder.h"

#include "vexa/core/image/image.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bytype.h"

#include <cstring>

namespace {

bool loadPicture(vxImage& image, const char* name)
{
    return image.load("load=%s,truecolor,nostdout", vxcfgstr_quote(name).c_str()) && image.pxmap.width > 0 &&
           image.pxmap.height > 0;
}

bool savePicture(vxImage& image, const char* name)
{
    return vxpxmap_savetofile_text(&image.pxmap, vxcfgstr_quote(name).c_str());
}

} // namespace

int TypeforgeGlyphIndex(unsigned char code)
{
    return GlyphOrderIndex(code);
}

bool TypeforgeRecut(const char* name)
{
    vxImage source;
    if (!loadPicture(source, name))
        return false;
    int w = source.pxmap.width / 16, h = source.pxmap.height / 14;
    if (w < 1 || h < 1)
        return false;
    vxImage sheet("xs=%d,ys=%d,truecolor,nostdout", source.pxmap.width, h * 4);
    const uint32_t* from = static_cast<const uint32_t*>(source.pxmap.pixels);
    uint32_t* to = static_cast<uint32_t*>(sheet.pxmap.pixels);
    size_t stride = size_t(source.pxmap.width);
    for (int i = 0; i < GlyphCount; i++) {
        int c = (unsigned char)GlyphOrder[i];
        for (int row = 0; row < h; row++)
            std::memcpy(to + ((i / 16) * h + row) * stride + (i % 16) * w,
                        from + (((c - 32) / 16) * h + row) * stride + (c % 16) * w, size_t(w) * sizeof(uint32_t));
    }
    return savePicture(sheet, name);
}

bool TypeforgeMutilate(std::vector<std::string>* notes)
{
    vxImage mask;
    bool haveMask = loadPicture(mask, "verstuemmelt.pcx");
    static const char* const from[3] = {"c1n.pcx", "c1m.pcx", "c1p.pcx"};
    static const char* const to[3] = {"c2n.pcx", "c2m.pcx", "c2p.pcx"};
    static const char* const label[3] = {"bgcol", "bgcol2", "bgcol3"};
    vxImage sheets[3];
    bool loaded[3];
    int background[3] = {};
    for (int k = 0; k < 3; k++) {
        loaded[k] = loadPicture(sheets[k], from[k]);
        if (!loaded[k])
            continue;
        background[k] = sheets[k].getPixel(10, 10);
        notes->push_back(tf_format("%s=%06x", label[k], unsigned(background[k])));
    }
    if (haveMask) {
        const vxpxmap& m = mask.pxmap;
        const uint32_t* px = static_cast<const uint32_t*>(m.pixels);
        for (int y = 0; y < m.height; y++)
            for (int x = 0; x < m.width; x++) {
                uint32_t c = px[size_t(y) * m.width + x];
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
    bool ok = true;
    for (int k = 0; k < 3; k++)
        if (loaded[k] && !savePicture(sheets[k], to[k])) {
            notes->push_back(tf_format("%s kann nicht gespeichert werden", to[k]));
            ok = false;
        }
    return ok;
}
