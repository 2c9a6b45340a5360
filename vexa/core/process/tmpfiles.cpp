// Temporary files from mkstemp, listed and removed at the end of the program. Their
// names are Windows-1252 like every name the library hands out.
#include "vexa/core/process/tmpfiles.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex g_lock;
std::deque<std::string> g_files;
std::string g_dir;   // Windows-1252, absolute, no '/' at the end
bool g_dirchosen = false;

// The folder named by the first line of ".vexa_tmp" in the thread's current folder
// (made when missing); "" without that file.
std::string dir_from_file()
{
    std::FILE* f = vxfile_open(".vexa_tmp", "rb");
    if (!f)
        return std::string();
    char line[1000] = {};
    std::string dir;
    if (std::fgets(line, 999, f)) {
        line[std::strcspn(line, "\r\n")] = 0;
        if (line[0]) {
            dir = vxpath_full(line);
            mkdir(vxpath_resolve(dir.c_str()).c_str(), 0700);   // an existing folder is kept
        }
    }
    std::fclose(f);
    return dir;
}

// $TMPDIR when its name has a Windows-1252 spelling, else /tmp.
std::string dir_from_environment()
{
    const char* t = std::getenv("TMPDIR");
    if (!t || t[0] != '/')
        return "/tmp";
    std::string name = vxplat_utf8_to_cp1252(t);
    return vxplat_cp1252_to_utf8(name.c_str()) == t ? name : "/tmp";
}

const std::string& dir_locked()
{
    if (g_dirchosen)
        return g_dir;
    g_dirchosen = true;
    g_dir = dir_from_file();
    if (g_dir.empty())
        g_dir = dir_from_environment();
    while (g_dir.size() > 1 && g_dir.back() == '/')
        g_dir.pop_back();
    return g_dir;
}

const char* slot_locked(const std::string& name)
{
    g_files.push_back(name);   // a deque keeps earlier names where they are
    return g_files.back().c_str();
}

const char* make_locked()
{
    std::string name = dir_locked() + "/vxtmpXXXXXX";
    std::string path = vxpath_resolve(name.c_str());
    int fd = mkostemp(path.data(), O_CLOEXEC);   // mode 0600
    if (fd < 0)
        return nullptr;
    close(fd);
    // mkstemp put six ASCII characters in place of the X.
    name.replace(name.size() - 6, 6, path.substr(path.size() - 6));
    return slot_locked(name);
}

} // namespace

const char* vxllgui_tmpdir()
{
    std::lock_guard<std::mutex> g(g_lock);
    return dir_locked().c_str();
}

const char* vxllgui_tmpfile()
{
    std::lock_guard<std::mutex> g(g_lock);
    return make_locked();
}

const char* vxllgui_tmpfileext(const char* extension)
{
    std::lock_guard<std::mutex> g(g_lock);
    const char* base = make_locked();
    if (!base)
        return nullptr;
    std::string name = std::string(base) + "." + (extension ? extension : "");
    int fd = open(vxpath_resolve(name.c_str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    close(fd);
    return slot_locked(name);
}

const char* vxllgui_tmpslot(const char* name)
{
    if (!name || !*name)
        return nullptr;
    std::lock_guard<std::mutex> g(g_lock);
    return slot_locked(name);
}

void vxllgui_tmpcleanup()
{
    std::lock_guard<std::mutex> g(g_lock);
    for (auto& f : g_files)
        unlink(vxpath_resolve(f.c_str()).c_str());
    g_files.clear();
}
