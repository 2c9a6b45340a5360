// Text helpers shared by the option-string sources.
#pragma once

#include <string>

namespace vxcfgtext {

// The word without blanks and tabs, lower-cased (ASCII).
std::string squeeze(const char* word);
// s begins with prefix (both already lower-cased).
bool begins(const std::string& s, const char* prefix);
// A decimal int at the start of text: blanks skipped, a sign, digits; clamped to the
// int range; 0 when there is no number.
int parse_int(const char* text);
// A decimal number at the start of text (sign, digits, '.', exponent); the number of
// characters read goes to used (0 when there is none, and the value is 0).
double parse_number(const char* text, size_t* used);
// Clamps a double to the int range (NaN gives 0).
int to_int(double v);

} // namespace vxcfgtext
