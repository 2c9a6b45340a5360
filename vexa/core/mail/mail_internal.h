// What the files of the mail module share (not for use outside it).
#pragma once

#include "vexa/core/mail/mail.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vxmail_internal {

// Texts that never reach the log: each occurrence in a line is written as "***".
void log_setsecrets(std::vector<std::string> secrets);
// While held (one mail), "socket.log" stays open between lines; the last release
// closes it.
void log_hold(bool on);

// An address for the envelope and the header (vxmail_addressok).
bool addressok(const char* address);
// The cause of the present send's failure: the first one set holds until the next send
// (resetcause).
void setcause(vxmail_cause cause);
void resetcause();
// The server's reply line kept for vxmail_lastreply (secrets written "***"; nothing
// while the log is suppressed).
void setlastreply(const std::string& line);
// The subject for its header line: CR and LF become blanks; cut so that the line
// "subject:" + text keeps to 998 bytes.
std::string cleansubject(const char* subject);
// The "Date" header's value for a time (seconds since 1970), in local time:
// "Tue, 03 Mar 2026 14:05:09 +0100".
std::string datevalue(int64_t seconds);
// The name for EHLO: the computer's name when it is made of letters, digits, '.' and
// '-' only, else the address literal "[" + local address + "]".
std::string ehloname(const std::string& computername, const std::string& localaddress);
// An EHLO reply (its lines, each ended by LF) offers the extension: a line whose text
// after the code and separator begins with the keyword as a whole word.
bool offers(const std::string& ehloreply, std::string_view keyword);
// A body line cut into the lines it is sent as: at most 998 bytes each (an empty line
// is one empty piece).
void bodypieces(std::string_view line, std::vector<std::string_view>& pieces);

} // namespace vxmail_internal
