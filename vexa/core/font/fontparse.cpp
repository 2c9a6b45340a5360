// The library's text format of fonts, from an array of lines.
//
// A font in this format is outside input: every count, width and offset is checked against
// the lines that are really there before anything is allocated or copied.
#include "vexa/core/font/font.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool starts(const char* line, const char* prefix, const char** rest)
{
    size_t n = strlen(prefix);
    if (strncmp(line, prefix, n) != 0)
        return false;
    *rest = line + n;
    return true;
}

// A decimal value the way atoi reads one, clamped to the range of int.
int decimal(const char* p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > INT_MAX)
            v = (long long)INT_MAX + 1;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX)
        v = INT_MAX;
    if (v < INT_MIN)
        v = INT_MIN;
    return (int)v;
}

// Reads count values: the first right after the '=', each further one after the next blank.
bool values(const char* p, int count, int32_t* out)
{
    for (int j = 0; j < count; j++) {
        if (j > 0) {
            p = strchr(p, ' ');
            if (!p)
                return false;
            p++;
        }
        out[j] = decimal(p);
    }
    return true;
}

bool copyfield(char* field, size_t room, const char* text)
{
    size_t n = strlen(text);
    if (n >= room)
        return false;
    memcpy(field, text, n + 1);
    return true;
}

// Glyph data above this size is refused (no font of the library comes near it).
constexpr size_t max_data = size_t(64) << 20;

}  // namespace

int vxfont_parse(const char* const* lines, const char* key)
{
    if (!lines || !key || strlen(key) >= vxfont_keysize)
        return 0;
    int have = vxfont_findkey(key);
    if (have >= 0)
        return vxfont_id(have);

    vxfont_entry rec;
    vxfont_clearentry(&rec);
    memcpy(rec.key, key, strlen(key) + 1);

    bool seen_ysize = false, seen_chars = false, seen_widths = false, seen_offsets = false;
    int i = 0;
    bool data = false;
    for (; lines[i]; i++) {
        const char* l = lines[i];
        const char* v;
        if (starts(l, "name=", &v)) {
            if (!copyfield(rec.family, sizeof rec.family, v))
                return 0;
        } else if (starts(l, "xsize=", &v)) {
            rec.xsize = decimal(v);
        } else if (starts(l, "ysize=", &v)) {
            rec.ysize = decimal(v);
            if (rec.ysize < 0 || rec.ysize > vxfont_maxside || seen_widths)
                return 0;
            seen_ysize = true;
        } else if (starts(l, "chars=", &v)) {
            rec.count = decimal(v);
            if (rec.count < 0 || rec.count > vxfont_maxglyphs || seen_widths || seen_offsets)
                return 0;
            seen_chars = true;
        } else if (starts(l, "ascent=", &v)) {
            rec.ascent = decimal(v);
        } else if (starts(l, "descent=", &v)) {
            rec.descent = decimal(v);
        } else if (starts(l, "slant=", &v)) {
            rec.slant = decimal(v);
        } else if (starts(l, "weight=", &v)) {
            rec.weight = decimal(v);
        } else if (starts(l, "width=", &v)) {
            rec.width = decimal(v);
        } else if (starts(l, "pts=", &v)) {
            rec.pts = decimal(v);
        } else if (strcmp(l, "monospace") == 0) {
            rec.kind = 1;
        } else if (strcmp(l, "proportional") == 0) {
            rec.kind = 2;
        } else if (starts(l, "foundry=", &v)) {
            if (!copyfield(rec.foundry, sizeof rec.foundry, v))
                return 0;
        } else if (starts(l, "propxs=", &v)) {
            if (!seen_ysize || !seen_chars || !values(v, rec.count, rec.widths))
                return 0;
            for (int j = 0; j < rec.count; j++)
                if (rec.widths[j] < 0 || rec.widths[j] > vxfont_maxside)
                    return 0;
            seen_widths = true;
        } else if (starts(l, "propdataoffset=", &v)) {
            if (!seen_chars || !values(v, rec.count, rec.offsets))
                return 0;
            seen_offsets = true;
        } else if (strcmp(l, "data:") == 0) {
            data = true;
            i++;
            break;
        }
    }
    if (!data)
        return 0;

    // Size of the glyph data; offsets default to one glyph after the other.
    size_t size = 0;
    for (int j = 0; j < rec.count; j++) {
        size_t bytes = size_t(rec.widths[j]) * size_t(rec.ysize);
        if (!seen_offsets)
            rec.offsets[j] = int32_t(size);
        size += bytes;
        if (size > max_data)
            return 0;
    }
    for (int j = 0; j < rec.count; j++) {
        size_t bytes = size_t(rec.widths[j]) * size_t(rec.ysize);
        if (rec.offsets[j] < 0 || size_t(rec.offsets[j]) + bytes > size)
            return 0;
    }
    // Every glyph row must be there and at least as long as its glyph.
    int first = i;
    for (int j = 0; j < rec.count; j++)
        for (int r = 0; r < rec.ysize; r++, i++)
            if (!lines[i] || strlen(lines[i]) < size_t(rec.widths[j]))
                return 0;

    rec.datasize = size;
    rec.data = static_cast<uint8_t*>(calloc(size ? size : 1, 1));
    if (!rec.data)
        return 0;
    i = first;
    for (int j = 0; j < rec.count; j++) {
        uint8_t* out = rec.data + rec.offsets[j];
        for (int r = 0; r < rec.ysize; r++) {
            const char* row = lines[i++];
            for (int k = 0; k < rec.widths[j]; k++)
                *out++ = row[k] == '*';
        }
    }
    return vxfont_install(&rec);
}

int vxfont_load(const char* const* lines)
{
    if (!lines || !lines[0] || !lines[1])
        return 0;
    return vxfont_parse(lines, lines[1]);
}
