// Stands in for a game program in the whole-system and X server tests (copied into a
// fixture program folder as "quorbel-d1", ...): it opens a window titled after its file
// ("Quorbel-D1"), keeps "running" in the tools' data folder while it runs, looks for the
// stop file there every 20 ms and, finding it, appends "Stopdatei gefunden" to
// "<its file>.log", deletes the stop file and ends with 0, as a game does. F10 and
// Escape end it as well.
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/files/files.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/window/window.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void note(const std::string& logFile, const char* line)
{
    if (std::FILE* f = std::fopen(logFile.c_str(), "ab")) {
        std::fprintf(f, "%s\n", line);
        std::fclose(f);
    }
}

void GameStandInMain()
{
    char path[4096];
    vxprogrampath(path, sizeof path);
    std::string self = path;
    std::string name = self.substr(self.rfind('/') + 1);
    std::string title = name;
    title[0] = (char)std::toupper((unsigned char)title[0]);
    if (size_t d = title.rfind("-d"); d != std::string::npos)
        title[d + 1] = 'D';
    std::string logFile = self + ".log";
    if (ChdirToolDataDir() != 0) {
        note(logFile, ToolFolderFailure());
        vxfinish(2);
    }
    std::string dataDir = ToolDataDir();
    std::string running = dataDir + "/running", stop = dataDir + "/stop";
    vxfile_writetext(".", running.c_str());
    note(logFile, ("Datenordner " + dataDir).c_str());

    vxgui_init();
    vxWindow window;
    window.open("%s,xs=400,ys=300", title.c_str());
    vxTimer timer(20);
    while (int code = vxevent_wait()) {
        if (code == vxkey_f10 || code == vxkey_escape || code == window.head.codes[0])
            break;
        if (code == timer.eventCode && vxfile_exists(stop.c_str())) {
            note(logFile, "Stopdatei gefunden");
            unlink(stop.c_str());
            break;
        }
    }
    timer.stop();
    window.close();
    unlink(running.c_str());
}

} // namespace

VXPROGRAM_MAIN(GameStandInMain);
