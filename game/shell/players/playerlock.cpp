// Writing, reading and removing the player lock (and any lock file of its kind).
#include "game/shell/players/playerlock.h"

#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/curdir.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// What a lock file's text says.
struct LockText {
    bool dated = false;       // a date line with a year of 2001..2999
    bool timeOfDay = false;   // and a day of its month, an hour, a minute (and second) that exist
    // Left at 0 unless timeOfDay holds.
    long long minute = 0;     // then the minute it was written, counted from year 1
    std::string owner;        // the computer line ("" for none)
    long process = 0;         // the process line (0 for none)
};

// month must be 1..12; readLockText checks the range before it calls this, and && stops at the
// first false test.
int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && vxisleapyear(year) ? 29 : days[month - 1];
}

long long minuteOf(int year, int month, int day, int hour, int minute)
{
    // The cast comes before the multiplication, so a day number times 1440 is not computed in int.
    // Day numbers run on across months, so 23:59 on one day and 00:01 on the next are 2 minutes
    // apart.
    return (long long)vxdaynumber(year, month, day) * 1440 + hour * 60 + minute;
}

long long minuteNow()
{
    return minuteOf(vxgetyear(), vxgetmonth(), vxgetday(), vxgethour(), vxgetminute());
}

LockText readLockText(const std::string& text)
{
    LockText lock;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // A full line such as "05.03.2024 14:07:09" gives 6 fields; one without seconds gives 5.
    int fields = std::sscanf(text.c_str(), "%d.%d.%d %d:%d:%d", &day, &month, &year, &hour, &minute, &second);
    // No date and an impossible time are kept apart, so IsLockHeldElsewhere can log them
    // differently.
    lock.dated = fields >= 5 && year > 2000 && year < 3000;
    lock.timeOfDay = lock.dated && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
                     hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                     (fields < 6 || (second >= 0 && second <= 59));
    if (lock.timeOfDay)
        lock.minute = minuteOf(year, month, day, hour, minute);
    lock.owner = LockFileOwner(text);
    size_t first = text.find('\n');
    // The process is on the third line, after the second newline; without a first newline, second_
    // stays npos.
    size_t second_ = first == std::string::npos ? first : text.find('\n', first + 1);
    if (second_ != std::string::npos) {
        char* end = nullptr;
        long process = std::strtol(text.c_str() + second_ + 1, &end, 10);
        // end moving past the start shows that digits were read; zero and negative numbers leave
        // process at 0.
        if (end != text.c_str() + second_ + 1 && process > 0)
            lock.process = process;
    }
    return lock;
}

bool readLock(const char* path, LockText* lock)
{
    std::string text;
    // A missing or unreadable file leaves *lock untouched.
    if (!vxfile_exists(path) || !vxfile_readall(path, text))
        return false;
    *lock = readLockText(text);
    return true;
}

bool isThisComputer(const std::string& owner)
{
    // An empty owner never matches.
    return !owner.empty() && owner == vxllgui_computername();
}

// The player whose lock this program wrote last and has not removed ("" for none), its
// name, and whether its lock was written; the game refreshes it on the frame timer's
// thread.
std::mutex g_heldLock;
// All three are read and written only under g_heldLock; g_lostTold is atomic on its own.
std::string g_heldDir, g_heldName;
bool g_heldWritten = false;
std::atomic<bool> g_lostTold{false};

std::string playerLockPath(const std::string& dir)
{
    // An absolute path under DataDir, so it does not depend on the current folder.
    return std::string(DataDir) + "/" + dir + "/lock";
}

} // namespace

bool WriteLockFile(const char* path)
{
    char text[300];
    // snprintf cuts a longer text at 299 characters.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\n%s\n%ld\n", vxgetday(), vxgetmonth(),
                  vxgetyear(), vxgethour(), vxgetminute(), vxgetsecond(), vxllgui_computername(), (long)getpid());
    // Written beside the lock and renamed over it, so another computer never reads half
    // a lock.
    std::string lock = path;
    // The process number in the temporary name keeps two programs on this computer from writing
    // the same temporary file.
    std::string temp = lock + "." + std::to_string(getpid()) + ".tmp";
    if (!vxfile_writetext(text, temp.c_str()) ||
        std::rename(vxpath_resolve(temp.c_str()).c_str(), vxpath_resolve(lock.c_str()).c_str()) != 0) {
        // The temporary file is removed whether the write or the rename failed.
        std::remove(vxpath_resolve(temp.c_str()).c_str());
        LogPrintf("  Sperre nicht geschrieben");
        return false;
    }
    return true;
}

std::string LockFileOwner(const std::string& text)
{
    size_t start = text.find('\n');
    std::string owner = start == std::string::npos ? "" : text.substr(start + 1);
    // Cut at '\r' as well, so a lock written with CRLF line ends still names its computer.
    return owner.substr(0, owner.find_first_of("\r\n"));
}

bool LockPlayer(const char* dir)
{
    LogPrintf("Lock player %s", dir);
    ChdirDataDir();
    // A relative path, valid because ChdirDataDir just made the data folder current.
    bool written = WriteLockFile((std::string(dir) + "/lock").c_str());
    LockRefreshTicks = 0;
    std::lock_guard<std::mutex> g(g_heldLock);
    g_heldDir = dir;
    g_heldName = PlayerName;
    g_heldWritten = written;
    // Cleared, so FirstNoticeOfLostPlayer answers true once again for this player.
    g_lostTold = false;
    return written;
}

bool FirstNoticeOfLostPlayer()
{
    // exchange returns the old value: the first caller gets false and stores true, so every later
    // caller gets true.
    return !g_lostTold.exchange(true);
}

void UnlockPlayer(const char* dir)
{
    LogPrintf("Unlock player %s", dir);
    ChdirDataDir();
    RemoveOwnLockFile(playerLockPath(dir).c_str());
    std::lock_guard<std::mutex> g(g_heldLock);
    // Unlocking a folder other than the held one leaves the held player as it is.
    if (g_heldDir == dir) {
        g_heldDir.clear();
        g_heldWritten = false;
    }
}

void UnlockHeldPlayer()
{
    std::string dir;
    {
        std::lock_guard<std::mutex> g(g_heldLock);
        dir = g_heldDir;
    }
    // Called after the guard's scope ends, because UnlockPlayer takes g_heldLock itself and a
    // std::mutex is not recursive.
    if (!dir.empty())
        UnlockPlayer(dir.c_str());
}

PlayerLoss PlayerLockLoss()
{
    std::string dir, name;
    bool written;
    {
        std::lock_guard<std::mutex> g(g_heldLock);
        dir = g_heldDir;
        name = g_heldName;
        written = g_heldWritten;
    }
    if (dir.empty())
        return PlayerKept;
    std::string folder = std::string(DataDir) + "/" + dir;
    // A folder without name.txt does not count as deleted; only one naming another player does.
    if (!vxdir_exists(folder.c_str()) ||
        (vxfile_exists((folder + "/name.txt").c_str()) && !PlayerFolderHolds(dir.c_str(), name.c_str()))) {
        LogPrintf("  %s ist nicht mehr der Ordner von %s", dir.c_str(), name.c_str());
        return PlayerDeleted;
    }
    LockText lock;
    // A lock never written is never reported as taken over; when it was written, a missing or
    // unreadable file or another computer's name counts as a takeover.
    if (!written || (readLock(playerLockPath(dir).c_str(), &lock) && isThisComputer(lock.owner)))
        return PlayerKept;
    LogPrintf("  Sperre von %s nicht mehr die eigene", dir.c_str());
    return PlayerTakenOver;
}

bool PlayerLockLost()
{
    return PlayerLockLoss() != PlayerKept;
}

std::string LostPlayerText(PlayerLoss loss, const char* what)
{
    char text[400];
    if (loss == PlayerDeleted)
        std::snprintf(text, sizeof text,
                      "Der Spieler \"%s\" wurde inzwischen auf einem anderen Computer gel\366scht. %s wurde nicht "
                      "gespeichert.",
                      PlayerName, what);
    else
        std::snprintf(text, sizeof text, "%s spielt inzwischen auf einem anderen Computer. %s wurde hier nicht gespeichert.",
                      PlayerName, what);
    return text;
}

bool RefreshPlayerLock()
{
    std::string dir;
    bool written;
    {
        std::lock_guard<std::mutex> g(g_heldLock);
        dir = g_heldDir;
        written = g_heldWritten;
    }
    if (dir.empty())
        return true;
    // PlayerLockLost reads the held state afresh under the mutex.
    if (PlayerLockLost())
        return false;
    std::string path = playerLockPath(dir);
    // Never written (a failed write at the start): only where no lock is now.
    if (!written && vxfile_exists(path.c_str()))
        return true;
    LogPrintf("Lock player %s", dir.c_str());
    bool ok = WriteLockFile(path.c_str());
    LockRefreshTicks = 0;
    std::lock_guard<std::mutex> g(g_heldLock);
    // Updated only if the held player did not change during the write; once true, written stays
    // true.
    if (g_heldDir == dir)
        g_heldWritten = g_heldWritten || ok;
    return true;
}

bool RemoveOwnLockFile(const char* path)
{
    LockText lock;
    // A missing file counts as removed.
    if (!vxfile_exists(path))
        return true;
    // A lock without a computer line (garbage, an empty file) is nobody's.
    if (!readLock(path, &lock) || (!lock.owner.empty() && !isThisComputer(lock.owner))) {
        LogPrintf("  Sperre eines anderen Computers bleibt");
        return false;
    }
    return std::remove(vxpath_resolve(path).c_str()) == 0;
}

bool RemoveEndedProgramsLock(const char* path)
{
    LockText lock;
    // kill with signal 0 sends nothing and only checks the process; only ESRCH (no such process)
    // counts as ended, and any other error such as EPERM keeps the lock.
    if (!readLock(path, &lock) || !isThisComputer(lock.owner) || lock.process <= 0 || lock.process == getpid() ||
        kill((pid_t)lock.process, 0) == 0 || errno != ESRCH)
        return false;
    if (std::remove(vxpath_resolve(path).c_str()) != 0)
        return false;
    LogPrintf("  Sperre eines beendeten Programms entfernt: %s", path);
    return true;
}

bool IsLockHeldElsewhere(const char* path, const char* label)
{
    LockText lock;
    if (!readLock(path, &lock))
        return false;
    // The checks run in order: no date, no computer, this computer, impossible time, too far
    // ahead, too old; only a lock passing all of them holds.
    if (!lock.dated) {
        LogPrintf("%s: Sperre ohne Datum, veraltet", label);
        return false;
    }
    // The same reading as RemoveOwnLockFile's: a lock without a computer line is nobody's.
    if (lock.owner.empty()) {
        LogPrintf("%s: Sperre ohne Computer, ignoriert", label);
        return false;
    }
    if (isThisComputer(lock.owner))
        return false;
    if (!lock.timeOfDay) {
        LogPrintf("%s: Sperre mit unm\366glicher Zeit, ignoriert", label);  // "unmöglicher"
        return false;
    }
    long long age = minuteNow() - lock.minute;
    // With a skew of 2, a lock dated 14:02 read at 14:00 (age -2) holds, and one read at 13:59
    // (age -3) is ignored.
    if (age < -LockClockSkewMinutes) {
        LogPrintf("%s: Sperre von %s liegt %lld Minuten in der Zukunft, ignoriert", label, lock.owner.c_str(), -age);
        return false;
    }
    // Written at 14:00, it holds at 14:05 (age 5) and is stale at 14:06 (age 6).
    if (age > LockFreshMinutes)
        return false;
    LogPrintf("%s is locked", label);
    return true;
}

bool IsPlayerLocked(const char* dir)
{
    // The player's folder name serves as the log label.
    return IsLockHeldElsewhere(playerLockPath(dir).c_str(), dir);
}
