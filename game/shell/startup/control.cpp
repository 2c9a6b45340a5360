// The single-instance handshake and the control files.
#include "game/shell/startup/control.h"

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

// The open "running" file whose lock this program holds; -1 while none. Atomic: the
// crash hook reads it in a signal handler, on whichever thread failed.
std::atomic<int> g_runningFd{-1};
// A "stop" that is no plain file was logged (until it is gone or a plain file).
bool g_oddStopLogged = false;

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

// Makes "running" afresh and locks it. A program that ignored the stop file may still
// hold the old one: its lock stays with the old file, so the new one is removed and
// created, never reopened. The descriptor stays open while the lock is held
// (close-on-exec: no started program inherits it).
void takeRunningFile(const std::string& path)
{
    unlink(path.c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogPrintf("Datei nicht geschrieben: %s (%s)", path.c_str(), std::strerror(errno));
        return;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        LogPrintf("running: Sperre nicht erhalten (%s)", std::strerror(errno));
        close(fd);
        return;
    }
    writeText(fd, ".");
    g_runningFd = fd;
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
    takeRunningFile(running);
    writeControlFile(DataFolderFile("recentmodul"), CurrentEdition().programName);
    return r;
}

bool RemoveRunningFileIfHeld(const char* path)
{
    int fd = g_runningFd.load();
    struct stat held, there;
    if (fd < 0 || fstat(fd, &held) != 0 || stat(path, &there) != 0 || held.st_dev != there.st_dev ||
        held.st_ino != there.st_ino)
        return false;
    return unlink(path) == 0;
}

void RemoveRunningFile()
{
    int fd = g_runningFd.load();
    if (fd < 0)
        return;
    RemoveRunningFileIfHeld(DataFolderFile("running").c_str());
    g_runningFd = -1;
    close(fd);
}

bool StopFileExists()
{
    if (!StopFilePath[0])
        return false;
    struct stat st;
    if (stat(vxplat_cp1252_to_utf8(StopFilePath).c_str(), &st) != 0) {
        g_oddStopLogged = false;
        return false;
    }
    if (S_ISREG(st.st_mode)) {
        g_oddStopLogged = false;
        return StopFileIsForThisComputer();
    }
    // A folder (or any other thing) by that name could never be removed, so it would end
    // every start: it is no stop, and it is logged once while it stays.
    if (!g_oddStopLogged) {
        LogPrintf("Stopdatei ist keine Datei, ignoriert: %s", StopFilePath);
        g_oddStopLogged = true;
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
    unlink(vxplat_cp1252_to_utf8(StopFilePath).c_str());
}
