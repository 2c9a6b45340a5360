// Stand-ins for the programs a game program deals with:
//   shell_standin --hold-running DATADIR
//       a running game program: writes and locks DATADIR/running, then waits (up to a
//       minute) for DATADIR/stop, deletes "running" and ends with 0 (3 when no stop
//       file came).
//   <any name> ARG...   (started through a link named as the program it stands for)
//       records its arguments, one a line, in "<its own path>.args" and ends with 0.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

int holdRunning(const std::string& data)
{
    std::string running = data + "/running", stop = data + "/stop";
    int fd = open(running.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(fd, ".", 1) != 1)
        return 2;
    std::ofstream(data + "/standin.ready") << "ready";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    struct stat st;
    while (stat(stop.c_str(), &st) != 0) {
        if (std::chrono::steady_clock::now() > until)
            return 3;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    unlink(running.c_str());
    close(fd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--hold-running")
        return holdRunning(argv[2]);
    std::string out = std::string(argv[0]) + ".args";
    {
        std::ofstream f(out + ".tmp");
        for (int i = 1; i < argc; i++)
            f << argv[i] << "\n";
    }
    std::rename((out + ".tmp").c_str(), out.c_str());
    return 0;
}
