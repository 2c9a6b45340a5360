// A small program the child-process tests start:
//   childhelper echo         a line to stdout and to stderr, then "got:" and the first
//                            line of stdin, exit code 7
//   childhelper colors       "red" in red and " plain" after a colour reset, then
//                            "got:" and the first line of stdin, exit code 0
//   childhelper big N        N bytes of a counting pattern to stdout, exit code 0
//   childhelper args A B ..  each argument in brackets on one line
//   childhelper sleep        reads nothing and waits until killed
//   childhelper exit N       exit code N
//   childhelper sigpipe F    writes "default" or "changed" to the file F: how it found the
//                            broken-pipe signal
//   childhelper pwd          the folder it started in, on one line
//   childhelper orphan       leaves a process behind that writes to stdout without end,
//                            exit code 3
//   childhelper fds          the descriptors it holds open, in order, on one line
//   childhelper utf8         "grün ✓" in UTF-8, a stray 0xFC and a line end
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    if (!std::strcmp(argv[1], "echo")) {
        std::fputs("out-line\n", stdout);
        std::fflush(stdout);
        std::fputs("err-line\n", stderr);
        std::fflush(stderr);
        char line[256] = {};
        if (std::fgets(line, sizeof line, stdin))
            std::printf("got:%s", line);
        return 7;
    }
    if (!std::strcmp(argv[1], "colors")) {
        std::fputs("\033[31mred\033[0m plain\n", stdout);
        std::fflush(stdout);
        char line[256] = {};
        if (std::fgets(line, sizeof line, stdin))
            std::printf("got:%s", line);
        return 0;
    }
    if (!std::strcmp(argv[1], "big") && argc > 2) {
        long n = std::atol(argv[2]);
        for (long i = 0; i < n; i++)
            std::putchar('a' + (int)(i % 26));
        return 0;
    }
    if (!std::strcmp(argv[1], "args")) {
        for (int i = 2; i < argc; i++)
            std::printf("[%s]", argv[i]);
        std::printf("\n");
        return 0;
    }
    if (!std::strcmp(argv[1], "sleep")) {
        for (;;)
            pause();
    }
    if (!std::strcmp(argv[1], "sigpipe") && argc > 2) {
        struct sigaction sa;
        sigaction(SIGPIPE, nullptr, &sa);
        std::string tmp = std::string(argv[2]) + ".part";
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f)
            return 1;
        std::fputs(sa.sa_handler == SIG_DFL ? "default" : "changed", f);
        std::fclose(f);
        return std::rename(tmp.c_str(), argv[2]) == 0 ? 0 : 1;
    }
    if (!std::strcmp(argv[1], "orphan")) {
        // The parent ends only after the process it leaves behind has written its first
        // bytes, so the reader always sees output before the end, however slow the start.
        int ready[2];
        if (pipe(ready) != 0)
            return 1;
        if (fork() == 0) {
            close(ready[0]);
            static char block[65536];
            std::memset(block, 'o', sizeof block);
            if (write(1, block, 1) < 0)
                _exit(0);
            char go = 1;
            if (write(ready[1], &go, 1) < 0)
                _exit(0);
            close(ready[1]);
            for (;;)
                if (write(1, block, sizeof block) < 0)
                    _exit(0);   // the reader is gone
        }
        close(ready[1]);
        char go;
        if (read(ready[0], &go, 1) != 1)
            return 1;
        usleep(100000);   // the pipe is full by now
        return 3;
    }
    if (!std::strcmp(argv[1], "pwd")) {
        char dir[4096];
        if (!getcwd(dir, sizeof dir))
            return 1;
        std::printf("%s\n", dir);
        return 0;
    }
    if (!std::strcmp(argv[1], "fds")) {
        DIR* d = opendir("/proc/self/fd");
        if (!d)
            return 1;
        std::vector<int> fds;
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' && std::atoi(e->d_name) != dirfd(d))
                fds.push_back(std::atoi(e->d_name));
        closedir(d);
        std::sort(fds.begin(), fds.end());
        for (size_t i = 0; i < fds.size(); i++)
            std::printf(i ? " %d" : "%d", fds[i]);
        std::printf("\n");
        return 0;
    }
    if (!std::strcmp(argv[1], "utf8")) {
        std::fputs("gr\xC3\xBCn \xE2\x9C\x93 \xFC\n", stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "exit") && argc > 2)
        return std::atoi(argv[2]);
    return 2;
}
