// Command-line splitting and the two switch readers.
#include "vexa/core/app/entry.h"

#include <cstdlib>
#include <cstring>
#include <string>

int vxllgui_nextarg(const char* line, char* out, int outsize, int pos)
{
    int len = (int)std::strlen(line);
    // Room is capped at vxarg_buffer, so at most 2047 characters are kept whatever outsize says;
    // with outsize 0 nothing is written at all.
    int room = outsize < vxarg_buffer ? outsize : vxarg_buffer;
    int n = 0;
    auto put = [&](char c) {
        if (n < room - 1)
            out[n++] = c;   // longer arguments are cut
    };
    if (pos < 0)
        pos = 0;
    // A leading quote takes everything up to the next quote, blanks included; otherwise quotes
    // anywhere toggle a quoted stretch and are dropped, so x"a b"y gives xa by. For a "b c" d,
    // calls from 0 give a (returns 2), b c (returns 7), then d (returns 9).
    while (pos < len && line[pos] == ' ')
        pos++;
    // Only blanks are left, so out becomes empty and 0 tells the caller to stop; a found argument
    // always returns a position past its first character, never 0.
    if (pos >= len) {
        if (outsize > 0)
            out[0] = 0;
        return 0;
    }
    if (line[pos] == '"') {
        pos++;
        while (pos < len && line[pos] != '"')
            put(line[pos++]);
        if (pos < len)
            pos++;   // past the closing quote
    } else {
        bool quoted = false;
        while (pos < len && (quoted || line[pos] != ' ')) {
            if (line[pos] == '"')
                quoted = !quoted;
            else
                put(line[pos]);
            pos++;
        }
        if (pos < len)
            pos++;   // past the ending blank
    }
    if (outsize > 0)
        out[n] = 0;
    return pos;
}

int vxllgui_splitargs(const char* line, char** vector)
{
    int n = 0;
    // Element 0 is an empty placeholder, as in the vector vxentry_run builds.
    vector[n++] = strdup("");
    char arg[vxarg_buffer];
    int pos = 0;
    for (;;) {
        pos = vxllgui_nextarg(line, arg, sizeof arg, pos);
        if (pos == 0)
            break;
        // One slot stays for the null terminator; arguments beyond the room are still read
        // through, so the loop ends at the line's end as usual.
        if (n < vxargs_max - 1)   // extra arguments are dropped
            vector[n++] = strdup(arg);
        // At the end of the line a further call could only return 0.
        if (pos >= (int)std::strlen(line))
            break;
    }
    vector[n] = nullptr;
    return n;
}

bool vxhascmdoption(const char* name)
{
    char** v = vxargvector();
    // Element 0 is the placeholder, so the search starts at 1; for example "- fast = 1" reduces to
    // -fast and matches name fast.
    for (int i = 1; v && v[i]; i++) {
        std::string s;
        for (const char* p = v[i]; *p; p++)
            if (*p != ' ' && *p != '\t')
                s += *p;
        size_t eq = s.find('=');
        if (eq != std::string::npos)
            s.resize(eq);
        if (s.size() >= 1 && (s[0] == '-' || s[0] == '+') && s.compare(1, std::string::npos, name) == 0)
            return true;
    }
    return false;
}

bool vxgetcmdoption(const char* name, char* out, int outsize)
{
    char** v = vxargvector();
    size_t nlen = std::strlen(name);
    for (int i = 1; v && v[i]; i++) {
        // Blanks before the switch are dropped; the value keeps its own (a folder
        // "Klasse " is another folder than "Klasse").
        std::string s = v[i];
        size_t b = s.find_first_not_of(' ');
        if (b == std::string::npos)
            continue;
        s.erase(0, b);
        // The size check keeps s[nlen + 1] in range; for name dir, "  -dir= Klasse " matches and "
        // Klasse " is copied, cut to outsize - 1 characters.
        if (s.size() < nlen + 2 || s[0] != '-' || s.compare(1, nlen, name) != 0 || s[nlen + 1] != '=')
            continue;
        if (out && outsize > 0) {
            std::string val = s.substr(nlen + 2);
            size_t k = val.size() < (size_t)outsize - 1 ? val.size() : (size_t)outsize - 1;
            std::memcpy(out, val.data(), k);
            out[k] = 0;
        }
        return true;
    }
    return false;
}

bool vxgetcmdoptionint(const char* name, int64_t* out)
{
    char** v = vxargvector();
    size_t nlen = std::strlen(name);
    for (int i = 1; v && v[i]; i++) {
        std::string s;
        for (const char* p = v[i]; *p; p++)
            if (*p != ' ' && *p != '\t')
                s += *p;
        if (s.size() < nlen + 2 || s[0] != '-' || s.compare(1, nlen, name) != 0 || s[nlen + 1] != '=')
            continue;
        size_t at = nlen + 2;
        bool negative = s[at] == '-';
        if (s[at] == '-' || s[at] == '+')
            at++;
        // A sign with no digits after it, as in -n=-, is not a number.
        if (at >= s.size())
            return false;
        uint64_t value = 0;
        for (; at < s.size(); at++) {
            if (s[at] < '0' || s[at] > '9')
                return false;
            uint64_t digit = uint64_t(s[at] - '0');
            // Rejects a digit that would carry value past 2^64 - 1: value * 10 + digit exceeds it
            // exactly when value is above (UINT64_MAX - digit) / 10.
            if (value > (UINT64_MAX - digit) / 10)
                return false;   // more than 64 bits
            value = value * 10 + digit;
        }
        if (out)
            *out = int64_t(negative ? 0 - value : value);
        return true;
    }
    return false;
}

int64_t vxgetcmdoptionintdef(const char* name, int64_t def)
{
    // def comes back whenever the switch is missing or its value is no valid number.
    int64_t value = def;
    return vxgetcmdoptionint(name, &value) ? value : def;
}
