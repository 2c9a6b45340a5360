// Pictures saved whole, the leftovers of a run that was cut off, and the end on a signal.
#include "tools/typeforge/typeforge.h"

#include "vexa/core/app/entry.h"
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

// The temporary file being written (its platform name), for the end on a signal.
char g_temp[4096];
volatile sig_atomic_t g_hasTemp = 0;

void removeTemp()
{
    if (g_hasTemp)
        unlink(g_temp);
    g_hasTemp = 0;
}

void onEndSignal(int sig)
{
    // Only what is async-signal-safe: the half-written file goes, then the signal ends
    // the program as it would have without this handler.
    if (g_hasTemp)
        unlink(g_temp);
    signal(sig, SIG_DFL);
    raise(sig);
}

} // namespace

bool TypeforgeSaveWhole(vxpxmap* pm, const std::string& name)
{
    // The temporary name keeps the extension, which chooses the picture format.
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    std::string temp = vxpath_resolve((std::string(TypeforgeTempPrefix) + "XXXXXX" + ext).c_str());
    std::string target = vxpath_resolve(name.c_str());
    if (temp.size() >= sizeof g_temp)
        return false;
    int fd = mkostemps(temp.data(), int(ext.size()), O_CLOEXEC);
    if (fd < 0)
        return false;
    g_hasTemp = 0;
    std::memcpy(g_temp, temp.c_str(), temp.size() + 1);
    g_hasTemp = 1;
    mode_t mask = umask(0);
    umask(mask);
    std::string base = temp.substr(temp.rfind('/') + 1);   // letters and digits only
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && vxpxmap_savetofile_text(pm, vxcfgstr_quote(base.c_str()).c_str()) &&
              fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), target.c_str()) == 0) {
        g_hasTemp = 0;
        return true;
    }
    removeTemp();
    return false;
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

void TypeforgeHandleEndSignals()
{
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &sa, nullptr);
    // An end through the library's exit (the run flag cleared from outside) takes the
    // half-written file with it as well.
    vxatexit(removeTemp);
}
