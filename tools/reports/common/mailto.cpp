// Percent-encoded "mailto:" addresses.
#include "tools/reports/common/mailto.h"

#include "vexa/core/platform/text.h"

namespace {

// Each byte of the UTF-8 form is kept when it is an unreserved character or in keep, otherwise
// written as "%" and two capital hex digits: a blank becomes "%20", '&' "%26".
std::string encoded(const std::string& text, const char* keep)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string utf8 = vxplat_cp1252_to_utf8(text.c_str());
    std::string out;
    for (unsigned char c : utf8) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        for (const char* k = keep; !plain && *k; k++)
            plain = c == (unsigned char)*k;
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::string ReportMailtoUrl(const std::string& address, const std::string& subject, const std::string& body)
{
    // Only the address keeps '@'; subject and body keep nothing extra, so a '?' or '&' inside them
    // cannot start another field.
    return "mailto:" + encoded(address, "@") + "?subject=" + encoded(subject, "") + "&body=" + encoded(body, "");
}
