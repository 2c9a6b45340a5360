// Reading an in-memory text line by line.
#include "vexa/core/mail/mail.h"

namespace {

const char* g_text = nullptr;   // the text being read
size_t g_pos = 0;               // where its next line starts

} // namespace

void vxstr_resetnextline()
{
    g_text = nullptr;
    g_pos = 0;
}

bool vxstr_nextline(std::string& out, const char* text)
{
    out.clear();
    if (!text)
        return false;
    if (text != g_text) {
        g_text = text;
        g_pos = 0;
    }
    const char* p = text + g_pos;
    if (!*p)
        return false;
    const char* start = p;
    while (*p && *p != '\n')
        p++;
    out.reserve((size_t)(p - start));
    for (const char* q = start; q < p; q++)
        if (*q != '\r')
            out += *q;
    if (*p == '\n')
        p++;
    g_pos = (size_t)(p - text);
    return true;
}
