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

// Strips blanks and tabs at both ends, so "  Serif " becomes "Serif"; a string of only blanks and
// tabs gives an empty string.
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

// Matches name as a case-insensitive prefix of word and reads the rest as an integer, so
// "Points=12" stores 12; without the prefix *out is left untouched.
bool valueof(const std::string& word, const char* name, int* out)
{
    size_t n = strlen(name);
    if (strncasecmp(word.c_str(), name, n) != 0)
        return false;
    *out = vxcfgtext::parse_int(word.c_str() + n);   // clamped to the int range
    return true;
}

}  // namespace

bool vxfont_readsystem(const std::string& description, vxfont_systemdesc* out)
{
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        // Splits at every comma and keeps empty pieces, so "Serif,,bold" gives three words and
        // words[0] always exists for the face.
        size_t comma = description.find(',', start);
        words.push_back(description.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    *out = vxfont_systemdesc();
    out->face = trim(words[0]);
    // Refused when the trimmed face is empty or would not fit a family name with its terminator.
    if (out->face.empty() || out->face.size() >= size_t(vxfont_namesize))
        return false;
    int unused = 0;
    for (size_t i = 1; i < words.size(); i++) {
        // Blanks inside a word are dropped before matching, so "points = 12" reads as "points=12";
        // unknown words are skipped, and ascent= and descent= are read but discarded.
        std::string w = squeeze(words[i]);
        if (strcasecmp(w.c_str(), "bold") == 0)
            out->bold = true;
        else if (strcasecmp(w.c_str(), "italic") == 0)
            out->italic = true;
        else if (strcasecmp(w.c_str(), "underlined") == 0 || strcasecmp(w.c_str(), "understriked") == 0)
            out->underline = true;
        else if (valueof(w, "xs=", &out->xs) || valueof(w, "width=", &out->xs) || valueof(w, "ys=", &out->ys) ||
                 valueof(w, "height=", &out->ys) || valueof(w, "points=", &out->points) ||
                 valueof(w, "xsextra=", &out->xsextra) || valueof(w, "ascent=", &unused) ||
                 valueof(w, "descent=", &unused))
            continue;
    }
    // Extra width outside 0..1000 falls back to 0, the same range the raster layout applies.
    if (out->xsextra < 0 || out->xsextra > 1000)
        out->xsextra = 0;
    return true;
}

bool vxllgui_rasterfont(const vxfont_systemdesc& desc, vxfont_entry* out)
{
    vxfont_rasterlayout layout;
    if (!vxllgui_rasterlayout(desc, &layout))
        return false;
    // At least one byte is allocated even when no code has a raster, and the zeroed memory leaves
    // every pixel without ink at 0.
    out->data = static_cast<uint8_t*>(calloc(layout.total ? layout.total : 1, 1));
    if (!out->data) {
        vxllgui_rasterfree(&layout);
        return false;
    }
    out->datasize = layout.total;
    int h = layout.cellh;
    // The glyphs one after another in code order; a code without a glyph shares the one of '@'.
    size_t total = 0;
    for (int i = 0; i < vxfont_maxglyphs; i++) {
        out->widths[i] = layout.widths[i];
        // Only a code whose raster holds its own ink gets space here; codes that share the raster
        // of '@' are pointed at it in the second pass.
        if (layout.source[i] != 32 + i)
            continue;
        out->offsets[i] = int32_t(total);
        int w = layout.widths[i];
        uint8_t* glyph = out->data + total;
        // Space is reserved before the ink is fetched, so a code whose ink cannot be read keeps a
        // blank glyph; a width of 7 and height of 13 take 91 bytes.
        total += size_t(w) * h;
        vxfont_rasterink ink;
        if (!vxllgui_rasterink(&layout, 32 + i, &ink))
            continue;
        for (int y = 0; y < ink.rows; y++)
            memcpy(glyph + size_t(ink.y + y) * w + ink.x, ink.bits + size_t(y) * ink.pitch, size_t(ink.width));
        for (int y = ink.uly; y < ink.uly + ink.ulh; y++)
            memset(glyph + size_t(y) * w + ink.ulx, 1, size_t(ink.ulw));
    }
    // Shared codes take their source's offset, already set by the first loop; a source of 0, where
    // '@' has no glyph either, gives offset 0.
    for (int i = 0; i < vxfont_maxglyphs; i++)
        if (layout.source[i] != 32 + i)
            out->offsets[i] = layout.source[i] ? out->offsets[layout.source[i] - 32] : 0;
    out->ysize = h;
    out->ascent = layout.ascent;
    out->descent = layout.descent;
    out->xsize = out->widths['x' - 32];
    vxllgui_rasterfree(&layout);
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

    vxfont_systemdesc desc;
    if (!vxfont_readsystem(fontdesc, &desc))
        return 0;

    vxfont_entry rec;
    vxfont_clearentry(&rec);
    if (!vxllgui_rasterfont(desc, &rec))
        return 0;
    // The key holds face and points, as "system font Serif 12", and snprintf cuts it to the key's
    // room.
    snprintf(rec.key, sizeof rec.key, "system font %s %d", desc.face.c_str(), desc.points);
    memcpy(rec.family, desc.face.c_str(), desc.face.size() + 1);
    rec.pts = desc.points;
    rec.count = vxfont_maxglyphs;
    rec.kind = 1;
    // Entry 0 is the space; the font stays monospace (1) unless some code from 33 to 254 has
    // another width, which makes it proportional (2).
    for (int i = 1; i < vxfont_maxglyphs - 1; i++)
        if (rec.widths[i] != rec.widths[0])
            rec.kind = 2;
    // Installed without key uniqueness, so an entry is added even when one with the same key is
    // already registered.
    return vxfont_install(&rec, false);
}
