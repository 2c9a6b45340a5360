// The game's log, "log/quorbel_log.txt" in the settings folder.
#pragma once

#include <cstdint>

// Appends one line: the local date and time, the text (cut at 999 bytes), CR LF. The
// line is written whole with one write on an append descriptor, so lines of threads and
// of other programs never mix. Nothing is written when the file cannot be opened.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A line that outside input can repeat without bound (one per damaged line of a file):
// the first LogRepeatShown repetitions of a pass are logged, the others only counted, and
// LogRepeatTotal logs their number once at the pass's end.
struct LogRepeat {
    int64_t count = 0;
};
constexpr int64_t LogRepeatShown = 5;
// Counts one repetition; true while it is one of the first LogRepeatShown (log it).
bool LogRepeatDue(LogRepeat& r);
// When more came than were logged: "<text> (<count> mal)".
void LogRepeatTotal(const LogRepeat& r, const char* text);

// Keeps the log below 1 MB: a log of more than 1,048,576 bytes is copied to
// "log/quorbel_log_old.txt" and then keeps only its bytes from offset 948,576 on.
// Called once at start-up before the first line of the run.
void RotateLog();
