// Reads, writes, copies and comparisons of byte ranges of open files, each done whole
// (short transfers and interrupts are carried on).
#pragma once

#include <cstddef>
#include <sys/types.h>

// n bytes at offset at; false at the end of the file or on an error.
bool ReadFileAt(int fd, char* to, size_t n, off_t at);
bool WriteFileAt(int fd, const char* from, size_t n, off_t at);
// Copies bytes [from, to) of source to target, starting at the target's offset 0.
bool CopyFileBytes(int source, int target, off_t from, off_t to);
// Whether b is size bytes long and holds the same bytes as the first size bytes of a.
bool SameFileBytes(int a, int b, off_t size);
// Flushes a file or folder (a platform name) to disk; false when it cannot.
bool SyncPath(const char* name);
