// The bug-report tool's main function: the game is asked to end, the folders are fixed,
// the form runs.
#include "tools/reports/bug/bugreport.h"

#include "game/common/folder_rules.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "tools/reports/common/notice.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <unistd.h>

std::vector<std::string> BugReportStopCommand()
{
    // Windows-1252 names: the start converts every argument to the Linux name.
    std::vector<std::string> argv = {std::string(ToolProgramDir()) + "/stopquorbel"};
    for (const std::string& s : ToolFolderSwitches())
        argv.push_back(s);
    return argv;
}

namespace {

// A folder refused for its name is named in the desktop's box, any other failure in the
// library's; the tool ends with 1.
[[noreturn]] void folderFailure()
{
    if (!ShowUnusableFolderName())
        ReportMessage(ToolFolderFailure());
    vxfinish(1);
}

} // namespace

void BugReportMain()
{
    if (ChdirToolProgramDir() != 0)
        folderFailure();
    // A game still running ends: the stop tool beside this one, with the switches that
    // choose the same data folder.
    vxplat_start_detached("program", BugReportStopCommand());

    // The game's log lies in the settings folder whatever the switches say; without one,
    // the program folder's is read.
    std::string settings = ChdirToolSettingsDir() == 0 ? ToolSettingsDir() : "";
    // The tools' data folder is the working folder, where the mail log lies.
    if (ChdirToolDataDir() != 0)
        folderFailure();
    BugReport.dataDir = ToolDataDir();
    BugReport.logFile = (settings.empty() ? std::string(ToolProgramDir()) : settings) + "/" + BugReportLogName;
    BugReport.mail = ReportMailLoad(settings, ToolProgramDir());

    BugReportRun();

    // The mail log goes with the tool.
    unlink(vxplat_cp1252_to_utf8((BugReport.dataDir + "/socket.log").c_str()).c_str());
}
