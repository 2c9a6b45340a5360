// quorbel_crashreport, the crash reporter: a game program that crashed starts it with
// "-code=<signal> -adr=<fault address>" (decimal, the address 64 bits). It works in the
// game's settings folder, gathers the game's logs into a report, shows the report in a
// window, and lets the user save it, open a prepared mail in their own mail program, or
// mail it over SMTP with the settings of "reportmail.ini".
//
// The report (CR LF line ends), built in memory and kept as "quorbel_crashreport.txt"
// in the settings folder (written by a temporary name and rename):
//   QUORBEL Crash Report 14.12.2026 10:31:07 b@7ffd2a10 
//   +++ quorbel_log.txt            every "*.txt" of "log", in name order, framed
//   ...its lines...
//   +++ -----
//   +++ x.log                      every "*.log" of the extra folder ("log" itself unless a
//   ...                            log line "... varneldir: <folder>" names another), framed
//   +++ -----
//   +++ <file>                     the extra file a line "load CurrentProject=<file>" names
//   ...its lines...
// Logs are outside input: only regular files, opened without blocking or following a
// link; of each its last 2,000,000 bytes in whole lines, 4,500,000 bytes of them in all,
// a cut marked by a line "+++ (gekürzt: ...)"; NUL bytes as blanks. The extra folder and
// file are taken only when they lie inside the settings folder (log lines carry names
// players typed), and never "reportmail.ini".
#pragma once

#include "tools/reports/common/mailsettings.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct vxWindow;
struct vxGUIScript;

constexpr const char* CrashReportFileName = "quorbel_crashreport.txt";
constexpr size_t CrashReportFileMax = 2000000;
constexpr size_t CrashReportLogMax = 4500000;
constexpr const char* CrashReportSubject = "QUORBEL crash report";
constexpr const char* CrashReportMailtoSubject = "QUORBEL Crash Report";
constexpr const char* CrashReportMailtoBody =
    "Bitte f\374gen Sie hier den Fehlerbericht und die Beschreibung ein. Vielen Dank!";
constexpr const char* CrashReportWindowOptions =
    "QUORBEL Crash Report,x=50%,y=50%,xs=700,ys=430,bgcolor=c0c0ff,modal,nosizemenu,noclose,noquit";

// The report of the logs below settingsDir (Windows-1252, absolute; "" for none) at the
// local time of now (seconds since 1970), with the code and the address in hexadecimal.
std::string BuildCrashReport(const std::string& settingsDir, int64_t code, int64_t address, int64_t now);

// The report's window while it is open (tests find its elements by name).
struct CrashReportState {
    vxWindow* window = nullptr;
    vxGUIScript* page = nullptr;
    ReportMailSettings mail;
};
extern CrashReportState CrashReport;

// The mail module gets the server, port, login, plainauth and trust file of the settings.
void SetReportMailServer();

// The page of the window, for the report address.
std::string CrashReportPageText(const std::string& address);

// Shows the report in the window (in "Courier New" at 8 points) and runs it until
// Escape, F10, the window's close or a sent mail; mail settings from CrashReport.mail.
void CrashReportShow(const std::string& report);

// The program's main function: the settings folder, the report, the window.
void CrashReportMain();
