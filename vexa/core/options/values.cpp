// Option-string values: colours, numbers with units and the geometry keywords.
#include "vexa/core/options/cfgstr.h"

#include "vexa/core/options/cfgstr_text.h"

#include <cstdint>
#include <cstring>

using namespace vxcfgtext;

namespace {

// Only lower-case hex letters are accepted, which fits the squeezed and lowered text passed in.
int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Leading hex digits of s (lower case); false when there is none.
bool read_hex(const char* s, int* out)
{
    // Reading stops at the first non-hex byte. More than eight digits keep only the low 32 bits,
    // and *out is left unchanged when no digit is read.
    uint32_t v = 0;
    int n = 0;
    for (; hexdigit(s[n]) >= 0; n++)
        v = v * 16 + (uint32_t)hexdigit(s[n]);
    if (n == 0)
        return false;
    *out = (int)v;
    return true;
}

} // namespace

void vxcfgstr_colorvalue(const char* text, int* colour)
{
    if (!text || !colour)
        return;
    std::string s = squeeze(text);
    size_t eq = s.find('=');
    // Only the part after the first '=' is kept, so both "bgcol=red" and "red" work.
    if (eq != std::string::npos)
        s = s.substr(eq + 1);
    // An empty value, as in "bgcol=", leaves colour unchanged.
    if (s.empty())
        return;
    // A "0x" prefix reads hex digits, for example "0xff0000" gives 0xFF0000. With no digit after
    // it, colour is left unchanged.
    if (begins(s, "0x")) {
        read_hex(s.c_str() + 2, colour);
        return;
    }
    static const struct {
        const char* name;
        int value;
    } names[] = {
        {"none", -1},           {"off", -1},           {"black", 0x000000},
        {"blue", 0x000080},     {"green", 0x008000},   {"cyan", 0x008080},
        {"red", 0x800000},      {"magenta", 0x800080}, {"brown", 0x808000},
        {"lightgrey", 0xC0C0C0}, {"darkgrey", 0x808080}, {"lightblue", 0x0000FF},
        {"lightgreen", 0x00FF00}, {"lightcyan", 0x00FFFF}, {"lightred", 0xFF0000},
        {"lightmagenta", 0xFF00FF}, {"yellow", 0xFFFF00}, {"white", 0xFFFFFF},
        {"transparent", 0x0000FF}, {"grey", 0xD0D0D0},
    };
    // Names are tried before bare hex. Otherwise "black" would read as the hex digit "b" and give
    // 11.
    for (auto& n : names)
        if (s == n.name) {
            *colour = n.value;
            return;
        }
    // Any other word gives its leading hex digits, for example "c0c0c0". colour stays unchanged
    // when there are none.
    read_hex(s.c_str(), colour);
}

void vxcfgstr_number(const char* word, double* value, int* unit)
{
    double v = 0;
    int u = vxunit_none;
    // Only the text after the first '=' is read, with blanks and tabs removed. Without '=' or a
    // digit, the value is 0 and the unit is vxunit_none.
    const char* eq = word ? std::strchr(word, '=') : nullptr;
    if (eq) {
        std::string s;
        for (const char* p = eq + 1; *p; p++)
            if (*p != ' ' && *p != '\t')
                s += *p;
        size_t last = s.find_last_of("0123456789");
        if (last != std::string::npos) {
            v = parse_number(s.c_str(), nullptr);
            // The unit is whatever follows the last digit. For example, "w = 50 %" gives rest "%"
            // and vxunit_percent, and "12pix" gives vxunit_pixel.
            std::string rest = squeeze(s.c_str() + last + 1);
            if (!rest.empty() && rest[0] == '%')
                u = vxunit_percent;
            else if (rest == "percent")
                u = vxunit_percent;
            else if (rest == "pix" || rest == "pixel")
                u = vxunit_pixel;
        }
    }
    if (value)
        *value = v;
    if (unit)
        *unit = u;
}

void vxcfgstr_int(const char* word, int* value, int* unit)
{
    double v = 0;
    vxcfgstr_number(word, &v, unit);
    // The number is truncated toward zero and clamped to the int range.
    if (value)
        *value = to_int(v);
}

int vxcfgstr_geomkeyword(const char* word)
{
    static const struct {
        const char* key;
        int code;
    } table[] = {
        {"sizepixel", 1},      {"sizepix", 1},        {"xsizepixel", 2},   {"xsizepix", 2},
        {"ysizepixel", 3},     {"ysizepix", 3},       {"pospixel", 4},     {"positionpixel", 4},
        {"pospix", 4},         {"xpositionpixel", 5}, {"xpospixel", 5},    {"ypospixel", 6},
        {"xpospix", 5},        {"ypositionpixel", 6}, {"ypospix", 6},      {"minxsize=", 7},
        {"minxs=", 7},         {"minysize=", 8},      {"minys=", 8},       {"maxxsize=", 9},
        {"maxxs=", 9},         {"maxysize=", 10},     {"maxys=", 10},      {"xs=", 13},
        {"ys=", 14},           {"width=", 13},        {"height=", 14},     {"x=", 11},
        {"y=", 12},
    };
    // Keys are prefixes tried in table order, and the first match decides. For example, "Width =
    // 40" squeezes to "width=40" and gives 13. An empty word gives vxgeom_none.
    std::string s = squeeze(word);
    if (s.empty())
        return vxgeom_none;
    for (auto& t : table)
        if (begins(s, t.key))
            return t.code;
    return vxgeom_none;
}
