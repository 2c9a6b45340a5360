// The child of the child-output target: prints the file named by its argument, as cat
// does. Built static and without sanitizers, so that starting it costs the target as
// little as a child can (a sanitized or dynamically linked child spends most of its
// start loading).
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    int fd = argc > 1 ? open(argv[1], O_RDONLY) : -1;
    if (fd < 0)
        return 1;
    static char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return n < 0 ? 1 : 0;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(1, buffer + done, size_t(n - done));
            if (w <= 0)
                return 1;
            done += w;
        }
    }
}
