// "reportmail.ini" and its hand-over to the mail module.
#include "tools/reports/common/mailsettings.h"

#include "tools/reports/common/reportfiles.h"
#include "vexa/core/files/usertext.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"

#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <sys/stat.h>

namespace {

// Drops only blanks and tabs at both ends; a string of nothing but blanks and tabs gives "", and "
// a b\t" gives "a b".
std::string trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// An address as written, or the one inside its angle brackets.
std::string address(const std::string& value)
{
    // The size check keeps a lone "<" or "" from counting as brackets: "<a@b>" and "< a@b >" both
    // give "a@b", while "a@b>" stays as written.
    if (value.size() >= 2 && value.front() == '<' && value.back() == '>')
        return trimmed(value.substr(1, value.size() - 2));
    return value;
}

// kRead: the file was parsed into s; kMissing: no folder or no file, s untouched; kUnusable: s
// reset, with problem set.
enum Read { kRead, kMissing, kUnusable };

// The folder's file read into s; kUnusable, with s->problem saying why, when it is there
// but cannot be read.
Read readSettings(const std::string& folder, ReportMailSettings* s)
{
    // An empty folder counts as no file, so ReportMailLoad goes on to the program folder.
    if (folder.empty())
        return kMissing;
    std::string file = folder + "/" + ReportMailFileName;
    struct stat st;
    // lstat rather than stat, so a link is seen as a link and refused below instead of followed;
    // only ENOENT makes the file count as missing.
    if (lstat(vxpath_resolve(file.c_str()).c_str(), &st) != 0 && errno == ENOENT)
        return kMissing;
    ReportFileTail text;
    std::string why;
    // The checks run in this order: folder, link, read failure, too large; the first that holds
    // supplies the words appended to the file's name.
    if (S_ISDIR(st.st_mode))
        why = " ist ein Ordner, keine Datei.";
    else if (S_ISLNK(st.st_mode))
        why = " ist ein Verweis, keine Datei, und wird nicht gelesen.";
    else if (!ReportReadTail(file, ReportMailFileRoom, &text))
        why = " kann nicht gelesen werden.";
    else if (text.omitted > 0)
        why = " ist gr\366\337er als 64 KB und wird nicht gelesen.";   // "größer"
    if (!why.empty()) {
        *s = ReportMailSettings();
        s->problem = "Die Datei der Mail-Einstellungen " + file + why;
        return kUnusable;
    }
    *s = ReportMailParse(text.bytes, folder);
    s->source = file;
    return kRead;
}

} // namespace

ReportMailSettings ReportMailParse(const std::string& bytes, const std::string& folder)
{
    // Written by a person: Windows-1252 or UTF-8, with or without a byte-order mark.
    std::string text = vxtext_fromeditor(bytes);
    ReportMailSettings s;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = trimmed(text.substr(at, end - at));
        // Skips a single line-end byte; after a CR LF the next pass sees an empty line, which is
        // passed over below.
        at = end + 1;
        size_t eq = line.find('=');
        // The test runs on the trimmed line, so an indented "#" or ";" is a comment too; a line
        // without '=' is passed over.
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[' || eq == std::string::npos)
            continue;
        // The split is at the first '=', so a value may itself hold '=' (a password "a=b" keeps
        // "a=b").
        std::string key = trimmed(line.substr(0, eq));
        std::string value = trimmed(line.substr(eq + 1));
        auto is = [&](const char* name) { return strcasecmp(key.c_str(), name) == 0; };
        if (is("host")) {
            s.host = value;
        } else if (is("port")) {
            char* stop = nullptr;
            long port = std::strtol(value.c_str(), &stop, 10);
            // The whole value must be a number: "587" gives 587, while "", "587x", "0" and "70000"
            // all give ReportMailDefaultPort.
            s.port = !value.empty() && *stop == 0 && port >= 1 && port <= 65535 ? int(port) : ReportMailDefaultPort;
        } else if (is("user")) {
            s.user = value;
        } else if (is("password")) {
            s.password = value;
        } else if (is("plainauth")) {
            // Only "1", "true" or "yes" (the last two in any case) switch it on; any other value,
            // "on" included, switches it off.
            s.plainAuth = value == "1" || strcasecmp(value.c_str(), "true") == 0 || strcasecmp(value.c_str(), "yes") == 0;
        } else if (is("trustfile")) {
            // "certs/ca.pem" with folder "/home/u/.q" gives "/home/u/.q/certs/ca.pem"; an empty
            // value, an absolute name, or any name with no folder is kept as written.
            s.trustFile = value.empty() || value[0] == '/' || folder.empty() ? value : folder + "/" + value;
        } else if (is("crashto")) {
            s.crashTo = address(value);
        } else if (is("bugto")) {
            s.bugTo = address(value);
        } else if (is("from")) {
            s.from = address(value);
        }
    }
    return s;
}

ReportMailSettings ReportMailLoad(const std::string& settingsDir, const std::string& programDir)
{
    ReportMailSettings s;
    // The settings folder's own file holds when it is there, read or not.
    if (readSettings(settingsDir, &s) == kMissing && readSettings(programDir, &s) == kMissing)
        s.problem = std::string("Es gibt keine Mail-Einstellungen: ") + ReportMailFileName +
                    " fehlt im Einstellungsordner und im Programmordner.";
    return s;
}

void ReportMailApply(const ReportMailSettings& s)
{
    // The addresses, source and problem are not handed over.
    vxmail_setserver(s.host.c_str(), s.port, s.user.c_str(), s.password.c_str());
    vxmail_setallowplainauth(s.plainAuth);
    vxmail_settrustfile(s.trustFile.c_str());
}
