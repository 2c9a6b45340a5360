// The single-instance handshake and the control files.
#include "game/shell/startup/control.h"

#include "game/common/controlfiles.h"
#include "game/shell/edition.h"
#include "game/shell/fatal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The open "running" file whose lock this program holds, and in network mode this
// computer's own ("running-pc1"); -1 while none. Atomic: the crash hook reads them in a
// signal handler, on whichever thread failed.
std::atomic<int> g_runningFd{-1};
std::atomic<int> g_ownRunningFd{-1};

// A stop file this program looks for: the data folder's "stop", and in network mode this
// computer's own ("stop-pc1").
struct StopCandidate {
    bool odd = false;          // it is no plain file, and that was logged
    bool old = false;          // a file was there at the start: that one is no stop
    dev_t dev = 0;             // which file that was
    ino_t ino = 0;
    struct timespec mtime = {};
};
StopCandidate g_stops[2];
std::string g_foundStop;       // the stop file found last (platform name)

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool writeText(int fd, const char* text)
{
    size_t n = std::strlen(text);
    ssize_t w;
    do
        w = write(fd, text, n);
    while (w < 0 && errno == EINTR);
    return w == (ssize_t)n;
}

// Writes the whole text into the file (created or emptied).
bool writeControlFile(const std::string& path, const char* text)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogPrintf("Datei nicht geschrieben: %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeText(fd, text);
    close(fd);
    return ok;
}

// Makes "running" (or this computer's own) afresh and locks it. A program that ignored
// the stop file may still hold the old one: its lock stays with the old file, so the new
// one is removed and created, never reopened. The descriptor stays open while the lock
// is held (close-on-exec: no started program inherits it); -1 when none could be had.
int takeRunningFile(const std::string& path)
{
    unlink(path.c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogPrintf("Datei nicht geschrieben: %s (%s)", path.c_str(), std::strerror(errno));
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        LogPrintf("running: Sperre nicht erhalten (%s)", std::strerror(errno));
        close(fd);
        return -1;
    }
    writeText(fd, ".");
    return fd;
}

// The stop files this program looks for (platform names): "stop", then in network mode
// this computer's own.
int stopFiles(std::string names[2])
{
    if (!StopFilePath[0])
        return 0;
    names[0] = vxplat_cp1252_to_utf8(StopFilePath);
    if (!NetworkMode.load())
        return 1;
    names[1] = DataFolderFile(ComputerControlFile(StopFileName).c_str());
    return 2;
}

// A stop file that is there at the start was written before this program ran: it is for
// the programs that ran then (or a stop tool's that no longer runs), never for this one.
void noteOldStopFiles()
{
    std::string names[2];
    int n = stopFiles(names);
    for (int i = 0; i < n; i++) {
        struct stat st;
        StopCandidate& c = g_stops[i];
        c.old = stat(names[i].c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (c.old) {
            c.dev = st.st_dev;
            c.ino = st.st_ino;
            c.mtime = st.st_mtim;
            LogPrintf("Stopdatei von vor dem Start, gilt nicht: %s", vxplat_utf8_to_cp1252(names[i].c_str()).c_str());
        }
    }
}

bool isOld(const StopCandidate& c, const struct stat& st)
{
    return c.old && c.dev == st.st_dev && c.ino == st.st_ino && c.mtime.tv_sec == st.st_mtim.tv_sec &&
           c.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// The own "running" of this computer in network mode (platform name).
std::string ownRunningFile()
{
    return DataFolderFile(ComputerControlFile(RunningFileName).c_str());
}

// A program holds the lock of the file: it is running (a leftover of a killed program
// holds none).
bool heldByAnother(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);   // a lock taken here goes with it
    return held;
}

} // namespace

std::string DataFolderFile(const char* name)
{
    return vxplat_cp1252_to_utf8((std::string(DataDir) + "/" + name).c_str());
}

HandshakeResult SingleInstanceHandshake()
{
    HandshakeResult r;
    std::string running = DataFolderFile("running");
    std::string stop = vxplat_cp1252_to_utf8(StopFilePath);
    r.foundRunning = exists(running);
    if (r.foundRunning && !NetworkMode.load()) {
        r.liveHolder = heldByAnother(running);
        if (r.liveHolder) {
            r.wroteStop = writeControlFile(stop, ".");
            // Without the stop file the running program cannot be asked to end: a start
            // beside it would play on the same data folder.
            if (!r.wroteStop) {
                struct stat st;
                if (lstat(stop.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
                    FatalError("Quorbel l\344uft schon und kann nicht beendet werden: im "
                               "Datenordner liegt ein Ordner namens \"stop\" (%s). Bitte beenden Sie das laufende "
                               "Quorbel und l\366schen Sie diesen Ordner.",   // "Quorbel und löschen Sie diesen Ordner."
                               StopFilePath);
                FatalError("Quorbel l\344uft schon und kann nicht beendet werden: die Datei %s "
                           "kann nicht geschrieben werden. Bitte beenden Sie das laufende Quorbel zuerst.",
                           StopFilePath);
            }
            while (exists(running) && r.waitSteps < HandshakeWaitSteps) {
                vxwait_ms(HandshakeStepMs);
                r.waitSteps++;
            }
            unlink(stop.c_str());
        }
    }
    RemoveRunningFile();
    g_runningFd = takeRunningFile(running);
    if (NetworkMode.load())
        g_ownRunningFd = takeRunningFile(ownRunningFile());
    writeControlFile(DataFolderFile("recentmodul"), CurrentEdition().programName);
    noteOldStopFiles();
    return r;
}

std::string OwnRunningFile()
{
    return NetworkMode.load() ? ownRunningFile() : std::string();
}

bool RemoveRunningFileIfHeld(const char* path)
{
    struct stat there;
    if (!path || !path[0] || stat(path, &there) != 0)
        return false;
    for (int fd : {g_runningFd.load(), g_ownRunningFd.load()}) {
        struct stat held;
        if (fd >= 0 && fstat(fd, &held) == 0 && held.st_dev == there.st_dev && held.st_ino == there.st_ino)
            return unlink(path) == 0;
    }
    return false;
}

void RemoveRunningFile()
{
    int fd = g_runningFd.load();
    if (fd >= 0)
        RemoveRunningFileIfHeld(DataFolderFile("running").c_str());
    int own = g_ownRunningFd.load();
    if (own >= 0)
        RemoveRunningFileIfHeld(ownRunningFile().c_str());
    g_runningFd = -1;
    g_ownRunningFd = -1;
    if (fd >= 0)
        close(fd);
    if (own >= 0)
        close(own);
}

bool StopFileExists()
{
    std::string names[2];
    int n = stopFiles(names);
    for (int i = 0; i < n; i++) {
        StopCandidate& c = g_stops[i];
        struct stat st;
        if (stat(names[i].c_str(), &st) != 0) {
            c.odd = false;
            continue;
        }
        if (!S_ISREG(st.st_mode)) {
            // A folder (or any other thing) by that name could never be removed, so it
            // would end every start: it is no stop, and it is logged once while it stays.
            if (!c.odd)
                LogPrintf("Stopdatei ist keine Datei, ignoriert: %s", vxplat_utf8_to_cp1252(names[i].c_str()).c_str());
            c.odd = true;
            continue;
        }
        c.odd = false;
        if (isOld(c, st) || (i == 0 && !StopFileIsForThisComputer()))
            continue;
        g_foundStop = names[i];
        return true;
    }
    return false;
}

bool StopFileIsForThisComputer()
{
    if (!NetworkMode.load())
        return true;
    std::string text;
    if (!vxfile_readall(StopFilePath, text))
        return false;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text.empty() || text == "." || text == vxplat_computername();
}

void DeleteStopFile()
{
    unlink(g_foundStop.empty() ? vxplat_cp1252_to_utf8(StopFilePath).c_str() : g_foundStop.c_str());
    g_foundStop.clear();
}
