// The script reader of the character-set generator.
#include "tools/typeforge/typeforge.h"
#include "tools/typeforge/internal.h"

#include "vexa/core/files/strings.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <strings.h>

namespace {

// A decimal number as the C library's scanners read one: blanks, a sign, digits; the
// position after it goes to end (text when there is no number). Clamped to +-10^9.
long long number(const char* text, const char** end)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f' || *p == '\r' || *p == '\n')
        p++;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    if (!std::isdigit((unsigned char)*p)) {
        *end = text;
        return 0;
    }
    // Once v reaches 10^9, further digits are skipped but still consumed, so end lands after the
    // whole digit run. Before the check, v can reach at most ten digits, well within long long,
    // and is then clamped to 10^9.
    long long v = 0;
    for (; std::isdigit((unsigned char)*p); p++)
        if (v < 1000000000)
            v = v * 10 + (*p - '0');
    if (v > 1000000000)
        v = 1000000000;
    *end = p;
    return negative ? -v : v;
}

// Overload for callers that need only the value; text without a number gives 0.
long long number(const char* text)
{
    const char* end;
    return number(text, &end);
}

int clampChannel(long long v)
{
    return v < 0 ? 0 : v > 255 ? 255 : int(v);
}

// "(%d,%d,%d" over a colour: the channels read before the first mismatch change, the
// others stay; each is clamped to 0..255 (noted when it had to be).
void readColour(const char* key, const char* text, int* colour, std::vector<std::string>* notes)
{
    // Channels start from the current 0xRRGGBB colour, so "(10,,5" on 0x203040 changes red only
    // and gives 0x0A3040.
    int channel[3] = {(*colour >> 16) & 0xFF, (*colour >> 8) & 0xFF, *colour & 0xFF};
    const char* p = text;
    // Without an opening parenthesis nothing is read, and the colour is written back unchanged.
    if (*p == '(') {
        p++;
        for (int i = 0; i < 3; i++) {
            if (i > 0) {
                if (*p != ',')
                    break;
                p++;
            }
            const char* end;
            long long v = number(p, &end);
            if (end == p)
                break;
            p = end;
            channel[i] = clampChannel(v);
            // v is compared before clamping, so "(300" stores 255 and notes 300. A note is made
            // only when a notes list was given.
            if (v != channel[i] && notes)
                notes->push_back(tf_format("%s: %lld liegt nicht in 0..255, %d genommen", key, v, channel[i]));
        }
    }
    *colour = (channel[0] << 16) | (channel[1] << 8) | channel[2];
}

// A bounded value: taken when it lies in lo..hi, else noted and ignored.
void readBounded(const char* key, const char* text, int lo, int hi, int* out, std::vector<std::string>* notes)
{
    // Text without a number reads as 0, so "xs=abc" is ignored only when 0 lies outside lo..hi.
    long long v = number(text);
    if (v < lo || v > hi) {
        if (notes)
            notes->push_back(tf_format("%s: %lld liegt nicht in %d..%d, ignoriert", key, v, lo, hi));
        return;
    }
    *out = int(v);
}

bool pictureExtension(const char* ext)
{
    for (const char* e : {"pcx", "bmp", "png", "ppm", "xpm"})
        if (strcasecmp(ext, e) == 0)
            return true;
    return false;
}

} // namespace

std::string tf_format(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxstr_vformat(fmt, ap);
    va_end(ap);
    return s;
}

std::vector<std::string> TypeforgeSplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t lf = bytes.find('\n', at);
        size_t stop = lf == std::string::npos ? bytes.size() : lf;
        std::string line = bytes.substr(at, stop - at);
        // An embedded NUL cuts the line there, and the bytes after it up to the line feed are
        // dropped.
        line.resize(std::strlen(line.c_str()));   // a NUL ends the line's text
        // Only the text before the first carriage return stays, so "save=a.pcx\r" ends at "pcx".
        size_t cr = line.find('\r');
        if (cr != std::string::npos)
            line.resize(cr);
        if (line.size() > TypeforgeLineRoom)
            line.resize(TypeforgeLineRoom);
        lines.push_back(line);
        // A trailing line feed adds no empty last line, because the loop stops at the end of the
        // text. An empty line in the middle is kept as an empty string.
        at = stop + 1;
    }
    return lines;
}

void TypeforgeReadLine(TypeforgeScript& s, const std::string& text, std::vector<TypeforgeAction>* actions,
                       std::vector<std::string>* notes)
{
    // The line is trimmed again here, so text that was not split first yields the same first line
    // that TypeforgeSplitLines would give.
    std::string line = text.substr(0, std::min(std::strlen(text.c_str()), TypeforgeLineRoom));
    size_t cut = line.find_first_of("\r\n");
    if (cut != std::string::npos)
        line.resize(cut);
    // The value is everything after the first '=', whatever the key. Keys are matched anywhere in
    // the line, so one line can feed several fields the same value.
    size_t eq = line.find('=');
    std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    const char* v = value.c_str();
    auto has = [&](const char* key) { return line.find(key) != std::string::npos; };

    if (has("font="))
        s.font = value;
    // A cell is at least one pixel and at most 160; the bevel at most half the cell, so
    // that no outline has a negative size.
    if (has("xs="))
        readBounded("xs", v, TypeforgeMinCell, TypeforgeMaxCell, &s.xs, notes);
    if (has("ys="))
        readBounded("ys", v, TypeforgeMinCell, TypeforgeMaxCell, &s.ys, notes);
    // The bound uses xs and ys as this line left them. After an earlier xs=10, block is capped at
    // 5.
    if (has("block="))
        readBounded("block", v, 0, std::min(s.xs, s.ys) / 2, &s.block, notes);
    if (has("hgfarbe="))
        readColour("hgfarbe", v, &s.background, notes);
    if (has("zeichenfarbe="))
        readColour("zeichenfarbe", v, &s.glyph, notes);
    if (has("xoffs="))
        readBounded("xoffs", v, -TypeforgeMaxOffset, TypeforgeMaxOffset, &s.xoffs, notes);
    if (has("yoffs="))
        readBounded("yoffs", v, -TypeforgeMaxOffset, TypeforgeMaxOffset, &s.yoffs, notes);
    // light comes from the number before the comma and dark from the one after it. Without a
    // comma, dark reads empty text as 0, which lies in range and is taken.
    if (has("blockhell=")) {
        readBounded("blockhell", v, -TypeforgeMaxOffset, TypeforgeMaxOffset, &s.light, notes);
        size_t comma = value.find(',');
        readBounded("blockhell", comma == std::string::npos ? "" : v + comma + 1, -TypeforgeMaxOffset,
                    TypeforgeMaxOffset, &s.dark, notes);
    }
    // Settings are applied even without an action list; only the actions below need one.
    if (!actions)
        return;
    if (has("save="))
        actions->push_back({tf_save, value});
    if (has("hgfarbechg="))
        actions->push_back({tf_bgchange, value});
    // "unterstrich" needs no '=', and its value is empty when there is none.
    if (has("unterstrich"))
        actions->push_back({tf_underscore, value});
}

void TypeforgeChangeBackground(TypeforgeScript& s, const std::string& value)
{
    long long d = number(value.c_str());
    int b = s.background;
    // The same delta goes to every channel, each clamped to 0..255. For example, 0x008000 with 40
    // gives 0x28A828.
    s.background = (clampChannel(((b >> 16) & 0xFF) + d) << 16) | (clampChannel(((b >> 8) & 0xFF) + d) << 8) |
                   clampChannel((b & 0xFF) + d);
}

std::string TypeforgeSaveName(const std::string& value)
{
    // Blanks and tabs around the name are dropped. An all-blank value returns the empty name,
    // which means refused.
    size_t a = value.find_first_not_of(" \t");
    if (a == std::string::npos)
        return std::string();
    size_t b = value.find_last_not_of(" \t");
    std::string name = value.substr(a, b - a + 1);
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\')
            return std::string();
    size_t dot = name.rfind('.');
    // The last dot must not start the name and must be followed by a picture extension in any
    // case. So ".pcx" and "a.txt" are refused, while "A.PCX" passes.
    if (dot == std::string::npos || dot == 0 || !pictureExtension(name.c_str() + dot + 1))
        return std::string();
    return name;
}

std::string TypeforgeDoubleFont(const std::string& fontText)
{
    // The face is the text before the first comma, or the whole text when there is none.
    std::string face = fontText.substr(0, fontText.find(','));
    int points = 0;
    // The first "points=", in any case, gives the size; without one the size stays 0.
    for (size_t i = 0; i + 7 <= fontText.size(); i++)
        if (strncasecmp(fontText.c_str() + i, "points=", 7) == 0) {
            points = int(number(fontText.c_str() + i + 7));
            break;
        }
    // Twice the size, bounded so that doubling cannot overflow (the rasteriser bounds it
    // further).
    if (points > 100000)
        points = 100000;
    if (points < -100000)
        points = -100000;
    bool bold = false;
    // "bold" is found anywhere in any case, the face name included.
    for (size_t i = 0; i + 4 <= fontText.size() && !bold; i++)
        bold = strncasecmp(fontText.c_str() + i, "bold", 4) == 0;
    // For example, "Arial,points=20,bold" becomes "Arial,points=40,bold"; any other options are
    // dropped.
    return tf_format("%s,points=%d%s", face.c_str(), 2 * points, bold ? ",bold" : "");
}
