// What the report tools say when a report cannot be mailed: a setting that keeps the
// mail from going (said before any connection), or the cause the mail module met.
#pragma once

#include "tools/reports/common/mailsettings.h"

#include <string>
#include <vector>

// An address setting of the report tools: its key in the file and its value.
struct ReportMailAddress {
    const char* key;
    std::string value;
};
// Why a report cannot be mailed with the settings, said before any connection (the
// settings' problem, an address missing or not sendable, no server): the text of the
// box; "" when the mail can go.
std::string ReportMailCheck(const ReportMailSettings& s, const std::vector<ReportMailAddress>& addresses);
// Why the last mail failed (vxmail_lastcause, the server's reply where it refused), in
// the words of the box, naming the setting to look at where there is one.
std::string ReportMailFailureText(const ReportMailSettings& s);
// How an address stands on the tools' pages: the address, or, when none is set, that
// reportmail.ini names none.
std::string ReportMailShownAddress(const std::string& address);
