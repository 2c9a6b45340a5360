// A "mailto:" address with subject and body, for the user's own mail program.
#pragma once

#include <string>

// "mailto:" address "?subject=" subject "&body=" body. The texts are Windows-1252; they
// are written as UTF-8 and every byte that is not a letter, a digit or one of "-._~"
// (and '@' in the address) percent-encoded, so blanks, '&', '?', '%' and line ends stay
// part of their field.
std::string ReportMailtoUrl(const std::string& address, const std::string& subject, const std::string& body);
