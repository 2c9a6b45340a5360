// Plain-text files: Windows-1252 or UTF-16 little-endian with its byte-order mark.
#include "vexa/core/richtext/rtread.h"

#include "vexa/core/platform/text.h"

#include <string>

namespace {

// UTF-16 little-endian code units to Windows-1252: '?' for what it lacks, NUL dropped.
std::string fromutf16(const unsigned char* s, size_t n)
{
    std::string out;
    out.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
        unsigned u = s[i] | (unsigned(s[i + 1]) << 8);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < n) {
            unsigned lo = s[i + 2] | (unsigned(s[i + 3]) << 8);
            if (lo >= 0xDC00 && lo <= 0xDFFF)
                i += 2;   // a pair stands for one character beyond Windows-1252
            out += '?';
            continue;
        }
        if (u == 0)
            continue;
        int b = vxplat_codepoint_to_cp1252(u);
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

bool feed(vxrt_doc* d, const char* s, size_t n)
{
    bool cut = false;
    vxrt_insert(d, d->chars, s, n, 0, &cut);
    return !cut;
}

}  // namespace

bool vxrt_readplain(vxrt_doc* d, const char* data, size_t n)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(data);
    if (n >= 2 && u[0] == 0xFF && u[1] == 0xFE) {
        std::string text = fromutf16(u + 2, n - 2);
        return feed(d, text.data(), text.size());
    }
    return feed(d, data, n);
}
