// What a link of a page may open: web and mail addresses, and documents beside the program.
#include "vexa/core/app/entry.h"
#include "vexa/gui/markup/page.h"

#include <cstring>
#include <strings.h>

namespace {

bool startsnocase(const char* s, const char* prefix) { return strncasecmp(s, prefix, strlen(prefix)) == 0; }

bool endsnocase(const std::string& s, const char* suffix)
{
    size_t n = strlen(suffix);
    // The name must be longer than the suffix, so a bare ".pdf" is refused while "a.PDF" passes.
    return s.size() > n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

}  // namespace

bool vxmarkup_linktarget(const char* target, std::string* resolved, bool* isDocument)
{
    *isDocument = false;
    if (!target || !*target)
        return false;
    std::string t = target;
    // Any control character or DEL refuses the whole target.
    for (unsigned char c : t)
        if (c < 32 || c == 127)
            return false;
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (startsnocase(t.c_str(), scheme)) {
            // A scheme with nothing after it, such as "mailto:" alone, is refused.
            if (t.size() == strlen(scheme))
                return false;
            *resolved = t;
            return true;
        }
    if (startsnocase(t.c_str(), "www.") && t.size() > 4) {
        *resolved = "http://" + t;
        return true;
    }
    size_t ats = 0;
    for (char c : t)
        ats += c == '@';
    if (ats == 1 && t[0] != '@' && t.back() != '@' && t.find(' ') == std::string::npos && t[0] != '-' &&
        t.find(':') == std::string::npos && t.find('/') == std::string::npos) {
        *resolved = "mailto:" + t;
        return true;
    }
    // A document beside the program: a relative name that cannot leave its folder.
    if (!(endsnocase(t, ".html") || endsnocase(t, ".htm") || endsnocase(t, ".pdf") || endsnocase(t, ".txt")))
        return false;
    // Absolute names, a leading '-', "..", colons and backslashes are refused, so the joined path
    // stays in the program's folder.
    if (t[0] == '/' || t[0] == '-' || t.find("..") != std::string::npos || t.find(':') != std::string::npos ||
        t.find('\\') != std::string::npos)
        return false;
    *resolved = std::string(vxgetprogramdir()) + "/" + t;
    *isDocument = true;
    return true;
}
