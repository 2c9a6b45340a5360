// Whole-file reads and writes, existence and size tests, folders and copying.
// Names use '/'; relative names are taken from the thread's current folder
// (vexa/core/files/curdir.h).
#pragma once

#include <cstdio>
#include <string>

// Size in bytes; -1 when the file cannot be opened for reading (or is a folder).
// Sizes beyond the int range are given as the largest int.
int vxfile_size(const char* name);
// Size of an open file; its position is kept. -1 on failure.
int vxfile_streamsize(FILE* file);
// The file can be opened for reading (a folder is no file).
bool vxfile_exists(const char* name);
// The folder can be opened for listing.
bool vxdir_exists(const char* name);

// Reads n bytes (n = 0: the whole file) into buffer, which has room bytes; never
// more than room are written. False when the file is missing (buffer untouched) or
// when what was asked for did not fit (then the first room bytes are there).
bool vxfile_readn(void* buffer, int room, const char* name, int n);
// The whole file, as vxfile_readn with n = 0.
bool vxfile_read(void* buffer, int room, const char* name);
// The whole file followed by a NUL; a file that does not fit is cut at room - 1
// bytes (still ended by a NUL) and false is returned.
bool vxfile_readtext(char* buffer, int room, const char* name);
// The whole file, read into a string of its size in one go (a file whose size is unknown or
// changes while read, such as one of /proc, in growing pieces); false when the file is
// missing or a read fails (out then holds what was read).
bool vxfile_readall(const char* name, std::string& out);

// Creates or replaces the file with n bytes of data (n = 0: the string length of
// data). False when it cannot be created or written.
bool vxfile_write(const void* data, const char* name, int n);
bool vxfile_writetext(const char* text, const char* name);

// fopen for the library's names (relative ones from the thread's folder). The file is
// open close-on-exec: no child program inherits it.
FILE* vxfile_open(const char* name, const char* mode);
// A name beside base that no file is likely to have yet: base followed by six random
// letters and digits; "" when no random bytes are to be had.
std::string vxfile_randomname(const std::string& base);
// Writing a file that replaces name only once it is whole: the open makes a new file
// (mode 0666 less the umask) under a temporary name in the same folder and gives it out
// for writing ("wb"; null when it cannot be made); the finish closes it and, when ok and
// the close succeeded, renames it over name, else removes it. True when name now holds
// the new file.
struct vxReplaceFile {
    FILE* file = nullptr;
    std::string temp, path;
};
bool vxfile_beginreplace(vxReplaceFile* r, const char* name);
bool vxfile_finishreplace(vxReplaceFile* r, bool ok);
// Opens a file for reading as a descriptor (close-on-exec); -1 for a folder, named pipe
// or socket, or when it cannot be opened. The open never waits.
int vxfile_openread(const char* name);

bool vxdir_create(const char* name);
// Removes the (empty) folder named printf-style.
bool vxdir_remove(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Copies source over target (replacing it). Returns the number of bytes copied,
// 0 for an empty file, -1 on failure (missing source, source and target the same
// file, target not writable, a failed read or write).
int vxllgui_copyfile(const char* source, const char* target);
// Copies source into the folder target (as target/<name of source>) when target is an
// existing folder, else to the file target. A source name of "." or ".." copies
// nothing (0). Returns what vxllgui_copyfile returns.
int vxfile_copytodir(const char* source, const char* target);
// Resets the file search, then copies every file it finds for pattern into dir.
// Returns the sum of the sizes copied.
int vxfile_copymatching(const char* pattern, const char* dir);
// Resets the file search, then deletes every file it finds for the printf-style
// pattern; true.
bool vxfile_deletematching(const char* format, ...) __attribute__((format(printf, 1, 2)));
