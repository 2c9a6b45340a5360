// The words of value elements: slider and up-down control.
#include "vexa/gui/options/parsers.h"

#include "vexa/gui/options/wordscan.h"

using namespace vxwordscan;

namespace {

// The three keys of a starting value, shared by the slider and the up-down control.
bool value_key(const std::string& s)
{
    return begins(s, "default=") || begins(s, "def=") || begins(s, "start=");
}

} // namespace

// Needs no null check: set ignores a null value or showPos, yet the word is still taken.
void vxcfgstr_slide(char** words, int start, double* value, bool* showPos)
{
    each(words, start, [&](char* word, const std::string& s) {
        // "showpos" is a prefix test, so "showposition" also counts.
        if (value_key(s))
            set(value, number_after(s));
        else if (begins(s, "showpos"))
            set(showPos, true);
        else
            return true;
        take(word);
        return true;
    });
}

void vxcfgstr_updown(char** words, int start, vxUpDownAttr* attr)
{
    if (!attr)
        return;
    each(words, start, [&](char* word, const std::string& s) {
        // The first matching prefix picks the field, so "max=50" sets attr->max to 50. An unknown
        // word gives null and stays untaken.
        int* out = begins(s, "min=") ? &attr->min
                 : begins(s, "max=") ? &attr->max
                 : begins(s, "step=") ? &attr->step
                 : value_key(s) ? &attr->value
                 : begins(s, "digits=") ? &attr->digits
                 : begins(s, "decimal=") ? &attr->decimals
                 : nullptr;
        if (out) {
            *out = int_after(s);
            take(word);
        }
        return true;
    });
}
