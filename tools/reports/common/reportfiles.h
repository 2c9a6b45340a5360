// Files of the report tools: logs read as outside input (only regular files, opened
// without blocking or following a link, only their last bytes in whole lines), reports
// written by a temporary name and rename, documents opened with the desktop's program.
//
// Folder and file names are Windows-1252, as everywhere in the programs; they become
// the platform's names at these functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The end of a file as far as a report takes it.
struct ReportFileTail {
    std::string bytes;       // NUL bytes became blanks
    uint64_t omitted = 0;    // bytes before the tail that were left out
};

// Reads the file name (in the folder open as dirfd; AT_FDCWD for none): it must be a
// regular file and no link; it is opened without blocking (a FIFO never waits). Of a
// file longer than max only its last max bytes are taken, from the first line that
// begins inside them (nothing when no line does). False when the file cannot be read.
bool ReportReadTail(int dirfd, const char* platformName, size_t max, ReportFileTail* out);
bool ReportReadTail(const std::string& file, size_t max, ReportFileTail* out);

// The names (the platform's, as they stand) of the folder open as dirfd that end in the
// suffix, without regard to case, in the order of their bytes.
std::vector<std::string> ReportListFolder(int dirfd, const char* suffix);

// A platform name as it is shown: UTF-8 to Windows-1252, each byte that is no part of a
// character of Windows-1252 (a broken sequence, a character outside it) a '?'.
std::string ReportShownName(const std::string& platformName);

// The folder's real name (links resolved, Windows-1252); "" when it does not exist.
std::string ReportRealPath(const std::string& path);
// Whether path (a real name) is folder (a real name) or lies below it.
bool ReportInsideFolder(const std::string& path, const std::string& folder);

// Writes the bytes to the file by a temporary name in its folder and a rename over it;
// the old file stays when anything fails. False then.
bool ReportWriteFile(const std::string& file, const std::string& bytes);

// Opens a file with the desktop's program for it (xdg-open, by argument vector); a
// relative name is taken from the thread's current folder, as ReportWriteFile takes it.
// False when it could not be started.
bool ReportOpenDocument(const std::string& file);

// Every line end (CR LF, a lone LF, a lone CR) written as CR LF.
std::string ReportCrLf(const std::string& text);
