// The shell's open of programs and documents, and of web and mail addresses.
#include "vexa/core/process/process.h"
#include "vexa/core/platform/spawn.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/files/curdir.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/platform/services.h"

#include <cstring>
#include <string>
#include <strings.h>
#include <unistd.h>

namespace {

// The full path of a name (at most 2000 characters); empty when it is longer.
std::string fullpath(const std::string& name)
{
    std::string full = vxpath_full(name.c_str());
    return full.size() <= 2000 ? full : std::string();
}

bool is_program(const std::string& name)
{
    return vxplat_isprogram(vxpath_resolve(name.c_str()));
}

bool has_control(const char* s)
{
    for (const unsigned char* p = (const unsigned char*)s; *p; p++)
        if (*p < 0x20 || *p == 0x7F)
            return true;
    return false;
}

bool starts_with_nocase(const char* s, const char* prefix)
{
    return strncasecmp(s, prefix, std::strlen(prefix)) == 0;
}

} // namespace

bool vxllgui_shellopen(const char* text)
{
    if (!text || !*text)
        return false;
    std::string t = text;
    std::vector<std::string> argv;
    size_t exe = t.find(".exe");
    if (exe == std::string::npos)
        exe = t.find(".EXE");
    if (exe != std::string::npos) {
        // The program ends after the extension; its parameters follow one character later.
        argv.push_back(fullpath(t.substr(0, exe + 4)));
        if (exe + 5 < t.size())
            for (auto& p : vxllgui_commandargs(t.substr(exe + 5).c_str()))
                argv.push_back(p);
    } else if (is_program(fullpath(t))) {
        argv.push_back(fullpath(t));
    } else {
        // A program file followed by its parameters (quotes group, never a shell).
        std::vector<std::string> a = vxllgui_commandargs(t.c_str());
        if (!a.empty() && is_program(fullpath(a[0]))) {
            argv = a;
            argv[0] = fullpath(a[0]);
        }
    }
    if (!argv.empty())
        return !argv[0].empty() && vxplat_start_detached("program", argv);
    std::string full = fullpath(t);
    return !full.empty() && vxplat_start_detached("document", {"xdg-open", full});
}

bool vxllgui_openurl(const char* text)
{
    if (!text || !*text)
        return false;
    std::string t = text;
    std::string url;
    size_t ats = 0;
    for (char c : t)
        ats += c == '@';
    if (ats == 1) {
        url = t.find("mailto:") != std::string::npos ? t : "mailto:" + t;
    } else if (t.find("www") != std::string::npos || t.find("http:") != std::string::npos
               || t.find("https:") != std::string::npos || t.find("ftp:") != std::string::npos) {
        url = starts_with_nocase(t.c_str(), "www.") ? "http://" + t : t;
    } else {
        return vxllgui_shellopen(text);
    }
    // Only these schemes, and nothing that a control character could split.
    if (has_control(url.c_str()))
        return false;
    const char* u = url.c_str();
    bool ok = false;
    for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
        if (starts_with_nocase(u, scheme) && std::strlen(u) > std::strlen(scheme))
            ok = true;
    if (!ok)
        return false;
    return vxplat_start_detached("url", {"xdg-open", url});
}
