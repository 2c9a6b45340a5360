// Fonts of the system asked for by name, rasterised once into the font table.
#include "vexa/core/font/font.h"
#include "vexa/core/files/strings.h"

#include "vexa/core/font/rasterfont.h"
#include "vexa/core/options/cfgstr_text.h"
#include "vexa/core/platform/fontraster.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Most bytes of glyph data of a rasterised font (a cell of about 1000 x 1000 pixels).
constexpr size_t max_rasterdata = size_t(256) << 20;

std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::string();
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// A word without its blanks and tabs.
std::string squeeze(const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t')
            out += c;
    return out;
}

bool valueof(const std::string& word, const char* name, int* out)
{
    size_t n = strlen(name);
    if (strncasecmp(word.c_str(), name, n) != 0)
        return false;
    *out = vxcfgtext::parse_int(word.c_str() + n);   // clamped to the int range
    return true;
}

}  // namespace

bool vxllgui_rasterfont(const char* face, int points, int width, int height, bool bold, bool italic,
                        bool underline, int xsextra, vxfont_entry* out)
{
    vxplat_font* f = vxplat_font_create(face, points, width, height, bold, italic, underline);
    if (!f)
        return false;
    vxplat_fontmetrics m = vxplat_font_metrics(f);
    int cellw = xsextra + m.maxwidth + m.overhang;
    int cellh = m.height;
    const int glyphs = vxfont_maxglyphs - 1;   // codes 32..254
    // A font whose cells could need more glyph data than any text can use cannot be made.
    if (cellw < 1 || cellw > vxfont_maxside / 2 || cellh < 1 || cellh > vxfont_maxside ||
        size_t(cellw) * size_t(cellh) * glyphs > max_rasterdata) {
        vxplat_font_free(f);
        return false;
    }
    int bw = 2 * cellw;
    std::vector<uint8_t> bitmap(size_t(bw) * cellh);
    int space = vxplat_font_advance(f, ' ');
    // Draws a code at the middle of the bitmap; false when the font has no glyph for it.
    auto draw = [&](int code) {
        std::fill(bitmap.begin(), bitmap.end(), 0);
        return vxplat_font_draw(f, bitmap.data(), bw, cellh, cellw / 2, 0, code);
    };
    // First the columns of every glyph, so that the glyph data is allocated once.
    int left[vxfont_maxglyphs] = {};
    size_t total = 0;
    for (int i = 0; i < glyphs; i++) {
        int code = 32 + i;
        out->widths[i] = 0;
        out->offsets[i] = 0;
        if (!draw(code))
            continue;   // no glyph: takes the one of '@' below
        int advance = vxplat_font_advance(f, code);
        // The leftmost and rightmost ink columns, row by row.
        int l = bw, r = -1;
        for (int y = 0; y < cellh; y++) {
            const uint8_t* row = bitmap.data() + size_t(y) * bw;
            for (int x = 0; x < l; x++)
                if (row[x]) {
                    l = x;
                    break;
                }
            for (int x = bw - 1; x > r; x--)
                if (row[x]) {
                    r = x;
                    break;
                }
        }
        int w;
        if (r < 0) {
            w = space;
            l = 0;
        } else {
            w = r - l + 1;
        }
        // Columns up to the advance go alternately to the right and to the left.
        for (int grown = 1; w < advance; grown++) {
            w++;
            if (grown % 2 == 0 && l > 0)
                l--;
        }
        if (w > vxfont_maxside)
            w = vxfont_maxside;
        if (w < 1)
            continue;
        out->widths[i] = w;
        out->offsets[i] = int32_t(total);
        left[i] = l;
        total += size_t(w) * cellh;
    }
    out->data = static_cast<uint8_t*>(calloc(total ? total : 1, 1));
    if (!out->data) {
        vxplat_font_free(f);
        return false;
    }
    out->datasize = total;
    // Then each glyph's rows l .. l + w - 1 (columns beyond the bitmap stay background).
    for (int i = 0; i < glyphs; i++) {
        int w = out->widths[i];
        if (w < 1 || !draw(32 + i))
            continue;
        int copied = std::min(w, bw - left[i]);
        for (int y = 0; y < cellh; y++)
            memcpy(out->data + out->offsets[i] + size_t(y) * w, bitmap.data() + size_t(y) * bw + left[i],
                   size_t(copied));
    }
    int at = '@' - 32;
    for (int i = 0; i < vxfont_maxglyphs; i++)
        if (out->widths[i] == 0) {
            out->widths[i] = out->widths[at];
            out->offsets[i] = out->offsets[at];
        }
    out->ysize = cellh;
    out->ascent = m.ascent;
    out->descent = m.descent;
    out->xsize = out->widths['x' - 32];
    vxplat_font_free(f);
    return true;
}

int vxfont_system(const char* fmt, ...)
{
    if (!fmt)
        return 0;
    va_list ap;
    va_start(ap, fmt);
    std::string fontdesc = vxstr_vformat(fmt, ap);
    va_end(ap);
    // A description that is a registered family name (as the images' "%s" passes it) is that font.
    int have = vxfont_findname(fontdesc.c_str());
    if (have >= 0)
        return vxfont_id(have);

    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        size_t comma = fontdesc.find(',', start);
        words.push_back(fontdesc.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::string face = trim(words[0]);
    if (face.empty() || face.size() >= size_t(vxfont_namesize))
        return 0;
    int points = 0, xs = 0, ys = 0, xsextra = 0, unused = 0;
    bool bold = false, italic = false, underline = false;
    for (size_t i = 1; i < words.size(); i++) {
        std::string w = squeeze(words[i]);
        if (strcasecmp(w.c_str(), "bold") == 0)
            bold = true;
        else if (strcasecmp(w.c_str(), "italic") == 0)
            italic = true;
        else if (strcasecmp(w.c_str(), "underlined") == 0 || strcasecmp(w.c_str(), "understriked") == 0)
            underline = true;
        else if (valueof(w, "xs=", &xs) || valueof(w, "width=", &xs) || valueof(w, "ys=", &ys) ||
                 valueof(w, "height=", &ys) || valueof(w, "points=", &points) || valueof(w, "xsextra=", &xsextra) ||
                 valueof(w, "ascent=", &unused) || valueof(w, "descent=", &unused))
            continue;
    }
    if (xsextra < 0 || xsextra > 1000)
        xsextra = 0;

    vxfont_entry rec;
    vxfont_clearentry(&rec);
    if (!vxllgui_rasterfont(face.c_str(), points, xs, ys, bold, italic, underline, xsextra, &rec))
        return 0;
    snprintf(rec.key, sizeof rec.key, "system font %s %d", face.c_str(), points);
    memcpy(rec.family, face.c_str(), face.size() + 1);
    rec.pts = points;
    rec.count = vxfont_maxglyphs;
    rec.kind = 1;
    for (int i = 1; i < vxfont_maxglyphs - 1; i++)
        if (rec.widths[i] != rec.widths[0])
            rec.kind = 2;
    return vxfont_install(&rec, false);
}
