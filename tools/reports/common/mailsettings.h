// The mail settings of the report tools: "reportmail.ini", read from the settings folder
// and, when there is none there, from the program folder, where the shipped one lies.
// No server, login or address is written in the code.
//
//   # lines starting with '#' or ';' and "[section]" lines are passed over
//   host=smtp.example.org
//   port=25
//   user=...
//   password=...
//   plainauth=0          1 allows the login in the clear to a server off this machine
//   trustfile=           a PEM file the server's certificate is checked against
//   crashto=...          the crash report's address (sender and recipient)
//   bugto=...            the bug report's recipient
//   from=...             the bug report's sender
//
// The file may be Windows-1252 or UTF-8 (as an editor writes it, with or without a
// byte-order mark). Keys without regard to case, blanks around keys and values dropped;
// a later line overrides an earlier one. A relative trust file is taken from the file's
// folder. An address may be written in angle brackets ("<crash@schule.example>").
#pragma once

#include <string>

constexpr const char* ReportMailFileName = "reportmail.ini";
constexpr int ReportMailDefaultPort = 25;
// Larger files are not settings: they are not read.
constexpr size_t ReportMailFileRoom = 65536;

struct ReportMailSettings {
    std::string host;
    int port = ReportMailDefaultPort;
    std::string user, password;
    bool plainAuth = false;
    std::string trustFile;
    std::string crashTo, bugTo, from;
    std::string source;   // the file read ("" when none could be)
    std::string problem;  // why no file was read (a box's text), "" when one was
};

// The settings of a file's bytes; folder is the file's (for a relative trust file). A
// port that is no number from 1 to 65535 keeps 25.
ReportMailSettings ReportMailParse(const std::string& bytes, const std::string& folder);
// The settings folder's file, else (when there is none) the program folder's. A settings
// folder's file that is there but cannot be read (too large, a folder, unreadable) is not
// passed over for the shipped one: the settings stay empty and problem says why.
ReportMailSettings ReportMailLoad(const std::string& settingsDir, const std::string& programDir);
// Hands the server, the login, plainauth and the trust file to the mail module.
void ReportMailApply(const ReportMailSettings& s);

