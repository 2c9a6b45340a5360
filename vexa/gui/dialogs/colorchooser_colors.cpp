// The colour chooser's colour tables and its hex text.
#include "vexa/core/files/strings.h"
#include "vexa/gui/dialogs/colorchooser_internal.h"

#include <cstdio>

const int vxcolorchooser_basic[vxcolorchooser_columns * vxcolorchooser_basicrows] = {
    0xFF8080, 0xFFC080, 0xFFFF80, 0x80FF80, 0x80FFFF, 0x8080FF, 0xC080FF, 0xFF80FF,
    0xFF0000, 0xFF8000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0x8000FF, 0xFF00FF,
    0xC00000, 0xC06000, 0xC0C000, 0x00C000, 0x00C0C0, 0x0000C0, 0x6000C0, 0xC000C0,
    0x800000, 0x804000, 0x808000, 0x008000, 0x008080, 0x000080, 0x400080, 0x800080,
    0x400000, 0x402000, 0x404000, 0x004000, 0x004040, 0x000040, 0x200040, 0x400040,
    0x000000, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF,
};

// A function-local static, built once on the first call with every slot white and the mark on slot
// 0 (from the value-initialisation). Every later chooser run shares it.
vxColorCustoms& vxcolorchooser_customs()
{
    static vxColorCustoms customs = [] {
        vxColorCustoms c{};
        for (int& colour : c.colours)
            colour = 0xFFFFFF;
        return c;
    }();
    return customs;
}

int vxcolorchooser_hit(int gridx, int gridy, int rows, int x, int y)
{
    int dx = x - gridx, dy = y - gridy;
    // Negative offsets are rejected first, because integer division rounds toward zero: -5 / 24
    // would otherwise give column 0.
    if (dx < 0 || dy < 0)
        return -1;
    int column = dx / vxcolorchooser_cellw, row = dy / vxcolorchooser_cellh;
    if (column >= vxcolorchooser_columns || row >= rows)
        return -1;
    // The gaps between swatches miss. For the basic grid at (12, 28), a press at (62, 50) gives dx
    // 50 and dy 22, so column 2, row 1 and index 10. A press at (32, 30) gives dx 20, and 20 % 24
    // = 20 is not less than the swatch width, so the result is -1.
    if (dx % vxcolorchooser_cellw >= vxcolorchooser_swatchw || dy % vxcolorchooser_cellh >= vxcolorchooser_swatchh)
        return -1;
    return row * vxcolorchooser_columns + column;
}

bool vxcolorchooser_parsehex(const std::string& text, int* out)
{
    size_t i = 0, n = text.size();
    // Only spaces are trimmed, not tabs. The '#' is looked for after trimming, so " #ff8000 "
    // parses to 0xFF8000. The second trim stops at i, so n - i cannot wrap.
    while (i < n && text[i] == ' ')
        i++;
    while (n > i && text[n - 1] == ' ')
        n--;
    if (i < n && text[i] == '#')
        i++;
    if (n - i != 6)
        return false;
    int colour = 0;
    for (; i < n; i++) {
        int digit = vxchar_hexvalue((unsigned char)text[i]);
        if (digit < 0)
            return false;
        colour = colour * 16 + digit;
    }
    *out = colour;
    return true;
}

std::string vxcolorchooser_hex(int colour)
{
    char text[8];
    // The mask keeps the result at six digits even for a value with its top byte set. The 8-byte
    // buffer holds the six digits and the terminator.
    std::snprintf(text, sizeof text, "%06X", colour & 0xFFFFFF);
    return text;
}
