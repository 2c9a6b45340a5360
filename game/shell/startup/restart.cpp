// The restart's argument vector and its start.
#include "game/shell/startup/restart.h"

#include "game/common/folder_rules.h"
#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/platform/services.h"

std::vector<std::string> RestartArguments()
{
    std::vector<std::string> args;
    args.push_back(std::string(ProgramDir) + "/" + (PortableCopy.load() ? "quorbel" : CurrentEdition().programName));
    // The folder switches as the rules read them: a relative "AppDir" made absolute from
    // the folder the process started in (the folder changers move only the threads'
    // folders).
    FolderSources sources;
    std::string failure;
    if (FolderSourcesOfProcess(sources, failure))
        for (const std::string& s : FolderSwitchesToPassOn(sources))
            args.push_back(s);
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
