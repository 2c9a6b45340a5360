// The arrow glyphs: filled triangles as masks, one character per pixel, '*' set.
#include "vexa/gui/scheme/decor.h"

#include <string>
#include <strings.h>

namespace {

// Builds the arrow glyphs once as text masks and hands them to the mask painter. vertical and
// horizontal make single triangles, and twice puts one beside a copy of itself. families builds
// three fixed sets (normal, small, big) in a function-local static on its first call.
// vxdecor_arrowmask picks a set by index and a glyph by case-insensitive name. The three draw
// functions centre that glyph in a box through drawarrow. The returned mask pointers stay valid
// because the static table is const.
struct arrow {
    std::string mask;
    int w = 0, h = 0;
};

// A triangle pointing up or down, rows of 1, 3, 5, ... set pixels centred.
arrow vertical(int rows, bool up)
{
    arrow a;
    // The width fits the widest row: for 4 rows it is 7, and an upward arrow has rows of 1, 3, 5
    // and 7 stars.
    a.w = 2 * rows - 1;
    a.h = rows;
    for (int r = 0; r < rows; r++) {
        // n counts the set pixels of this row, and lead pads them to the centre. For 4 rows
        // pointing down, row 0 gives n 7 and lead 0, and row 3 gives n 1 and lead 3.
        int n = 2 * (up ? r : rows - 1 - r) + 1;
        int lead = (a.w - n) / 2;
        a.mask += std::string(lead, '.') + std::string(n, '*') + std::string(a.w - lead - n, '.');
    }
    return a;
}

// A triangle pointing left or right, columns of 1, 3, 5, ... set pixels centred.
arrow horizontal(int cols, bool left)
{
    arrow a;
    a.w = cols;
    a.h = 2 * cols - 1;
    // The mask starts all clear because it is filled column by column, not appended row by row.
    a.mask.assign(size_t(a.w) * a.h, '.');
    for (int c = 0; c < cols; c++) {
        int n = 2 * (left ? c : cols - 1 - c) + 1;
        int lead = (a.h - n) / 2;
        for (int r = lead; r < lead + n; r++)
            a.mask[size_t(r) * a.w + c] = '*';
    }
    return a;
}

// Two arrows side by side with one clear column between them.
arrow twice(const arrow& one)
{
    arrow a;
    a.w = 2 * one.w + 1;
    a.h = one.h;
    for (int r = 0; r < one.h; r++) {
        // Each row is copied twice with one '.' between the copies, so horizontal(4), of width 4,
        // becomes width 9.
        std::string row = one.mask.substr(size_t(r) * one.w, one.w);
        a.mask += row + "." + row;
    }
    return a;
}

struct family {
    arrow up, down, left, right, doubleleft, doubleright;
};

const family* families()
{
    // Only family 0 has double arrows. The others leave them empty, and vxdecor_arrowmask reaches
    // them only when which is 0.
    static const family f[3] = {
        {vertical(4, true), vertical(4, false), horizontal(4, true), horizontal(4, false),
         twice(horizontal(4, true)), twice(horizontal(4, false))},
        {vertical(3, true), vertical(3, false), horizontal(3, true), horizontal(3, false), {}, {}},
        {vertical(6, true), vertical(6, false), horizontal(8, true), horizontal(8, false), {}, {}},
    };
    return f;
}

}  // namespace

// Returns null for a family outside 0-2, a null name or an unknown name. width and height are
// written only on success.
const char* vxdecor_arrowmask(int which, const char* name, int* width, int* height)
{
    if (which < 0 || which > 2 || !name)
        return nullptr;
    const family& f = families()[which];
    const arrow* a = nullptr;
    if (!strcasecmp(name, "up"))
        a = &f.up;
    else if (!strcasecmp(name, "down"))
        a = &f.down;
    else if (!strcasecmp(name, "left"))
        a = &f.left;
    else if (!strcasecmp(name, "right"))
        a = &f.right;
    else if (which == 0 && !strcasecmp(name, "double left"))
        a = &f.doubleleft;
    else if (which == 0 && !strcasecmp(name, "double right"))
        a = &f.doubleright;
    if (!a)
        return nullptr;
    *width = a->w;
    *height = a->h;
    return a->mask.c_str();
}

static void drawarrow(vxpxmap* pm, int which, const char* name, int x, int y, int w, int h, int colour)
{
    int gw, gh;
    // gw and gh are read only when a mask came back. Centring uses integer halves, so an odd spare
    // pixel falls to the right or the bottom.
    const char* mask = vxdecor_arrowmask(which, name, &gw, &gh);
    if (mask)
        vxdecor_mask(pm, x + (w - gw) / 2, y + (h - gh) / 2, mask, gw, gh, colour);
}

void vxdecor_arrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour)
{
    drawarrow(pm, 0, name, x, y, w, h, colour);
}

void vxdecor_smallarrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour)
{
    drawarrow(pm, 1, name, x, y, w, h, colour);
}

void vxdecor_bigarrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour)
{
    drawarrow(pm, 2, name, x, y, w, h, colour);
}
