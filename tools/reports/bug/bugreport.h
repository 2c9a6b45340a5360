// fehlerbericht, the bug-report tool: the user describes a problem in a form (name,
// mail address, description); the description and the tail of the game's log are saved
// as a text file, which is then opened, or mailed over SMTP with the settings of
// "reportmail.ini". At its start it starts "stopquorbel", so that a game still running
// ends; it works in the tools' data folder ("-localdir" and "-AppDir=" choose it) and
// reads the log in the settings folder, where the game writes it.
//
// The report (CR LF line ends):
//   Quorbel Fehlerbericht
//   Erstellt 14.12.2026 10:31:07
//
//   Name: <liName>
//   E-Mail: <liMail>
//
//   Fehlerbeschreibung:
//   <edFehler>
//
//   Logdatei:
//   <the log's tail as it stands in the file>
#pragma once

#include "tools/reports/common/mailsettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct vxWindow;
struct vxGUIScript;

constexpr const char* BugReportWindowOptions = "Quorbel Fehlerbericht,x=50%,y=50%,bgcolor=white,xs=600,ys=550";
constexpr const char* BugReportSubject = "Fehlerbericht aus Programm";
constexpr const char* BugReportLogName = "log/quorbel_log.txt";
// Of the log only its last bytes are read, in whole lines.
constexpr size_t BugReportLogMax = 3000000;
// A start line that lies further into the log than this brings the run before it along.
constexpr size_t BugReportOneRunMax = 1000;

// The page's window and page, made before the main function and freed after it.
extern vxWindow* BugReportWindow;
extern vxGUIScript* BugReportPage;
// Idempotent; InitBugReportGlobals registers FreeBugReportGlobals as an exit function.
void InitBugReportGlobals();
void FreeBugReportGlobals();

struct BugReportState {
    ReportMailSettings mail;
    std::string dataDir;   // the tools' data folder ("" when it could not be fixed)
    std::string logFile;   // the settings folder's log, absolute
};
extern BugReportState BugReport;

struct BugReportFields {
    std::string name, mail, description;
};

// The log's tail: the whole log when it holds no '#'; else from the start of the line of
// its last '#' (a game's start line is "##### Start #####"), or, when that line starts
// more than 1000 bytes into the log, from the start of the line of the '#' before it
// (the log's start when there is none).
std::string BugReportLogTail(const std::string& log);
// The report's text at the local time of now (seconds since 1970).
std::string BugReportText(const BugReportFields& fields, const std::string& logTail, int64_t now);
// The report of the page's fields and the tail of BugReport.logFile, now.
std::string BuildBugReport();

// The page for the bug report's address.
std::string BugReportPageText(const std::string& address);
// Opens the window and runs the form until it is closed, saved or mailed.
void BugReportRun();

// The stop tool's argument vector (Windows-1252, as every start takes it): "stopquorbel"
// in the program folder, with "-localdir" and "-AppDir=<absolute folder>" when this tool
// got them.
std::vector<std::string> BugReportStopCommand();

// The program's main function.
void BugReportMain();
