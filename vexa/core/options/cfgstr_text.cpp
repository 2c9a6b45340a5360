// Text helpers shared by the option-string sources.
#include "vexa/core/options/cfgstr_text.h"

#include <charconv>
#include <climits>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace vxcfgtext {

// Removes only blanks and tabs, keeping other whitespace, and lowers ASCII capitals by adding 32.
// A null word gives an empty string. For example, " Bg Col = Red" becomes "bgcol=red".
std::string squeeze(const char* word)
{
    std::string s;
    if (!word)
        return s;
    for (const char* p = word; *p; p++) {
        char c = *p;
        if (c == ' ' || c == '\t')
            continue;
        if (c >= 'A' && c <= 'Z')
            c = (char)(c + 32);
        s += c;
    }
    return s;
}

bool begins(const std::string& s, const char* prefix)
{
    size_t n = std::strlen(prefix);
    return s.size() >= n && s.compare(0, n, prefix) == 0;
}

// Reads an optional sign and then digits after any leading C whitespace. For example, "  -42x"
// gives -42, and text with no digits gives 0.
int parse_int(const char* text)
{
    if (!text)
        return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        p++;
    bool neg = false;
    if (*p == '+' || *p == '-')
        neg = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        // Digits stop adding once v passes INT_MAX + 1, but they are still skipped, so v stays
        // small and a long run clamps. For example, "99999999999" gives INT_MAX. The bound is
        // INT_MAX + 1 so that "-2147483648" negates to exactly INT_MIN.
        if (v <= (long long)INT_MAX + 1)
            v = v * 10 + (*p - '0');
        p++;
    }
    if (neg)
        v = -v;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return (int)v;
}

// No whitespace is skipped here, so " 5" reads nothing. used counts the sign too, so "-1.5e3,"
// gives -1500 with used 6.
double parse_number(const char* text, size_t* used)
{
    if (used)
        *used = 0;
    if (!text)
        return 0;
    const char* p = text;
    bool neg = false;
    if (*p == '+' || *p == '-')
        neg = *p++ == '-';
    const char* begin = p;
    size_t digits = 0;
    while (*p >= '0' && *p <= '9')
        p++, digits++;
    if (*p == '.') {
        p++;
        while (*p >= '0' && *p <= '9')
            p++, digits++;
    }
    if (digits == 0)
        return 0;
    bool tiny = false;   // a negative exponent: out of range means too small
    // The exponent is taken only when a digit follows its optional sign. So "2e" or "2e+x" reads
    // just "2", with used 1.
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            tiny = *q++ == '-';
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                q++;
            p = q;
        }
    }
    double v = 0;
    // from_chars gets the text without the sign, which is applied at the end. A range error gives
    // 0 after a negative exponent and DBL_MAX otherwise.
    auto r = std::from_chars(begin, p, v);
    if (r.ec == std::errc::result_out_of_range)
        v = tiny ? 0 : DBL_MAX;
    else if (r.ec != std::errc())
        v = 0;
    if (used)
        *used = (size_t)(p - text);
    return neg ? -v : v;
}

// Truncates toward zero and clamps at the int bounds, infinities included. For example, 3.9 gives
// 3 and -1e20 gives INT_MIN.
int to_int(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= (double)INT_MAX)
        return INT_MAX;
    if (v <= (double)INT_MIN)
        return INT_MIN;
    return (int)v;
}

} // namespace vxcfgtext
