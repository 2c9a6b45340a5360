// The per-thread current folder.
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/text.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Empty while the thread follows the process's folder; otherwise an absolute path in Windows-1252.
thread_local std::string t_current;
}

bool vxdir_setcurrent(const char* path)
{
    if (!path || !*path)
        return false;
    // A relative path is first joined to the thread's current folder; realpath then resolves links
    // and '..' and fails for a path that does not exist.
    std::string full = vxpath_resolve(path);
    char* real = realpath(full.c_str(), nullptr);
    if (!real)
        return false;
    struct stat st;
    bool ok = stat(real, &st) == 0 && S_ISDIR(st.st_mode);
    if (ok)
        t_current = vxplat_utf8_to_cp1252(real);
    std::free(real);
    return ok;
}

const char* vxdir_current()
{
    return t_current.c_str();
}

void vxdir_clearcurrent()
{
    t_current.clear();
}

std::string vxpath_resolve(const char* name)
{
    if (!name)
        return std::string();
    // The system's names are Windows-1252; Linux's are UTF-8.
    if (name[0] == '/' || t_current.empty())
        return vxplat_cp1252_to_utf8(name);
    std::string full = t_current;
    if (full.back() != '/')
        full += '/';
    // A leading "./" or a lone "." is dropped, so under "/home/x" the name "./a" gives "/home/x/a"
    // and "." gives "/home/x/".
    if (name[0] == '.' && name[1] == '/')
        name += 2;
    else if (name[0] == '.' && name[1] == 0)
        name += 1;
    full += name;
    return vxplat_cp1252_to_utf8(full.c_str());
}

std::string vxpath_full(const char* name)
{
    if (!name)
        return std::string();
    if (name[0] == '/')
        return name;
    std::string dir = t_current;
    // Without a thread folder the process's working folder from getcwd is used, turned from UTF-8
    // into Windows-1252 like the rest.
    if (dir.empty()) {
        char cwd[4096];
        if (!getcwd(cwd, sizeof cwd))
            return std::string();
        dir = vxplat_utf8_to_cp1252(cwd);
    }
    return dir + "/" + name;
}
