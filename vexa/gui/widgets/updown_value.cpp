// The up-down control's value: reading the text as a number and writing a number on the
// step grid as text.
#include "vexa/gui/widgets/updown.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// Far above the int range, far below the 64-bit limit: more digits change nothing.
constexpr int64_t digit_cap = 100000000000000000LL;

void add_digit(int64_t* v, int d)
{
    *v = *v < digit_cap ? *v * 10 + d : digit_cap;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_separator(char c)
{
    return c == '.' || c == ',';
}

int clamped_decimals(int decimals)
{
    return std::clamp(decimals, 0, 9);
}

} // namespace

int vxUpDownControl::getValue() const
{
    const char* p = line.text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        p++;
    int64_t v = 0;
    while (is_digit(*p))
        add_digit(&v, *p++ - '0');
    int dec = clamped_decimals(decimals);
    if (dec > 0) {
        // Every separator is dropped; the digits behind the first one are the decimals,
        // those past the control's decimals are dropped and missing ones are zeros.
        int fraction = 0;
        if (is_separator(*p))
            for (p++; is_digit(*p) || is_separator(*p); p++)
                if (is_digit(*p) && fraction < dec) {
                    add_digit(&v, *p - '0');
                    fraction++;
                }
        for (; fraction < dec; fraction++)
            add_digit(&v, 0);
    }
    if (negative)
        v = -v;
    return (int)std::clamp<int64_t>(v, INT_MIN, INT_MAX);
}

void vxUpDownControl::formatValue(int64_t value)
{
    int64_t step = std::max(1, stepSize);
    int64_t v = step * (value / step);
    v = std::min<int64_t>(v, maxValue);
    v = std::max<int64_t>(v, minValue);
    char buf[32];
    if (digits >= 2 && digits <= 10)
        std::snprintf(buf, sizeof buf, "%0*d", digits, (int)v);
    else
        std::snprintf(buf, sizeof buf, "%d", (int)v);
    std::string s = buf;
    size_t dec = (size_t)clamped_decimals(decimals);
    if (dec > 0) {
        // The digits (behind a sign) padded to one before the point, then the point.
        size_t sign = s[0] == '-' ? 1 : 0;
        std::string d = s.substr(sign);
        if (d.size() < dec + 1)
            d = std::string(dec + 1 - d.size(), '0') + d;
        s = s.substr(0, sign) + d.substr(0, d.size() - dec) + "." + d.substr(d.size() - dec);
    }
    vxline_settext(&line, s.c_str());
}
