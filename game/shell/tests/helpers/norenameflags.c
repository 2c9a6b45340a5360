/* A preload library for the tests: renameat2 with any flag fails with EINVAL, as on a
   file system that refuses its flags (NFS refuses every flag, FUSE mounts such as
   bindfs refuse them too); without a flag it renames as rename does. */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>

int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, unsigned int flags)
{
    if (flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return renameat(olddirfd, oldpath, newdirfd, newpath);
}
