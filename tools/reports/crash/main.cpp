// The crash reporter's main function.
#include "tools/reports/crash/crashreport.h"

#include "game/common/folder_rules.h"
#include "tools/reports/common/reportfiles.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/dates.h"

void CrashReportMain()
{
    // The game's settings folder, where its log lies, whatever the switches say. Without
    // one the report holds no logs, and the program folder is the working folder.
    FolderSources sources;
    std::string settings, failure;
    if (!FolderSourcesOfProcess(sources, failure) || !SettingsFolderFor(sources, settings, failure)) {
        settings.clear();
        ShowUnusableFolderName();
    }
    vxdir_setcurrent(settings.empty() ? sources.programDir.c_str() : settings.c_str());

    int64_t code = vxgetcmdoptionintdef("code", 0);
    int64_t address = vxgetcmdoptionintdef("adr", 0);
    std::string report = BuildCrashReport(settings, code, address, vxdate_now());
    if (!settings.empty())
        ReportWriteFile(settings + "/" + CrashReportFileName, report);

    CrashReport.mail = ReportMailLoad(settings, sources.programDir);
    CrashReportShow(report);
}
