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
        if (c < 0x80) { cp = c; n = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 3; }
        else { p++; continue; }   // a stray continuation byte
        p++;
        bool ok = true;
        for (int i = 0; i < n; i++) {
            if ((*p & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (*p & 0x3F);
            p++;
        }
        if (!ok)
            continue;
        int b = vxplat_codepoint_to_cp1252(cp);
        if (b > 0)
            out += (char)b;
    }
    return out;
}

std::vector<char*> vxplat_exec_argv(const std::vector<std::string>& args, std::vector<std::string>& storage)
{
    storage.clear();
    for (auto& a : args)
        storage.push_back(vxplat_cp1252_to_utf8(a.c_str()));
    std::vector<char*> av;
    for (auto& a : storage)
        av.push_back(a.data());
    av.push_back(nullptr);
    return av;
}
