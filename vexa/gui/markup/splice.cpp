// Data spliced into mark-up page text.
#include "vexa/gui/markup/splice.h"

#include "vexa/core/options/cfgstr.h"

#include <cstring>

// n bytes are read as given, so the loop ends at text + n and does not stop at a NUL; a null text
// appends nothing.
void vxmarkup_appendliteral(std::string& out, const char* text, size_t n)
{
    if (!text)
        return;
    const char* end = text + n;
    while (text < end) {
        const char* run = text;
        // Everything up to the next angle bracket is appended in one piece.
        while (text < end && *text != '<' && *text != '>')
            text++;
        out.append(run, (size_t)(text - run));
        if (text == end)
            break;
        // Each bracket becomes its own char tag: "a<b" comes out as "a<char=<>b", so the reader
        // never sees a bare bracket from the data.
        out += *text == '<' ? "<char=<>" : "<char=>>";
        text++;
    }
}

std::string vxmarkup_literal(const char* text)
{
    std::string out;
    if (text)
        vxmarkup_appendliteral(out, text, std::strlen(text));
    return out;
}

std::string vxmarkup_field(const char* value)
{
    std::string out;
    // A null value gives an empty string.
    for (const char* p = value ? value : ""; *p; p++) {
        switch (*p) {
        case ',': out += vxcfgstr_commamark; break;
        case '%': out += vxcfgstr_percentmark; break;
        case '>': out += vxcfgstr_gtmark; break;
        case '\n': out += vxcfgstr_linemark; break;
        default:
            // A mark byte in the data is preceded by vxcfgstr_escapemark, so the split keeps it as
            // data and does not read it as a mark.
            if (vxcfgstr_ismarkbyte(*p))
                out += vxcfgstr_escapemark;   // the mark bytes themselves come back as they are
            out += *p;
            break;
        }
    }
    return out;
}

std::string vxmarkup_format(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (const char* p = text; *p; p++) {
        out += *p;
        // A pair of '%' gives one '%' and skips the second: "50%%" gives "50%", "%%%" gives "%%",
        // and "5%x" stays as it is.
        if (p[0] == '%' && p[1] == '%')
            p++;
    }
    return out;
}

std::string vxmarkup_listline(const char* text)
{
    std::string line;
    for (const char* p = text ? text : ""; *p; p++) {
        line += *p;
        // "5%" becomes "5%%", which the list box turns back into "5%".
        if (*p == '%')
            line += '%';
    }
    return line;
}
