// The restart's argument vector and its start.
#include "game/shell/startup/restart.h"

#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <climits>
#include <unistd.h>

std::vector<std::string> RestartArguments()
{
    std::vector<std::string> args;
    args.push_back(std::string(ProgramDir) + "/" + (PortableCopy.load() ? "quorbel" : CurrentEdition().programName));
    if (vxhascmdoption("localdir"))
        args.push_back("-localdir");
    char appDir[vxarg_buffer];
    if (vxgetcmdoption("AppDir", appDir, sizeof appDir)) {
        // A relative folder was taken from the folder the process started in (the
        // folder changers move only the threads' folders).
        std::string folder = appDir;
        char cwd[PATH_MAX];
        if (folder[0] != '/' && getcwd(cwd, sizeof cwd))
            folder = vxplat_utf8_to_cp1252(cwd) + "/" + folder;
        args.push_back("-AppDir=" + folder);
    }
    return args;
}

bool StartProgramAgain()
{
    std::vector<std::string> args = RestartArguments();
    bool ok = vxplat_start_detached("program", args);
    if (!ok) {
        LogPrintf("Neustart fehlgeschlagen: %s", args[0].c_str());
        ShowMessageBox("Das Programm konnte nicht neu gestartet werden. Bitte starten Sie es noch einmal.");
    }
    return ok;
}
