// Word-wrapped text in a box.
#include "vexa/core/text/text.h"

#include "vexa/core/font/font.h"
#include "vexa/core/text/textglyph.h"

#include <cstdint>
#include <string>

namespace {

// The box and the pen in 64 bits: a box near the int range's ends is sound (its glyphs
// then lie off the map).
struct pen {
    vxpxmap* pm;
    int font;
    int64_t x, y, width, height;
    int colour;
    bool measure;
    int64_t px, py, lineheight;
};

// Places one character; a line that reaches the box's right edge continues on the next line.
// A visible character that would cross the edge (one of a word wider than the box) starts
// the next line itself: nothing is drawn past the box.
void vxtext_wrapchar(pen& p, int code)
{
    if (p.py >= p.y + p.height || code < 32)
        return;
    if (code != ' ' && p.px > p.x && p.px + vxfont_charwidth(p.font, code) > p.x + p.width) {
        p.px = p.x;
        p.py += p.lineheight;
        if (p.py >= p.y + p.height)
            return;
    }
    if (!p.measure)
        vxtext_drawglyph(p.pm, vxfont_get(p.font), p.px, p.py, p.colour, false, false, -1, code, -1, -1);
    p.px += vxfont_charwidth(p.font, code);
    if (p.px >= p.x + p.width) {
        p.px = p.x;
        p.py += p.lineheight;
    }
}

// The word at t: characters up to a blank, line feed, carriage return or the end, or up to and
// including a '-'. Returns the number of characters taken.
size_t vxtext_nextword(const unsigned char* t, std::string& word)
{
    word.clear();
    size_t n = 0;
    while (t[n] && t[n] != ' ' && t[n] != 10 && t[n] != 13) {
        word += char(t[n]);
        if (t[n++] == '-')
            break;
    }
    return n;
}

}  // namespace

int vxtext_drawwrapped(vxpxmap* pm, int font, int x, int y, int width, int height, int colour, const char* text,
                       bool measureonly)
{
    pen p{pm, font, x, y, width, height, colour, measureonly || !pm, x, y, vxfont_height(font)};
    thread_local std::string word;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text ? text : "");
    while (*t) {
        unsigned char c = *t;
        if (c == 9) {
            for (int i = 0; i < 4; i++)
                vxtext_wrapchar(p, ' ');
            t++;
        } else if (c == 10) {
            p.px = x;
            p.py += p.lineheight;
            t++;
        } else if (c < 32) {
            t++;
        } else if (c == ' ') {
            vxtext_wrapchar(p, ' ');
            t++;
        } else {
            size_t n = vxtext_nextword(t, word);
            // A word that does not fit goes to the next line, unless the line is still empty:
            // a word wider than the box is then broken character by character.
            if (p.px > x && p.px + vxfont_textwidth(font, word.c_str()) >= int64_t(x) + width) {
                p.px = x;
                p.py += p.lineheight;
            }
            for (size_t i = 0; i < n; i++)
                vxtext_wrapchar(p, t[i]);
            t += n;
        }
    }
    // The height used, kept to the int range.
    int64_t used = p.lineheight + p.py - y;
    return used > INT32_MAX ? INT32_MAX : int(used);
}

int vxtext_wrappedheight(int width, const char* text, int font)
{
    return vxtext_drawwrapped(nullptr, font, 0, 0, width, 10000, 0, text, true);
}
