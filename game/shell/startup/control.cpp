// The single-instance handshake and the control files.
#include "game/shell/startup/control.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The open "running" file whose lock this program holds; -1 while none.
int g_runningFd = -1;
// A "stop" that is no plain file was logged (until it is gone or a plain file).
bool g_oddStopLogged = false;

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Writes the whole text into the file (created or emptied); the descriptor stays open
// when keep is given (close-on-exec: no started program inherits the lock).
bool writeControlFile(const std::string& path, const char* text, int* keep = nullptr)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        LogPrintf("Datei nicht geschrieben: %s (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    size_t n = std::strlen(text);
    ssize_t w;
    do
        w = write(fd, text, n);
    while (w < 0 && errno == EINTR);
    if (keep)
        *keep = fd;
    else
        close(fd);
    return w == (ssize_t)n;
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
            while (exists(running) && r.waitSteps < HandshakeWaitSteps) {
                vxwait_ms(HandshakeStepMs);
                r.waitSteps++;
            }
            unlink(stop.c_str());
        }
    }
    RemoveRunningFile();
    if (writeControlFile(running, ".", &g_runningFd) && flock(g_runningFd, LOCK_EX | LOCK_NB) != 0)
        LogPrintf("running: Sperre nicht erhalten (%s)", std::strerror(errno));
    writeControlFile(DataFolderFile("recentmodul"), CurrentEdition().programName);
    return r;
}

void RemoveRunningFile()
{
    if (g_runningFd < 0)
        return;
    unlink(DataFolderFile("running").c_str());
    close(g_runningFd);
    g_runningFd = -1;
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
        return true;
    }
    // A folder (or any other thing) by that name could never be removed, so it would end
    // every start: it is no stop, and it is logged once while it stays.
    if (!g_oddStopLogged) {
        LogPrintf("Stopdatei ist keine Datei, ignoriert: %s", StopFilePath);
        g_oddStopLogged = true;
    }
    return false;
}

void DeleteStopFile()
{
    unlink(vxplat_cp1252_to_utf8(StopFilePath).c_str());
}
