// Small string helpers.
#include "vexa/core/files/strings.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

bool vxstr_match(const char* name, const char* pattern, bool casesensitive)
{
    // A null name or pattern matches nothing, not even the pattern "*".
    if (!name || !pattern)
        return false;
    // The lone "*" is settled before any copying and matches every name, the empty one included.
    if (pattern[0] == '*' && pattern[1] == 0)
        return true;
    std::string n = name, p = pattern;
    if (!casesensitive) {
        for (char& c : n)
            c = (char)vxchar_tolower((unsigned char)c);
        for (char& c : p)
            c = (char)vxchar_tolower((unsigned char)c);
    }
    size_t i = 0, j = 0;   // n[] and p[] end with a NUL, so [size()] reads 0
    for (;;) {
        // The name is used up: it matches when the pattern is used up too, or when the pattern
        // stands at a '*'.
        if (i >= n.size())
            return j >= p.size() || p[j] == '*';
        if (j < p.size() && p[j] == '*') {
            if (j + 1 >= p.size())
                return true;
            // The '*' takes this character, then everything up to the next literal.
            char next = p[j + 1];
            i++;
            // Scans to the first later copy of the character after the '*'. If that choice proves
            // wrong, the backtracking below comes back here with i where it was, so the '*' takes
            // one character more.
            while (i < n.size() && n[i] != next)
                i++;
            if (i >= n.size())
                return false;
            i++;
            j += 2;
            continue;
        }
        if (j >= p.size())
            return false;
        if (p[j] == '?' || p[j] == n[i]) {
            i++;
            j++;
            continue;
        }
        // Back to the nearest '*' at or before this place; the name place stays.
        size_t k = j;
        // Example, name "abcbd" with pattern "*bd": the '*' takes "a" and 'b' matches at 1, then
        // 'd' misses 'c' at 2. So j goes back to 0, the '*' now takes "c", and "bd" matches at
        // 3..4.
        while (k > 0 && p[k] != '*')
            k--;
        // With no '*' before the mismatch, nothing can take the extra characters, so the name
        // fails.
        if (p[k] != '*')
            return false;
        j = k;
    }
}

void vxstr_removeblanks(char* text)
{
    if (!text)
        return;
    char* to = text;
    for (char* p = text; *p; p++)
        if (*p != ' ' && *p != '\t')
            *to++ = *p;
    *to = 0;
}

void vxstr_trimleft(char* text)
{
    if (!text)
        return;
    size_t k = 0;
    while (text[k] == ' ')
        k++;
    // Moves the rest to the front together with its NUL, hence strlen + 1.
    if (k)
        std::memmove(text, text + k, std::strlen(text + k) + 1);
}

void vxstr_trimright(char* text)
{
    if (!text)
        return;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
}

void vxstr_cutline(char* text)
{
    if (!text)
        return;
    size_t n = std::strlen(text);
    // The length is taken before any change, so every CR and LF is cleared, not only the first.
    for (size_t i = 0; i < n; i++)
        if (text[i] == '\r' || text[i] == '\n')
            text[i] = 0;
}

void vxstr_replacechar(char* text, char from, char to)
{
    if (!text)
        return;
    for (char* p = text; *p; p++)
        if (*p == from)
            *p = to;
}

int vxchar_tolower(int ch)
{
    return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch;
}

int vxchar_toupper(int ch)
{
    return ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
}

void vxstr_tolower(char* text)
{
    if (text)
        for (char* p = text; *p; p++)
            *p = (char)vxchar_tolower((unsigned char)*p);
}

void vxstr_toupper(char* text)
{
    if (text)
        for (char* p = text; *p; p++)
            *p = (char)vxchar_toupper((unsigned char)*p);
}

std::string vxstr_lftocrlf(const char* text)
{
    if (!text)
        return std::string();
    // Any CR means the text is taken to have CR LF ends already, so nothing is added.
    if (std::strchr(text, '\r'))
        return text;
    std::string out;
    for (const char* p = text; *p; p++) {
        if (*p == '\n')
            out += '\r';
        out += *p;
    }
    return out;
}

void vxstr_lftocrlf(char* out, int outsize, const char* text)
{
    if (!out || outsize < 1)
        return;
    std::string s = vxstr_lftocrlf(text);
    // Keeps one byte for the NUL: with outsize 4, the text a, LF, b becomes the four bytes a, CR,
    // LF, b, of which three are kept.
    size_t k = s.size() < (size_t)outsize - 1 ? s.size() : (size_t)outsize - 1;
    std::memcpy(out, s.data(), k);
    out[k] = 0;
}

void vxstr_catf(char* text, int room, const char* format, ...)
{
    if (!text || room < 1)
        return;
    // strnlen stops at room, so a text with no NUL within room bytes is left as it is.
    size_t len = strnlen(text, (size_t)room);
    if (len >= (size_t)room)
        return;
    va_list ap;
    va_start(ap, format);
    // vsnprintf writes at most room - len bytes, its NUL included: room 10 after "abc" leaves 6
    // characters of output.
    std::vsnprintf(text + len, (size_t)room - len, format, ap);
    va_end(ap);
}

std::string vxstr_vformat(const char* format, va_list ap)
{
    va_list copy;
    // The first vsnprintf uses up its list, so it measures with a copy and ap stays for the second
    // call.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // n is 0 for empty output and negative on a format error; both give an empty string.
    if (n <= 0)
        return std::string();
    // One byte more for the NUL that vsnprintf writes, dropped again by the resize.
    std::string out((size_t)n + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, ap);
    out.resize((size_t)n);
    return out;
}

void vxstr_catf(std::string& text, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    text += vxstr_vformat(format, ap);
    va_end(ap);
}

int vxchar_hexvalue(int ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

bool vxchar_isprintable(int ch)
{
    // A signed char byte such as -1 becomes its unsigned value 255.
    if (ch < 0 && ch >= -128)
        ch += 256;
    if (ch >= 32 && ch <= 126)
        return true;
    if (ch >= 192 && ch <= 255)
        return true;
    switch (ch) {
    case 128: case 132: case 147: case 149: case 150: case 167: case 176: case 181: case 183:
        return true;
    default:
        return false;
    }
}

void vxswap_ptr(void** a, void** b)
{
    void* t = *a;
    *a = *b;
    *b = t;
}

void vxswap_pair(int* a, int* b)
{
    int t0 = a[0], t1 = a[1];
    a[0] = b[0];
    a[1] = b[1];
    b[0] = t0;
    b[1] = t1;
}
