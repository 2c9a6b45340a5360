// An X server of the benchmark's own, for the peers that draw through X (FLTK) and for ours
// on the sdl backend beside them: started on a free display, its CPU time readable, ended
// with the benchmark.
#pragma once

#include "vexa/core/platform/plat.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// An X server of our own for the benchmark's lifetime; its display number once it is ready.
struct Xvfb {
    pid_t pid = 0;
    std::string display;
    Xvfb() { start(); }
    // A new server. Servers that others start at the same moment may take the same free
    // display: the loser ends at once, and the caller starts again.
    void start()
    {
        stop();
        display.clear();
        int fds[2];
        if (pipe(fds) != 0)
            return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                              nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
        int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid = 0;
            close(fds[0]);
            return;
        }
        char buf[32] = {};
        ssize_t n;   // Xvfb writes the number when it is ready; a signal may interrupt the wait
        do
            n = read(fds[0], buf, sizeof buf - 1);
        while (n < 0 && errno == EINTR);
        close(fds[0]);
        if (n > 0)
            display = ":" + std::to_string(std::atoi(buf));
    }
    // CPU seconds the server has used so far (user and system).
    double cpu() const
    {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
        FILE* f = std::fopen(path, "r");
        if (!f)
            return 0;
        char buf[1024] = {};
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = 0;
        const char* p = std::strrchr(buf, ')');   // the fields after the program's name
        unsigned long utime = 0, stime = 0;
        if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2)
            return 0;
        return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
    }
    // True while the server runs (a server that ended is reaped here).
    bool alive()
    {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0)
            return true;
        pid = 0;
        return false;
    }
    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = 0;
    }
    ~Xvfb() { stop(); }
};


#include <X11/Xlib.h>

// A connection to the server once it is ready, the server started again when another took
// its display; null when none came up (a loaded machine may take a moment).
inline Display* xvfb_connect(Xvfb& x)
{
    Display* d = nullptr;
    for (int attempt = 0; attempt < 5 && !d; attempt++) {
        if (attempt > 0)
            x.start();
        for (int i = 0; i < 50 && !d && !x.display.empty() && x.alive(); i++)
            if (!(d = XOpenDisplay(x.display.c_str())))
                usleep(100000);
    }
    return d;
}

// The server that ours (on the sdl backend, through its own connection) and the peer share
// in one benchmark program, and the peer's connection; null when no server came up.
struct XvfbShared {
    Xvfb server;
    Display* display = nullptr;
    XvfbShared() { display = xvfb_connect(server); }
};

inline XvfbShared& xvfb_shared()
{
    static XvfbShared s;
    return s;
}

// Ours started afresh on the sdl backend, on the shared server; false when it did not start.
inline bool xvfb_startsdl()
{
    XvfbShared& x = xvfb_shared();
    if (!x.display)
        return false;
    setenv("DISPLAY", x.server.display.c_str(), 1);
    setenv("VEXA_BACKEND", "sdl", 1);
    vxplat_stop();   // a backend that started before the display was set
    return vxplat_start() == vxplat_sdl;
}

#ifdef VEXA_HAVE_FLTK
#include <FL/Fl.H>
#include <FL/x.H>

// FLTK's display on the server, in true colour; false when no server came up (FLTK itself
// would end the program on failure).
inline bool xvfb_openfltk(Xvfb& x)
{
    Display* d = xvfb_connect(x);
    if (!d)
        return false;
    fl_open_display(d);
    Fl::visual(FL_RGB);
    return true;
}

// FLTK on the shared server, in true colour; false when no server came up.
inline bool xvfb_sharedfltk()
{
    XvfbShared& s = xvfb_shared();
    if (!s.display)
        return false;
    fl_open_display(s.display);
    Fl::visual(FL_RGB);
    return true;
}
#endif
