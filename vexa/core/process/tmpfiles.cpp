// Temporary files from mkstemp, listed and removed at the end of the program.
#include "vexa/core/process/tmpfiles.h"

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
std::string g_dir;
bool g_dirchosen = false;

const std::string& dir_locked()
{
    if (g_dirchosen)
        return g_dir;
    g_dirchosen = true;
    g_dir.clear();
    if (std::FILE* f = std::fopen(".vexa_tmp", "rb")) {
        char line[1000] = {};
        if (std::fgets(line, 999, f)) {
            line[std::strcspn(line, "\r\n")] = 0;
            if (line[0]) {
                mkdir(line, 0700);   // an existing folder is kept
                g_dir = line;
            }
        }
        std::fclose(f);
    }
    if (g_dir.empty()) {
        const char* t = std::getenv("TMPDIR");
        g_dir = t && *t ? t : "/tmp";
    }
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
    int fd = mkstemp(name.data());   // mode 0600
    if (fd < 0)
        return nullptr;
    close(fd);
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
    int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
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
        unlink(f.c_str());
    g_files.clear();
}
