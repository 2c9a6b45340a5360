// Option strings: escaping, quoting, the comma split and the whole-text look-ups.
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/files/strings.h"

#include "vexa/core/options/cfgstr_text.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A shared empty vector that vxcfgstr_split hands out when it fails, so callers can still count it
// as 0 words. vxcfgstr_free leaves it alone.
char* g_emptyvector[1] = {nullptr};

// Lowers ASCII capitals only and keeps the length, so indexes into the result also fit the
// original text. A null text gives "".
std::string lower(const char* text)
{
    std::string s = text ? text : "";
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = (char)(c + 32);
    return s;
}

} // namespace

void vxcfgstr_unmark(char* word)
{
    if (!word)
        return;
    // Works in place. Each escape and mark pair shrinks to one byte, so out never passes p.
    char* out = word;
    for (const char* p = word; *p; p++) {
        char c = *p;
        switch (c) {
        case vxcfgstr_commamark: c = ','; break;
        case vxcfgstr_percentmark: c = '%'; break;
        case vxcfgstr_gtmark: c = '>'; break;
        case vxcfgstr_linemark: c = '\n'; break;
        case vxcfgstr_escapemark:
            if (vxcfgstr_ismarkbyte(p[1]))
                c = *++p;   // the byte itself
            break;
        default: break;
        }
        *out++ = c;
    }
    *out = 0;
}

namespace {

// Length of the printf conversion that starts at p ('%'), 0 when none starts there: flags
// '-', '+', '#' and '0', a width, a precision, length letters and a conversion letter. A
// blank is not taken as a flag, so "50% d" stays text.
size_t conversionlength(const char* p)
{
    // For example, "%-5d" gives 4 and "%.2f" gives 4. "%5," gives 0, since ',' is not a conversion
    // letter.
    const char* q = p + 1;
    while (*q == '-' || *q == '+' || *q == '#' || *q == '0')
        q++;
    while (*q >= '0' && *q <= '9')
        q++;
    if (*q == '.') {
        q++;
        while (*q >= '0' && *q <= '9')
            q++;
    }
    while (*q && std::strchr("hlLjzt", *q))
        q++;
    if (*q && std::strchr("diouxXeEfFgGaAcsp", *q))
        return (size_t)(q - p) + 1;
    return 0;
}

} // namespace

std::string vxcfgstr_escapepercent(const char* format)
{
    std::string out;
    if (!format)
        return out;
    for (const char* p = format; *p; p++) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // "%%" and whole conversions ("%-5d", "%.2f") stay as they are; any other '%'
        // before a character below '0' or '>' ("50%," "50%" at the end) prints itself.
        if (p[1] == '%') {
            out += "%%";
            p++;
            continue;
        }
        if (size_t n = conversionlength(p)) {
            out.append(p, n);
            p += n - 1;
            continue;
        }
        out += '%';
        // The byte is read unsigned, so bytes above 127 do not count as below '0'. The terminating
        // NUL does count, so a trailing "50%" becomes "50%%".
        unsigned char next = (unsigned char)p[1];
        if (next < '0' || next == '>')
            out += '%';
    }
    return out;
}

void vxcfgstr_escapepercent(char* out, int outsize, const char* format)
{
    if (!out || outsize < 1)
        return;
    std::string s = vxcfgstr_escapepercent(format);
    // Copies at most outsize - 1 bytes and always ends with a NUL, so an outsize of 1 gives an
    // empty string.
    size_t k = s.size() < (size_t)outsize - 1 ? s.size() : (size_t)outsize - 1;
    std::memcpy(out, s.data(), k);
    out[k] = 0;
}

std::string vxcfgstr_printf(const char* format, ...)
{
    // Stray per cent signs in option text are doubled first, so they print themselves rather than
    // take arguments.
    std::string fmt = vxcfgstr_escapepercent(format);
    va_list ap;
    va_start(ap, format);
    std::string out = vxstr_vformat(fmt.c_str(), ap);
    va_end(ap);
    return out;
}

std::string vxcfgstr_quote(const char* value)
{
    std::string out;
    // Commas and per cent signs in a value become mark bytes. They then survive vxcfgstr_split,
    // and vxcfgstr_unmark turns them back. For example, "a,b" stays one word.
    for (const char* p = value ? value : ""; *p; p++) {
        if (p[0] == vxcfgstr_escapemark && vxcfgstr_ismarkbyte(p[1])) {
            out += *p++;   // an escaped byte passes as it is
            out += *p;
        } else if (p[0] == vxcfgstr_escapemark && (p[1] == ',' || p[1] == '%')) {
            // The comma or per cent sign becomes a mark: the escape before it stays itself.
            out += vxcfgstr_escapemark;
            out += vxcfgstr_escapemark;
        } else if (*p == ',') {
            out += vxcfgstr_commamark;
        } else if (*p == '%') {
            out += vxcfgstr_percentmark;
        } else {
            out += *p;
        }
    }
    return out;
}

bool vxcfgstr_split(const char* text, char*** vector, void* buffer, int room)
{
    if (!vector)
        return false;
    *vector = g_emptyvector;
    if (!text || !buffer || room < 0)
        return false;
    size_t len = std::strlen(text);
    size_t words = 0;
    // The word count is the number of commas plus one. Empty text gives 0 words, and "," gives two
    // empty words.
    if (len > 0) {
        words = 1;
        for (size_t i = 0; i < len; i++)
            if (text[i] == ',')
                words++;
    }
    uintptr_t base = (uintptr_t)buffer;
    // The pointer array starts at the buffer rounded up to pointer alignment, and the copied text
    // follows it.
    uintptr_t aligned = (base + alignof(char*) - 1) & ~(uintptr_t)(alignof(char*) - 1);
    // For example, "a,b" with 8-byte pointers and an aligned buffer needs 3 * 8 + 4 = 28 bytes.
    // With 0 words only the terminating null pointer is needed.
    size_t need = (aligned - base) + (words + 1) * sizeof(char*) + (words ? len + 1 : 0);
    if (need > (size_t)room)
        return false;
    char** vec = (char**)aligned;
    char* chars = (char*)(vec + words + 1);
    if (words) {
        std::memcpy(chars, text, len + 1);
        size_t w = 0;
        vec[w++] = chars;
        for (size_t i = 0; i < len; i++)
            if (chars[i] == ',') {
                chars[i] = 0;
                vec[w++] = chars + i + 1;
            }
        // Marks are restored only after the cut, so commas that come from marks do not split
        // words.
        for (size_t i = 0; i < words; i++)
            vxcfgstr_unmark(vec[i]);
    }
    vec[words] = nullptr;
    *vector = vec;
    return true;
}

void vxcfgstr_split_alloc(const char* text, char*** vector)
{
    if (!vector)
        return;
    size_t len = text ? std::strlen(text) : 0;
    size_t words = 0;
    if (len > 0) {
        words = 1;
        for (size_t i = 0; i < len; i++)
            if (text[i] == ',')
                words++;
    }
    char** vec = (char**)std::calloc(words + 1, sizeof(char*));
    if (!vec) {
        *vector = nullptr;
        return;
    }
    size_t w = 0, from = 0;
    // Each word gets its own allocation, and the array is sized for the count. If one allocation
    // fails, the loop stops and the vector ends after the words made so far. Null or empty text
    // gives an array holding only the terminator.
    for (size_t i = 0; i <= len && words; i++) {
        if (i == len || text[i] == ',') {
            char* word = (char*)std::malloc(i - from + 1);
            if (!word)
                break;
            std::memcpy(word, text + from, i - from);
            word[i - from] = 0;
            vxcfgstr_unmark(word);
            vec[w++] = word;
            from = i + 1;
        }
    }
    vec[w] = nullptr;
    *vector = vec;
}

void vxcfgstr_free(char*** vector)
{
    // A null pointer, a null vector and the shared empty vector are all left alone. Otherwise
    // every word and the array are freed and *vector is set to null.
    if (!vector || !*vector || *vector == g_emptyvector)
        return;
    for (char** p = *vector; *p; p++)
        std::free(*p);
    std::free(*vector);
    *vector = nullptr;
}

int vxcfgstr_count(char** vector)
{
    int n = 0;
    while (vector && vector[n])
        n++;
    return n;
}

int vxcfgstr_getint(const char* text, const char* name, int def)
{
    if (!text || !name)
        return def;
    std::string t = lower(text);
    std::string key = lower(name) + "=";
    // The key is found anywhere in the lowered text, ignoring case, with no word boundary, and the
    // first hit is used. "Key = 5", with a blank before '=', is not found. parse_int skips blanks
    // after '='.
    size_t at = t.find(key);
    if (at == std::string::npos)
        return def;
    return vxcfgtext::parse_int(text + at + key.size());
}

bool vxcfgstr_has(const char* text, const char* word)
{
    if (!text || !word)
        return false;
    // Checks whether word appears anywhere in text, ignoring ASCII case, including inside a longer
    // word.
    return lower(text).find(lower(word)) != std::string::npos;
}
