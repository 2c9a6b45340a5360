// Files a fuzz target writes its input to: one private folder per process under $TMPDIR
// (else /dev/shm, else /tmp), removed with its files when the process ends. The names are
// kept in plain arrays, which outlast every exit handler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzfiles {

constexpr int most = 8;
inline char folder[4096];
inline char names[most][4096];
inline int count = 0;

// Where the private folders are made: $TMPDIR when set, else /dev/shm when it is a folder
// we may write (memory: the files an input makes, and the library's fsync of them, cost
// no disk), else /tmp.
inline const char* root()
{
    const char* tmp = std::getenv("TMPDIR");
    if (tmp && *tmp)
        return tmp;
    return access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
}

inline void removeall()
{
    for (int i = 0; i < count; i++)
        unlink(names[i]);
    if (folder[0])
        rmdir(folder);
}

// The path of `leaf` in the folder, made at the first call; null when it cannot be made.
inline const char* path(const char* leaf)
{
    if (!folder[0]) {
        std::snprintf(folder, sizeof folder, "%s/vxfuzzXXXXXX", root());
        if (!mkdtemp(folder)) {
            folder[0] = 0;
            return nullptr;
        }
        std::atexit(removeall);
    }
    for (int i = 0; i < count; i++)
        if (std::strcmp(std::strrchr(names[i], '/') + 1, leaf) == 0)
            return names[i];
    if (count == most)
        return nullptr;
    std::snprintf(names[count], sizeof names[count], "%s/%s", folder, leaf);
    return names[count++];
}

// Writes the bytes to the file `leaf`; its path, or null when that fails.
inline const char* write(const char* leaf, const uint8_t* data, size_t size)
{
    const char* name = path(leaf);
    FILE* f = name ? std::fopen(name, "wb") : nullptr;
    if (!f)
        return nullptr;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;   // an empty input has no bytes at all
    if (std::fclose(f) != 0 || !ok)
        return nullptr;
    return name;
}

// A private folder that is the data home (XDG_DATA_HOME) of the game's folders, made at
// the first call and removed with everything in it at the end; "/tmp" when none can be
// made.
inline const char* home()
{
    static char name[4096];
    if (!name[0]) {
        std::snprintf(name, sizeof name, "%s/quorbel_fuzz_XXXXXX", root());
        if (!mkdtemp(name)) {
            std::snprintf(name, sizeof name, "/tmp");
            setenv("XDG_DATA_HOME", name, 1);
            return name;
        }
        setenv("XDG_DATA_HOME", name, 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(name, ec);
        });
    }
    return name;
}

} // namespace fuzzfiles
