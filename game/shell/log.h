// The game's log, "log/quorbel_log.txt" in the settings folder.
#pragma once

// Appends one line: the local date and time, the text (cut at 999 bytes), CR LF. The
// line is written whole with one write on an append descriptor, so lines of threads and
// of other programs never mix. Nothing is written when the file cannot be opened.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Keeps the log below 1 MB: a log of more than 1,048,576 bytes is copied to
// "log/quorbel_log_old.txt" and then keeps only its bytes from offset 948,576 on.
// Called once at start-up before the first line of the run.
void RotateLog();
