// Descriptors a test program got from whoever started it (the test runner's pipes, a
// shell's files) are not the library's: a test of what a child inherits marks them
// close-on-exec first, so that it sees only what the library itself left open.
#pragma once

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>

inline void vxtest_hideoutsidefds()
{
    DIR* d = opendir("/proc/self/fd");
    if (!d)
        return;
    while (dirent* e = readdir(d)) {
        int fd = std::atoi(e->d_name);
        if (e->d_name[0] != '.' && fd > 2 && fd != dirfd(d))
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    closedir(d);
}
