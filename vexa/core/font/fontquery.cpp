// Glyphs and measures of registered fonts.
#include "vexa/core/font/font.h"

bool vxfont_glyph(int font, int code, const uint8_t** bits, int* width, int* height)
{
    const vxfont_entry* e = vxfont_get(font);
    // Only codes 32..254 that fall within the font's count are served, and code - 32 picks the
    // entry: 'A' (65) reads width and offset 33.
    if (!e || code < 32 || code >= 255 || code - 32 >= e->count || !e->data)
        return false;
    int w = e->widths[code - 32];
    if (w > vxfont_maxside || e->ysize > vxfont_maxside)
        return false;
    if (bits)
        *bits = e->data + e->offsets[code - 32];
    if (width)
        *width = w;
    if (height)
        *height = e->ysize;
    return true;
}

int vxfont_textwidth(int font, const char* text)
{
    if (!text)
        return 0;
    const vxfont_entry* e = vxfont_get(font);
    if (!e)
        return 0;
    int sum = 0;
    // Bytes below 32 add nothing; every other byte adds its width, so "Hi" sums widths[40] and
    // widths[73].
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        if (*p >= 32)
            sum += e->widths[*p - 32];
    return sum;
}

int vxfont_charwidth(int font, int code)
{
    // Unlike vxfont_glyph, code 255 is accepted here and reads entry 223.
    if (code < 32 || code > 255)
        return 0;
    const vxfont_entry* e = vxfont_get(font);
    return e ? e->widths[code - 32] : 0;
}

int vxfont_height(int font)
{
    const vxfont_entry* e = vxfont_get(font);
    return e ? e->ysize : 0;
}
