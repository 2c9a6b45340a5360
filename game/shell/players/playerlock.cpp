// Writing and removing the player lock.
#include "game/shell/players/playerlock.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/curdir.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <unistd.h>

bool WriteLockFile(const char* path)
{
    char text[300];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\n%s\n", vxgetday(), vxgetmonth(), vxgetyear(),
                  vxgethour(), vxgetminute(), vxgetsecond(), vxllgui_computername());
    // Written beside the lock and renamed over it, so another computer never reads half
    // a lock.
    std::string lock = path;
    std::string temp = lock + "." + std::to_string(getpid()) + ".tmp";
    if (!vxfile_writetext(text, temp.c_str()) ||
        std::rename(vxpath_resolve(temp.c_str()).c_str(), vxpath_resolve(lock.c_str()).c_str()) != 0) {
        std::remove(vxpath_resolve(temp.c_str()).c_str());
        LogPrintf("  Sperre nicht geschrieben");
        return false;
    }
    return true;
}

namespace {

// The player whose lock this program wrote last and has not removed ("" for none); the
// game refreshes it on the frame timer's thread.
std::mutex g_heldLock;
std::string g_heldDir;

} // namespace

std::string LockFileOwner(const std::string& text)
{
    size_t start = text.find('\n');
    std::string owner = start == std::string::npos ? "" : text.substr(start + 1);
    return owner.substr(0, owner.find_first_of("\r\n"));
}

bool LockPlayer(const char* dir)
{
    LogPrintf("Lock player %s", dir);
    ChdirDataDir();
    bool written = WriteLockFile((std::string(dir) + "/lock").c_str());
    LockRefreshTicks = 0;
    std::lock_guard<std::mutex> g(g_heldLock);
    g_heldDir = dir;
    return written;
}

void UnlockPlayer(const char* dir)
{
    LogPrintf("Unlock player %s", dir);
    ChdirDataDir();
    RemoveOwnLockFile((std::string(DataDir) + "/" + dir + "/lock").c_str());
    std::lock_guard<std::mutex> g(g_heldLock);
    if (g_heldDir == dir)
        g_heldDir.clear();
}

void UnlockHeldPlayer()
{
    std::string dir;
    {
        std::lock_guard<std::mutex> g(g_heldLock);
        dir = g_heldDir;
    }
    if (!dir.empty())
        UnlockPlayer(dir.c_str());
}

bool RemoveOwnLockFile(const char* path)
{
    std::string text;
    if (!vxfile_exists(path))
        return true;
    // A lock without a computer line (garbage, an empty file) is nobody's.
    if (!vxfile_readall(path, text) ||
        (text.find('\n') != std::string::npos && LockFileOwner(text) != vxllgui_computername())) {
        LogPrintf("  Sperre eines anderen Computers bleibt");
        return false;
    }
    return std::remove(vxpath_resolve(path).c_str()) == 0;
}

bool IsLockHeldElsewhere(const char* path, const char* label)
{
    std::string lock = path;
    std::string text;
    if (!vxfile_exists(lock.c_str()) || !vxfile_readall(lock.c_str(), text))
        return false;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    if (std::sscanf(text.c_str(), "%d.%d.%d %d:%d", &day, &month, &year, &hour, &minute) != 5 || year <= 2000 ||
        year >= 3000) {
        LogPrintf("%s: Sperre ohne Datum, veraltet", label);
        return false;
    }
    if (vxdaynumber(year, month, day) != vxdaynumber(vxgetyear(), vxgetmonth(), vxgetday()) ||
        (vxgethour() * 60 + vxgetminute()) - (hour * 60 + minute) > 5)
        return false;
    std::string owner = LockFileOwner(text);
    if (!owner.empty() && owner == vxllgui_computername())
        return false;
    LogPrintf("%s is locked", label);
    return true;
}

bool IsPlayerLocked(const char* dir)
{
    return IsLockHeldElsewhere((std::string(DataDir) + "/" + dir + "/lock").c_str(), dir);
}
