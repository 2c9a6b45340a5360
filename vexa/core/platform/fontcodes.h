// Windows-1252 codes and their Unicode characters, for rasterising fonts.
#pragma once

#include <cstdint>
#include <string>

// The Unicode character of a Windows-1252 code; 0 for the five codes that have none
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
inline uint32_t vxplat_cp1252_unicode(unsigned char code)
{
    static const uint16_t high[32] = {
        0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
        0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
    };
    if (code >= 0x80 && code < 0xA0)
        return high[code - 0x80];
    return code;
}

// A Windows-1252 text in UTF-8 (the five codes without a character become '?').
inline std::string vxplat_cp1252_utf8(const char* text)
{
    std::string out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++) {
        uint32_t c = vxplat_cp1252_unicode(*p);
        if (!c)
            c = '?';
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
