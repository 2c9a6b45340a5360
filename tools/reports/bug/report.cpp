// The bug report's text and the log's tail.
#include "tools/reports/bug/bugreport.h"

#include "tools/reports/common/reportfiles.h"
#include "vexa/core/files/dates.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/richtext/rtfedit.h"

#include <cstdio>
#include <ctime>

// BugReportMain fills this before the form runs; BuildBugReport reads logFile from it and the mail
// sending reads dataDir.
BugReportState BugReport;

namespace {

size_t lineStart(const std::string& text, size_t at)
{
    // Finds the start of the line that holds position at by searching for the '\n' before it; at
    // 0, or no earlier newline, gives 0. Example: "ab\ncd" at 4 finds the '\n' at 2 and gives 3.
    size_t lf = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
    return lf == std::string::npos ? 0 : lf + 1;
}

} // namespace

std::string BugReportLogTail(const std::string& log)
{
    size_t last = log.rfind('#');
    if (last == std::string::npos)
        return log;
    size_t start = lineStart(log, last);
    // Example: the last '#' sits on a line starting at 1500, which is above 1000, so the search
    // goes back from 1499; a '#' at 200 moves the start to that line's start, and none moves it to
    // 0.
    if (start > BugReportOneRunMax) {
        size_t before = log.rfind('#', start - 1);
        start = before == std::string::npos ? 0 : lineStart(log, before);
    }
    return log.substr(start);
}

std::string BugReportText(const BugReportFields& f, const std::string& logTail, int64_t now)
{
    // localtime_r gives local time with the month counted from 0 and the year from 1900, hence the
    // +1 and +1900.
    time_t t = time_t(now);
    struct tm lt = {};
    localtime_r(&t, &lt);
    char made[64];
    std::snprintf(made, sizeof made, "Erstellt %02d.%02d.%04d %02d:%02d:%02d\r\n\r\n", lt.tm_mday, lt.tm_mon + 1,
                  lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec);
    std::string r = "Quorbel Fehlerbericht\r\n";
    r += made;
    r += "Name: " + f.name + "\r\n";
    r += "E-Mail: " + f.mail + "\r\n\r\n";
    // Only the description goes through ReportCrLf; name and mail are put in as typed.
    r += "Fehlerbeschreibung:\r\n" + ReportCrLf(f.description) + "\r\n\r\n";
    r += "Logdatei:\r\n" + logTail;
    return r;
}

std::string BuildBugReport()
{
    BugReportFields f;
    // Without a page the fields stay empty and the report is still built.
    if (BugReportPage) {
        f.name = BugReportPage->getText("liName");
        f.mail = BugReportPage->getText("liMail");
        if (auto* ed = static_cast<vxRTFEdit*>(BugReportPage->element("edFehler")))
            f.description = ed->getText();
    }
    ReportFileTail log;
    // With no log, or one that cannot be read, the tail is "": BugReportLogTail returns an input
    // that holds no '#' unchanged.
    if (BugReport.logFile.empty() || !ReportReadTail(BugReport.logFile, BugReportLogMax, &log))
        log.bytes.clear();
    return BugReportText(f, BugReportLogTail(log.bytes), vxdate_now());
}
