// "socket.log" in the current folder: a dated line per step of the conversation.
// The first line of a run starts the file anew, later lines append.
#include "vexa/core/mail/mail.h"
#include "vexa/core/mail/mail_internal.h"

#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/strings.h"

#include <cstdio>
#include <ctime>

namespace {

bool g_suppress = false;
// The first successful open of a run truncates the file ("wbe"); later opens append ("abe").
bool g_firstwrite = true;
// Count of log_hold(true) calls not yet released; while above zero the file stays open between
// lines.
int g_hold = 0;
FILE* g_file = nullptr;
std::vector<std::string> g_secrets;
std::string g_lastreply;
// Second for which g_stamp was last formatted, so each second is formatted only once.
int64_t g_stampsecond = -1;
char g_stamp[40];

const char* stamp()
{
    int64_t now = vxdate_now();
    if (now != g_stampsecond) {
        g_stampsecond = now;
        time_t t = (time_t)now;
        struct tm lt = {};
        localtime_r(&t, &lt);
        // Day.month.year hour:minute:second with a trailing blank, in local time.
        std::snprintf(g_stamp, sizeof g_stamp, "%02d.%02d.%04d %02d:%02d:%02d ", lt.tm_mday, lt.tm_mon + 1,
                      lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec);
    }
    return g_stamp;
}

void redact(std::string& text)
{
    for (const std::string& s : g_secrets) {
        if (s.empty())
            continue;
        // The search resumes just past the inserted "***", not inside it, so the replacement is
        // never searched again.
        for (size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + 3))
            text.replace(at, s.size(), "***");
    }
}

} // namespace

void vxmail_suppresslog(bool on)
{
    g_suppress = on;
}

void vxmail_log(const char* format, ...)
{
    if (g_suppress)
        return;
    va_list ap;
    va_start(ap, format);
    std::string text = vxstr_vformat(format, ap);
    va_end(ap);
    // One entry is one line.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    redact(text);
    if (!g_file) {
        // A failed open drops the line silently and keeps g_firstwrite, so the next successful
        // open still truncates.
        g_file = vxfile_open("socket.log", g_firstwrite ? "wbe" : "abe");
        if (!g_file)
            return;
        g_firstwrite = false;
    }
    std::fputs(stamp(), g_file);
    std::fwrite(text.data(), 1, text.size(), g_file);
    std::fputc('\n', g_file);
    // Without a hold every line closes the file again.
    if (!g_hold) {
        std::fclose(g_file);
        g_file = nullptr;
    }
}

namespace vxmail_internal {

void log_setsecrets(std::vector<std::string> secrets)
{
    g_secrets = std::move(secrets);
}

void setlastreply(const std::string& line)
{
    // What the log may not hold is not kept either.
    if (g_suppress)
        return;
    g_lastreply = line;
    // Redacted like a log line, so a secret echoed by the server is stored as "***".
    redact(g_lastreply);
}

void log_hold(bool on)
{
    g_hold += on ? 1 : -1;
    // Clamped at zero, so an extra release never leaves the count negative.
    if (g_hold <= 0) {
        g_hold = 0;
        if (g_file) {
            std::fclose(g_file);
            g_file = nullptr;
        }
    }
}

} // namespace vxmail_internal

std::string vxmail_lastreply()
{
    return g_lastreply;
}
