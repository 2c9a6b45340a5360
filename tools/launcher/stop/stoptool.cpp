// The stop tool.
#include "tools/launcher/stop/stoptool.h"

#include "game/common/controlfiles.h"
#include "game/common/folder_rules.h"
#include "tools/launcher/tooldir/stopnote.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& text)
{
    // A folder whose name the tool cannot hold is named in the desktop's box as well.
    if (!ShowUnusableFolderName())
        std::fprintf(stderr, "stopquorbel: %s\n", vxplat_cp1252_to_utf8(text.c_str()).c_str());
    vxfinish(1);
}

double realSeconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The tool opens no window, so nothing but the clock ends its wait: it is real time on
// every backend. (Without a display the headless backend runs, whose virtual clock would
// let the wait pass at once, and the file would be gone before any program looked.)
void waitRealSeconds(double seconds)
{
    constexpr double step = 0.05;
    double start = realSeconds();
    for (;;) {
        vxllgui_pumpmessages();
        // Asked to end (a logout, Ctrl+C): the file goes now, never left to end a later
        // start.
        if (!vxrunning())
            return;
        double left = seconds - (realSeconds() - start);
        if (left <= 0)
            return;
        double nap = std::min(left, step);
        timespec t{time_t(nap), long((nap - double(time_t(nap))) * 1e9)};
        nanosleep(&t, nullptr);
    }
}

// The game of this computer that runs now: an open descriptor of the "running" file (path
// in UTF-8) whose lock a live game holds, -1 when none does (a leftover of a killed game
// holds none). The descriptor keeps the game's file at hand however the file's name is
// taken over later.
int liveGame(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return fd;
    close(fd);
    return -1;
}

// The game still holds the lock of its file.
bool stillRuns(int game)
{
    if (game < 0)
        return false;
    if (flock(game, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    flock(game, LOCK_UN);
    return false;
}

// Writes the stop file as a new file (a game tells a stop written after its start by
// the file, never by its name).
bool writeStopFile(const std::string& path, const std::string& content)
{
    vxReplaceFile r;
    if (!vxfile_beginreplace(&r, path.c_str()))
        return false;
    bool ok = std::fputs(content.c_str(), r.file) >= 0;
    return vxfile_finishreplace(&r, ok);
}

} // namespace

void StopToolMain()
{
    StopTool(StopToolLongestWaitSeconds);
}

void StopTool(double longestWaitSeconds)
{
    if (ChdirToolDataDir() != 0)
        fail(ToolFolderFailure());
    bool network = ToolNetworkMode();
    std::string data = ToolDataDir();
    std::string stop = data + "/" + StopFileFor(network);
    std::string running = data + "/" + (network ? ComputerControlFile(RunningFileName) : RunningFileName);
    int game = liveGame(vxpath_resolve(running.c_str()));
    if (!writeStopFile(stop, StopFileContent(network)))
        fail("Stopdatei kann nicht geschrieben werden: " + stop);
    if (!WriteLauncherStopNote(data, network))
        fail("Datei kann nicht geschrieben werden: " + data + "/" + LauncherStopNoteFor(network));
    double start = realSeconds();
    waitRealSeconds(StopToolWaitSeconds);
    while (vxrunning() && stillRuns(game) && realSeconds() - start < longestWaitSeconds)
        waitRealSeconds(0.1);
    unlink(vxpath_resolve(stop.c_str()).c_str());
    bool late = vxrunning() && stillRuns(game);
    if (game >= 0)
        close(game);
    if (late)
        fail("Quorbel l\344uft noch: das Spiel hat sich in " + std::to_string(int(longestWaitSeconds)) +
             " Sekunden nicht beenden lassen (Datenordner " + data + ").");
}
