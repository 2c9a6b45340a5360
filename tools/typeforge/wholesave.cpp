// Pictures saved whole, and the leftovers of a run that was cut off.
#include "tools/typeforge/typeforge.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bytype.h"

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds back the signals that end a program (a logout's SIGTERM and SIGHUP, SIGINT)
// while it lives: one that comes meanwhile ends the program once the picture is whole
// under its name, or its temporary file is gone.
struct EndSignalsHeld {
    sigset_t before;
    EndSignalsHeld()
    {
        sigset_t ends;
        sigemptyset(&ends);
        for (int sig : {SIGTERM, SIGHUP, SIGINT})
            sigaddset(&ends, sig);
        sigprocmask(SIG_BLOCK, &ends, &before);
    }
    ~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    EndSignalsHeld(const EndSignalsHeld&) = delete;
    EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;
};

bool saveWhole(vxpxmap* pm, const std::string& name)
{
    // The temporary name keeps the extension, which chooses the picture format.
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string temp = vxpath_resolve((std::string(TypeforgeTempPrefix) + "XXXXXX" + ext).c_str());
    std::string target = vxpath_resolve(name.c_str());
    int fd = mkostemps(temp.data(), int(ext.size()), O_CLOEXEC);
    if (fd < 0)
        return false;
    mode_t mask = umask(0);
    umask(mask);
    std::string base = temp.substr(temp.rfind('/') + 1);   // letters and digits only
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && vxpxmap_savetofile_text(pm, vxcfgstr_quote(base.c_str()).c_str()) &&
              fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), target.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

} // namespace

bool TypeforgeSaveWhole(vxpxmap* pm, const std::string& name)
{
    EndSignalsHeld held;
    return saveWhole(pm, name);
}

void TypeforgeRemoveLeftovers()
{
    std::string folder = vxpath_resolve(".");
    DIR* d = opendir(folder.c_str());
    if (!d)
        return;
    size_t n = std::strlen(TypeforgeTempPrefix);
    while (struct dirent* e = readdir(d)) {
        struct stat st;
        std::string path = folder + "/" + e->d_name;
        if (std::strncmp(e->d_name, TypeforgeTempPrefix, n) == 0 && lstat(path.c_str(), &st) == 0 &&
            S_ISREG(st.st_mode))
            unlink(path.c_str());
    }
    closedir(d);
}
