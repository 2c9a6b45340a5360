// Byte ranges of open files.
#include "game/shell/filebytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Each copy uses one buffer of this size and each comparison two, so a range of any length is
// handled in 64 KiB steps.
constexpr size_t kChunk = 65536;
}

bool ReadFileAt(int fd, char* to, size_t n, off_t at)
{
    while (n > 0) {
        ssize_t r = pread(fd, to, n, at);
        // An interrupt before any byte arrives repeats the same read at the same offset.
        if (r < 0 && errno == EINTR)
            continue;
        // A read of 0 bytes means the file ended before n bytes came, which gives false as an
        // error does.
        if (r <= 0)
            return false;
        to += r;
        n -= (size_t)r;
        at += r;
    }
    return true;
}

bool WriteFileAt(int fd, const char* from, size_t n, off_t at)
{
    while (n > 0) {
        ssize_t w = pwrite(fd, from, n, at);
        if (w < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes also counts as a failure, so the loop cannot spin without progress.
        if (w <= 0)
            return false;
        from += w;
        n -= (size_t)w;
        at += w;
    }
    return true;
}

bool CopyFileBytes(int source, int target, off_t from, off_t to)
{
    std::string chunk(kChunk, 0);
    char* buffer = chunk.data();
    for (off_t at = from; at < to;) {
        // For from 0 and to 100000 the steps are 65536 bytes and then 34464.
        size_t n = (size_t)(to - at) < kChunk ? (size_t)(to - at) : kChunk;
        // Target offset at - from puts source byte from at target offset 0; the target is not
        // truncated, so anything beyond the copied range stays.
        if (!ReadFileAt(source, buffer, n, at) || !WriteFileAt(target, buffer, n, at - from))
            return false;
        at += (off_t)n;
    }
    return true;
}

bool SameFileBytes(int a, int b, off_t size)
{
    struct stat st;
    // A b of the wrong length fails before any read; a short a fails later through ReadFileAt.
    if (fstat(b, &st) != 0 || st.st_size != size)
        return false;
    std::string chunks(2 * kChunk, 0);
    char* bufa = chunks.data();
    char* bufb = bufa + kChunk;
    for (off_t at = 0; at < size;) {
        size_t n = (size_t)(size - at) < kChunk ? (size_t)(size - at) : kChunk;
        if (!ReadFileAt(a, bufa, n, at) || !ReadFileAt(b, bufb, n, at) || std::memcmp(bufa, bufb, n) != 0)
            return false;
        at += (off_t)n;
    }
    return true;
}

bool SyncPath(const char* name)
{
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Only fsync's result counts; opening read-only also works for a folder.
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}
