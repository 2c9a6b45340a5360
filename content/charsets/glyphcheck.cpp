#include "content/charsets/glyphcheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// The sheets' glyph order (Windows-1252): the blank, a-z, A-Z, the umlauts, ß, . - / !
const char kOrder[] = " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xe4\xf6\xfc\xc4\xd6\xdc\xdf.-/!";

int indexOf(char c)
{
    for (int i = 0; kOrder[i]; i++)
        if (kOrder[i] == c)
            return i;
    return -1;
}

int count(const GlyphInk& a)
{
    int n = 0;
    for (uint8_t v : a)
        n += v;
    return n;
}

// The pixels in which a and b (b moved by dx, dy) differ.
int difference(const GlyphInk& a, const GlyphInk& b, int cell, int dx, int dy)
{
    int n = 0;
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++) {
            int bx = x - dx, by = y - dy;
            bool inB = bx >= 0 && by >= 0 && bx < cell && by < cell && b[size_t(by) * cell + bx];
            n += bool(a[size_t(y) * cell + x]) != inB;
        }
    return n;
}

// The ink's bounding box: left, right, bottom; left > right when there is no ink.
struct Box {
    int left, right, bottom;
};

Box boxOf(const GlyphInk& a, int cell)
{
    Box b{cell, -1, -1};
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++)
            if (a[size_t(y) * cell + x])
                b.left = std::min(b.left, x), b.right = std::max(b.right, x), b.bottom = std::max(b.bottom, y);
    return b;
}

// The least difference over the placements of b that a reader could match with a: as it
// stands, or with its ink's left edge, right edge or middle on a's (each a pixel either
// way), on its own line or on a's bottom.
int nearest(const GlyphInk& a, const GlyphInk& b, int cell)
{
    Box p = boxOf(a, cell), q = boxOf(b, cell);
    std::vector<int> xs = {0}, ys = {0};
    if (p.left <= p.right && q.left <= q.right) {
        xs.push_back(p.left - q.left);
        xs.push_back(p.right - q.right);
        xs.push_back((p.left + p.right - q.left - q.right) / 2);
        ys.push_back(p.bottom - q.bottom);
    }
    int best = std::numeric_limits<int>::max();
    for (int y : ys)
        for (int x : xs)
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    best = std::min(best, difference(a, b, cell, x + dx, y + dy));
    return best;
}

} // namespace

GlyphInk GlyphGrown(const GlyphInk& a, int cell, int r)
{
    GlyphInk out(a.size(), 0);
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++)
            if (a[size_t(y) * cell + x])
                for (int v = std::max(0, y - r); v <= std::min(cell - 1, y + r); v++)
                    for (int u = std::max(0, x - r); u <= std::min(cell - 1, x + r); u++)
                        out[size_t(v) * cell + u] = 1;
    return out;
}

namespace {

// The dot of i or j: the connected ink (eight neighbours) that lies wholly above the top of
// the largest piece, the stem.
GlyphInk dotOf(const GlyphInk& ink, int cell)
{
    std::vector<int> label(ink.size(), 0);
    std::vector<int> top, bottom, size;
    for (size_t start = 0; start < ink.size(); start++) {
        if (!ink[start] || label[start])
            continue;
        int id = int(top.size()) + 1;
        top.push_back(cell), bottom.push_back(-1), size.push_back(0);
        std::vector<size_t> stack = {start};
        label[start] = id;
        while (!stack.empty()) {
            size_t p = stack.back();
            stack.pop_back();
            int x = int(p % cell), y = int(p / cell);
            top[id - 1] = std::min(top[id - 1], y), bottom[id - 1] = std::max(bottom[id - 1], y), size[id - 1]++;
            for (int v = std::max(0, y - 1); v <= std::min(cell - 1, y + 1); v++)
                for (int u = std::max(0, x - 1); u <= std::min(cell - 1, x + 1); u++) {
                    size_t q = size_t(v) * cell + u;
                    if (ink[q] && !label[q]) {
                        label[q] = id;
                        stack.push_back(q);
                    }
                }
        }
    }
    GlyphInk dot(ink.size(), 0);
    if (size.empty())
        return dot;
    int stem = int(std::max_element(size.begin(), size.end()) - size.begin());
    for (size_t p = 0; p < ink.size(); p++)
        if (label[p] && bottom[label[p] - 1] < top[stem])
            dot[p] = 1;
    return dot;
}

// The connected pieces (eight neighbours) of the ink that hold at least a thirtieth of it:
// smaller crumbs a stroke leaves do not count.
int pieces(const GlyphInk& ink, int cell)
{
    int total = count(ink), found = 0;
    std::vector<uint8_t> seen(ink.size(), 0);
    for (size_t start = 0; start < ink.size(); start++) {
        if (!ink[start] || seen[start])
            continue;
        int size = 0;
        std::vector<size_t> stack = {start};
        seen[start] = 1;
        while (!stack.empty()) {
            size_t p = stack.back();
            stack.pop_back();
            size++;
            int x = int(p % cell), y = int(p / cell);
            for (int v = std::max(0, y - 1); v <= std::min(cell - 1, y + 1); v++)
                for (int u = std::max(0, x - 1); u <= std::min(cell - 1, x + 1); u++) {
                    size_t q = size_t(v) * cell + u;
                    if (ink[q] && !seen[q]) {
                        seen[q] = 1;
                        stack.push_back(q);
                    }
                }
        }
        found += size * 30 >= total;
    }
    return found;
}

GlyphInk without(const GlyphInk& a, const GlyphInk& b)
{
    GlyphInk out = a;
    for (size_t p = 0; p < out.size(); p++)
        if (b[p])
            out[p] = 0;
    return out;
}

} // namespace

std::vector<GlyphInk> GlyphSheetInk(vxImage& sheet, int cell, int margin)
{
    int background = sheet.getPixel(10, 10);
    std::vector<GlyphInk> inks(64, GlyphInk(size_t(cell) * cell, 0));
    for (int i = 0; i < 64; i++) {
        int ox = (i % 16) * cell, oy = (i / 16) * cell;
        for (int y = margin; y < cell - margin; y++)
            for (int x = margin; x < cell - margin; x++) {
                int p = sheet.getPixel(ox + x, oy + y);
                int d = std::abs(((p >> 16) & 0xFF) - ((background >> 16) & 0xFF)) +
                        std::abs(((p >> 8) & 0xFF) - ((background >> 8) & 0xFF)) +
                        std::abs((p & 0xFF) - (background & 0xFF));
                inks[size_t(i)][size_t(y) * cell + x] = d > 96;
            }
    }
    return inks;
}

GlyphInk GlyphMarks(const std::vector<GlyphInk>& clean, int index, int cell)
{
    static const char umlauts[] = "\xe4\xf6\xfc\xc4\xd6\xdc";
    static const char bases[] = "aouAOU";
    char c = kOrder[index];
    for (int k = 0; umlauts[k]; k++)
        if (c == umlauts[k])
            return without(clean[size_t(index)], GlyphGrown(clean[size_t(indexOf(bases[k]))], cell, 1));
    if (c == 'i' || c == 'j')
        return dotOf(clean[size_t(index)], cell);
    return GlyphInk(clean[size_t(index)].size(), 0);
}

std::string GlyphMutilationFault(const std::vector<GlyphInk>& clean, const GlyphInk& mutilated, int index, int cell,
                                 int percent)
{
    char text[160];
    char c = kOrder[index];
    GlyphInk marks = GlyphMarks(clean, index, cell);
    int lost = 0;
    for (size_t p = 0; p < marks.size(); p++)
        lost += marks[p] && !mutilated[p];
    if (lost > 0) {
        std::snprintf(text, sizeof text, "'%c' loses %d of the %d pixels of its marks", c, lost, count(marks));
        return text;
    }
    // A bar cut through reads as another glyph of bars and dots (I or l as '!' or 'i'): the
    // glyphs of straight bars keep their pieces.
    static const char bars[] = "Iilj!";
    for (int k = 0; bars[k]; k++)
        if (c == bars[k] && pieces(mutilated, cell) > pieces(clean[size_t(index)], cell)) {
            std::snprintf(text, sizeof text, "'%c' is cut into more pieces than it has", c);
            return text;
        }
    // What the glyph could be taken for: every other glyph, the blank among them, and the
    // letter without its mark.
    int twin = difference(mutilated, clean[size_t(index)], cell, 0, 0);
    std::vector<std::pair<std::string, GlyphInk>> others;
    for (int j = 0; j < 64; j++)
        if (j != index)
            others.push_back({j ? std::string("'") + kOrder[j] + "'" : std::string("the blank"), clean[size_t(j)]});
    if (count(marks) > 0)
        others.push_back({std::string("'") + c + "' without its mark", without(clean[size_t(index)], marks)});
    // Nearer by a clear margin: the twin differs in at most percent of the pixels in which
    // the nearest other differs.
    int have = count(mutilated);
    for (const auto& o : others) {
        // No placement differs in fewer pixels than the two inks' counts do.
        if (std::abs(have - count(o.second)) * percent > twin * 100)
            continue;
        int d = nearest(mutilated, o.second, cell);
        if (d * percent <= twin * 100) {
            std::snprintf(text, sizeof text, "'%c' is about as near %s as its clean twin (%d against %d pixels)", c,
                          o.first.c_str(), d, twin);
            return text;
        }
    }
    return "";
}
