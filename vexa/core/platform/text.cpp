// Windows-1252 <-> UTF-8.
#include "vexa/core/platform/text.h"

namespace {

// Code points of the bytes 0x80-0x9F; 0 where the byte is unassigned.
const unsigned short k_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Writes one to three bytes, enough for every code point below 0x10000, which covers all values
// the callers here pass; for example 0xE9 becomes C3 A9.
void put_utf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += (char)cp;
    } else if (cp < 0x800) {
        out += (char)(0xC0 | (cp >> 6));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xE0 | (cp >> 12));
        out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    }
}

} // namespace

unsigned vxplat_cp1252_codepoint(unsigned char code)
{
    // Bytes below 0x80 and from 0xA0 on are their own code points; an unassigned byte in
    // 0x80..0x9F gives 0.
    return code >= 0x80 && code < 0xA0 ? k_high[code - 0x80] : code;
}

std::string vxplat_cp1252_to_utf8(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
        unsigned c = *p;
        if (c >= 0x80 && c < 0xA0)
            c = k_high[c - 0x80] ? k_high[c - 0x80] : 0xFFFD;
        put_utf8(out, c);
    }
    return out;
}

int vxplat_codepoint_to_cp1252(unsigned cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return (int)cp;
    // A code point with no byte, such as U+0100, falls through to -1.
    for (int i = 0; i < 32; i++)
        if (k_high[i] && k_high[i] == cp)
            return 0x80 + i;
    return -1;
}

std::string vxplat_utf8_to_cp1252(const char* text)
{
    std::string out;
    if (!text)
        return out;
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        unsigned c = *p;
        int n = 0;
        unsigned cp = 0;
        // Lenient decoding: the lead byte only sets the length, without checks for overlong forms,
        // surrogates or range.
        if (c < 0x80) { cp = c; n = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 3; }
        else { p++; continue; }   // a stray continuation byte
        p++;
        bool ok = true;
        for (int i = 0; i < n; i++) {
            // A missing continuation byte drops the character but leaves that byte to be read
            // again as a new lead; the terminating zero also stops here, so nothing past the
            // string is read.
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
            p++;
        }
        if (!ok)
            continue;
        int b = vxplat_codepoint_to_cp1252(cp);
        // b > 0 drops both characters with no byte (-1) and a decoded zero, such as the overlong
        // C0 80, so the result holds no embedded NUL.
        if (b > 0)
            out += (char)b;
    }
    return out;
}

namespace {

// The length of the valid UTF-8 sequence of more than one byte at p (n bytes there): 2 to
// 4; 0 when none begins there; -1 when the n bytes are a valid beginning that is cut off.
int sequence_length(const unsigned char* p, size_t n)
{
    unsigned c = p[0];
    int len;
    unsigned lo = 0x80, hi = 0xBF;   // the second byte's range (no overlong forms, surrogates
    if (c >= 0xC2 && c <= 0xDF) {    // or code points beyond U+10FFFF)
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        // E0 must be followed by A0..BF and ED by 80..9F; F0 and F4 narrow the second byte the
        // same way below.
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < len; i++) {
        // Running out of input before any bad byte gives -1, so a sequence split between reads can
        // be carried; E2 82 with n = 2 gives -1, while E2 41 gives 0.
        if ((size_t)i >= n)
            return -1;
        unsigned b = p[i];
        if (i == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80)
            return 0;
    }
    return len;
}

} // namespace

int vxplat_utf8_sequence(const unsigned char* p, size_t n, unsigned* cp)
{
    // An empty input returns 0 and leaves cp untouched.
    if (n == 0)
        return 0;
    if (p[0] < 0x80) {
        *cp = p[0];
        return 1;
    }
    int len = sequence_length(p, n);
    if (len <= 0)
        return 0;
    // The lead byte keeps 7 - len bits: the mask is 0x1F for len 2, 0x0F for 3 and 0x07 for 4.
    unsigned c = p[0] & (0xFF >> (len + 1));
    for (int k = 1; k < len; k++)
        c = (c << 6) | (p[k] & 0x3F);
    *cp = c;
    return len;
}

std::string vxplat_childtext_to_cp1252(std::string_view text, std::string* carry)
{
    std::string in;
    // Carried bytes go before the new text, so a sequence split across two calls decodes as one
    // character.
    if (carry && !carry->empty()) {
        in = std::move(*carry);
        carry->clear();
        in.append(text);
        text = in;
    }
    std::string out;
    out.reserve(text.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            out += (char)p[i++];
            continue;
        }
        int len = sequence_length(p + i, n - i);
        // Only the final bytes of the input can be cut off, so the loop ends once they are
        // carried.
        if (len < 0 && carry) {
            carry->assign(reinterpret_cast<const char*>(p + i), n - i);
            break;
        }
        if (len <= 0) {
            out += (char)p[i++];   // no UTF-8: as it stands
            continue;
        }
        unsigned cp = p[i] & (0xFF >> (len + 1));
        for (int k = 1; k < len; k++)
            cp = (cp << 6) | (p[i + k] & 0x3F);
        int b = vxplat_codepoint_to_cp1252(cp);
        // A valid character with no Windows-1252 byte becomes '?', while vxplat_utf8_to_cp1252
        // drops it.
        out += b > 0 ? (char)b : '?';
        i += (size_t)len;
    }
    return out;
}

std::vector<char*> vxplat_exec_argv(const std::vector<std::string>& args, std::vector<std::string>& storage)
{
    // Pointers are taken only after every push_back, because a reallocation of storage could move
    // short strings' buffers; av stays valid only while storage is left unchanged.
    storage.clear();
    for (auto& a : args)
        storage.push_back(vxplat_cp1252_to_utf8(a.c_str()));
    std::vector<char*> av;
    for (auto& a : storage)
        av.push_back(a.data());
    // The argument vector must end with a null pointer for posix_spawn.
    av.push_back(nullptr);
    return av;
}
