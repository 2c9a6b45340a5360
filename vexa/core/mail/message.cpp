// The pieces of a mail that come from the caller's texts: addresses, the subject, the
// date, the EHLO name and the body's line pieces.
#include "vexa/core/mail/mail_internal.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace vxmail_internal {

namespace {

constexpr size_t maxline = 998;   // a line on the wire, without its CR LF

bool isnamechar(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

// Null, empty and longer than 254 bytes fail first. Bytes up to and including the blank, DEL, '<'
// and '>' are refused, and bytes from 128 up pass.
bool addressok(const char* address)
{
    if (!address)
        return false;
    size_t n = std::strlen(address);
    if (n == 0 || n > 254)
        return false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)address[i];
        if (c <= ' ' || c == 127 || c == '<' || c == '>')
            return false;
    }
    return true;
}

std::string cleansubject(const char* subject)
{
    std::string s = subject ? subject : "";
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    // 998 minus the 8 bytes of "subject:" leaves 990 bytes for the text.
    size_t room = maxline - std::strlen("subject:");
    if (s.size() > room)
        s.resize(room);
    return s;
}

std::string datevalue(int64_t seconds)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    time_t t = (time_t)seconds;
    struct tm lt = {};
    localtime_r(&t, &lt);
    // tm_gmtoff is in seconds east of UTC, turned into minutes. Example: 3600 gives 60 and
    // "+0100", and -16200 gives -270 and "-0430".
    long off = lt.tm_gmtoff / 60;
    char sign = off < 0 ? '-' : '+';
    if (off < 0)
        off = -off;
    char out[64];
    // The modulo keeps both table indices in range whatever localtime_r left in the fields.
    std::snprintf(out, sizeof out, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[lt.tm_wday % 7], lt.tm_mday,
                  months[lt.tm_mon % 12], lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec, sign, off / 60,
                  off % 60);
    return out;
}

std::string ehloname(const std::string& computername, const std::string& localaddress)
{
    // Empty names and names longer than 255 bytes fall back to the bracketed address, as does any
    // byte outside letters, digits, '.' and '-'.
    bool ok = !computername.empty() && computername.size() <= 255;
    for (unsigned char c : computername)
        ok = ok && isnamechar(c);
    return ok ? computername : "[" + localaddress + "]";
}

bool offers(const std::string& ehloreply, std::string_view keyword)
{
    size_t pos = 0;
    while (pos < ehloreply.size()) {
        size_t end = ehloreply.find('\n', pos);
        if (end == std::string::npos)
            end = ehloreply.size();
        std::string_view line(ehloreply.data() + pos, end - pos);
        pos = end + 1;
        // "250-8BITMIME", "250 STARTTLS": the text after the code and its separator.
        if (line.size() < 4)
            continue;
        // Skips the three-digit code and its '-' or ' ' separator. Shorter lines are passed over.
        std::string_view text = line.substr(4);
        if (text.size() < keyword.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < keyword.size() && same; i++)
            same = std::toupper((unsigned char)text[i]) == std::toupper((unsigned char)keyword[i]);
        // The comparison ignores case, and the keyword must end the text or be followed by a
        // blank, so "STARTTLSX" does not count as "STARTTLS".
        if (same && (text.size() == keyword.size() || text[keyword.size()] == ' '))
            return true;
    }
    return false;
}

void bodypieces(std::string_view line, std::vector<std::string_view>& pieces)
{
    pieces.clear();
    // The do-while gives an empty line one empty piece. A 2000-byte line gives 998, 998 and 4. The
    // pieces point into the caller's line and stay valid only while it does.
    do {
        size_t n = line.size() < maxline ? line.size() : maxline;
        pieces.push_back(line.substr(0, n));
        line.remove_prefix(n);
    } while (!line.empty());
}

} // namespace vxmail_internal
