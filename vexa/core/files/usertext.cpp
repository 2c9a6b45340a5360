// Text files a person writes with an editor.
#include "vexa/core/files/usertext.h"

#include "vexa/core/platform/text.h"

#include <algorithm>

std::string vxtext_fromeditor(std::string_view bytes, int* lost)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    if (bytes.substr(0, mark.size()) == mark)
        bytes.remove_prefix(mark.size());
    std::string text = vxplat_childtext_to_cp1252(bytes, nullptr);
    if (lost)
        *lost = int(std::count(text.begin(), text.end(), '?') - std::count(bytes.begin(), bytes.end(), '?'));
    return text;
}

namespace {

// Code points to Windows-1252: '?' for each one it lacks, noted with its line.
struct Converter {
    std::string out;
    std::vector<vxtext_lostchar>* lost;
    int line = 1;
    bool afterCr = false;

    void put(unsigned cp)
    {
        // CR LF, CR and LF each end a line.
        if (cp == '\n' && !afterCr)
            line++;
        afterCr = cp == '\r';
        if (afterCr)
            line++;
        int b = vxplat_codepoint_to_cp1252(cp);
        if (b < 0 && lost)
            lost->push_back({line, cp});
        out += b < 0 ? '?' : char(b);
    }
};

// UTF-16 little-endian code units.
void fromutf16(Converter& c, const unsigned char* s, size_t n)
{
    c.out.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
        unsigned u = s[i] | (unsigned(s[i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
            unsigned lo = s[i + 2] | (unsigned(s[i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF) {
                i += 2;   // a pair stands for one character beyond Windows-1252
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
            }
        }
        c.put(u);
    }
}

// True when the bytes are valid UTF-8 with at least one character of more than one byte:
// text in Windows-1252 with a letter beyond ASCII almost never is.
bool looksutf8(const unsigned char* s, size_t n)
{
    bool wide = false;
    unsigned cp;
    for (size_t i = 0; i < n;) {
        if (s[i] < 0x80) {   // ASCII, the most of a word list, without a call
            i++;
            continue;
        }
        int len = vxplat_utf8_sequence(s + i, n - i, &cp);
        if (len == 0)
            return false;
        wide = true;
        i += size_t(len);
    }
    return wide;
}

// UTF-8; a byte that begins no valid sequence is taken as Windows-1252.
void fromutf8(Converter& c, const unsigned char* s, size_t n)
{
    c.out.reserve(n);
    unsigned cp;
    for (size_t i = 0; i < n;) {
        int len = vxplat_utf8_sequence(s + i, n - i, &cp);
        if (len == 0) {
            c.out += char(s[i++]);   // never a line end: as it stands
            c.afterCr = false;
            continue;
        }
        c.put(cp);
        i += size_t(len);
    }
}

enum class Encoding { Windows1252, Utf8, Utf8Marked, Utf16Marked };

Encoding encodingof(const unsigned char* u, size_t n)
{
    if (n >= 2 && u[0] == 0xFF && u[1] == 0xFE)
        return Encoding::Utf16Marked;
    if (n >= 3 && u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF)
        return Encoding::Utf8Marked;
    return looksutf8(u, n) ? Encoding::Utf8 : Encoding::Windows1252;
}

// The text of a file in another encoding than Windows-1252, converted.
std::string converted(Encoding e, const unsigned char* u, size_t n, std::vector<vxtext_lostchar>* lost)
{
    Converter c{{}, lost};
    if (e == Encoding::Utf16Marked)
        fromutf16(c, u + 2, n - 2);
    else if (e == Encoding::Utf8Marked)
        fromutf8(c, u + 3, n - 3);
    else
        fromutf8(c, u, n);
    return std::move(c.out);
}

}  // namespace

std::string vxtext_fromfile(std::string_view bytes, std::vector<vxtext_lostchar>* lost)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(bytes.data());
    Encoding e = encodingof(u, bytes.size());
    return e == Encoding::Windows1252 ? std::string(bytes) : converted(e, u, bytes.size(), lost);
}

void vxtext_fromfile_inplace(std::string& text, std::vector<vxtext_lostchar>* lost)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(text.data());
    Encoding e = encodingof(u, text.size());
    if (e != Encoding::Windows1252)
        text = converted(e, u, text.size(), lost);
}
