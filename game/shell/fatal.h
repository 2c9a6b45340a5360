// The end of the program on an error it cannot go on from.
#pragma once

// Logs "Fehler: " and the text, "!!!!!!!!!!" and " ", shows the same text in the
// message box and ends the program with exit code 1. The running marker stays. When the
// folder rules refused a folder for its name (game/common/folder_rules.h), the desktop's
// box names that folder instead, and nothing is logged.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
