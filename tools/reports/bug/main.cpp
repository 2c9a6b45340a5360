// The bug-report tool's main function: the game is asked to end, the folders are fixed,
// the form runs.
#include "tools/reports/bug/bugreport.h"

#include "game/common/folder_rules.h"
#include "tools/reports/common/notice.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <unistd.h>

std::vector<std::string> BugReportStopCommand(const FolderSources& sources)
{
    std::vector<std::string> argv = {vxplat_cp1252_to_utf8((sources.programDir + "/stopquorbel").c_str())};
    if (sources.localdir)
        argv.push_back("-localdir");
    if (sources.hasAppDir) {
        std::string dir = sources.appDir;
        if (dir.empty() || dir[0] != '/')
            dir = dir.empty() ? sources.startDir : sources.startDir + "/" + dir;
        argv.push_back(vxplat_cp1252_to_utf8(("-AppDir=" + dir).c_str()));
    }
    return argv;
}

void BugReportMain()
{
    FolderSources sources;
    std::string failure;
    if (!FolderSourcesOfProcess(sources, failure)) {
        ReportMessage(failure.c_str());
        return;
    }
    // A game still running ends: the stop tool beside this one, with the switches that
    // choose the same data folder.
    vxplat_start_detached("program", BugReportStopCommand(sources));

    // The tools' data folder ("localdir", "AppDir", else the settings folder; the tools
    // know no network set-up) is the working folder, where the mail log lies. The game's
    // log lies in the settings folder whatever the switches say.
    std::string settings;
    if (!SettingsFolderFor(sources, settings, failure))
        settings.clear();
    if (!DataFolderFor(sources, false, BugReport.dataDir, failure) || !vxdir_setcurrent(BugReport.dataDir.c_str())) {
        ReportMessage(failure.empty() ? ("Der Ordner " + BugReport.dataDir + " fehlt.").c_str() : failure.c_str());
        return;
    }
    BugReport.logFile = (settings.empty() ? sources.programDir : settings) + "/" + BugReportLogName;
    BugReport.mail = ReportMailLoad(settings, sources.programDir);

    BugReportRun();

    // The mail log goes with the tool.
    unlink(vxplat_cp1252_to_utf8((BugReport.dataDir + "/socket.log").c_str()).c_str());
}
