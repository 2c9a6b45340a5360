// The 64 letters of a letter sheet, in the order of its cells: 16 columns x 4 rows, cell
// index = row x 16 + column. Index 0 is the blank. The game draws from this order and
// the character-set generator cuts its sheets to it.
#pragma once

#include <cstring>

// Blank, a to z, A to Z, the umlauts ä ö ü Ä Ö Ü, ß, full stop, hyphen, slash and
// exclamation mark (Windows-1252).
inline constexpr char GlyphOrder[] = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4\xf6\xfc\xc4\xd6\xdc\xdf.-/!";
static_assert(sizeof GlyphOrder == 65);
constexpr int GlyphCount = 64;
constexpr int GlyphColumns = 16;
constexpr int GlyphRows = 4;

// The cell index of a character code, -1 when the sheets have none for it.
inline int GlyphOrderIndex(unsigned char code)
{
    const void* at = code ? std::memchr(GlyphOrder, code, GlyphCount) : nullptr;
    return at ? int(static_cast<const char*>(at) - GlyphOrder) : -1;
}
