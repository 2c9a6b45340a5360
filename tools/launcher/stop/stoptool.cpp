// The stop tool.
#include "tools/launcher/stop/stoptool.h"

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

// A live game holds the lock of its "running" file (path in UTF-8); a leftover of a
// killed one holds none.
bool gameRuns(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

} // namespace

void StopToolMain()
{
    if (ChdirToolDataDir() != 0)
        fail(ToolFolderFailure());
    std::string stop = std::string(ToolDataDir()) + "/" + GameStopFile;
    if (!vxfile_writetext(StopFileContent(ToolNetworkMode()).c_str(), stop.c_str()))
        fail("Stopdatei kann nicht geschrieben werden: " + stop);
    if (!WriteLauncherStopNote(ToolDataDir()))
        fail(std::string("Datei kann nicht geschrieben werden: ") + ToolDataDir() + "/" + LauncherStopNote);
    double start = realSeconds();
    waitRealSeconds(StopToolWaitSeconds);
    std::string stopPath = vxpath_resolve(stop.c_str());
    std::string running = vxpath_resolve((std::string(ToolDataDir()) + "/running").c_str());
    while (vxrunning() && access(stopPath.c_str(), F_OK) == 0 && gameRuns(running) &&
           realSeconds() - start < StopToolLongestWaitSeconds)
        waitRealSeconds(0.1);
    unlink(stopPath.c_str());
}
