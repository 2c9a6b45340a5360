// Program entry, start-up, shutdown and the exit machinery.
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/text.h"

#include "vexa/core/app/events.h"
#include "vexa/core/app/hooks.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/endsignal.h"
#include "vexa/core/platform/plat.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

std::atomic<bool> g_running{true};
std::atomic<bool> g_haswaited{false};
int g_argc = 0;
char** g_argv = nullptr;
char* g_empty_vector[2] = {const_cast<char*>(""), nullptr};

constexpr int kMaxExitFunctions = 100;
void (*g_exitfns[kMaxExitFunctions])();
int g_exitcount = 0;
int g_exitcode = 0;

char g_programdir[300];
std::once_flag g_programdir_once;

} // namespace

int vxentry_run(int argc, char** argv, vxProgramMain programmain)
{
    // The process gets its arguments already split: build the vector as the splitter
    // would have, element 0 the placeholder, each argument cut at 2047 characters.
    static char* vector[vxargs_max];
    int n = 0;
    vector[n++] = strdup("");
    for (int i = 1; i < argc && n < vxargs_max - 1; i++) {
        size_t len = std::strlen(argv[i]);
        if (len > vxarg_buffer - 1)
            len = vxarg_buffer - 1;
        vector[n++] = strndup(argv[i], len);
    }
    vector[n] = nullptr;
    vxinit(n, vector);
    // A logout, a shutdown or Ctrl+C ends the program through its run flag, as its
    // close box would: its loops end and its exit path runs (saves, locks, log).
    vxplat_catch_end_signals();
    // Session notification is not available on this platform.
    if (programmain)
        programmain();
    if (!vxhaswaited() && vxhook_openwindows() > 0 && vxrunning())
        vxmainloop();
    vxshutdown(0);
    return 0;
}

void vxinit(int argc, char** argv)
{
    g_argc = argc;
    g_argv = argv;
    vxplat_start();
    vxfont_loadbuiltins();
    vxgetprogramdir();
    g_haswaited.store(false);
    vxevent_setscreenoutput(false);
    vxllgui_init();
    vxllgui_soundstop();
}

int vxargcount()
{
    return g_argv ? g_argc : 1;
}

char** vxargvector()
{
    return g_argv ? g_argv : g_empty_vector;
}

bool vxrunning()
{
    return g_running.load();
}

bool vxisrunning()
{
    return g_running.load();
}

void vxstoprunning()
{
    g_running.store(false);
}

bool vxhaswaited()
{
    return g_haswaited.load();
}

void vxsethaswaited(bool on)
{
    g_haswaited.store(on);
}

void vxquit()
{
    g_running.store(false);
    if (!g_haswaited.load())
        vxfinish(0);
}

void vxfinish(int code)
{
    vxshutdown(code);
    vxexit(code);
}

void vxshutdown(int code)
{
    g_exitcode = code;
    g_running.store(false);
    vxrunexitfunctions();
}

int vxexitcode()
{
    return g_exitcode;
}

void vxrunexitfunctions()
{
    for (int i = 0; i < g_exitcount; i++)
        if (g_exitfns[i])
            g_exitfns[i]();
    vxllgui_tmpcleanup();
}

bool vxatexit(void (*fn)())
{
    if (g_exitcount >= kMaxExitFunctions)
        return false;
    g_exitfns[g_exitcount++] = fn;
    return true;
}

void vxexit(int code)
{
    std::fflush(stdout);
    std::exit(code);
}

void vxprogrampath(char* out, int outsize)
{
    if (!out || outsize <= 0)
        return;
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n < 0)
        n = 0;
    buf[n] = 0;
    std::snprintf(out, (size_t)outsize, "%s", vxplat_utf8_to_cp1252(buf).c_str());
}

const char* vxgetprogramdir()
{
    std::call_once(g_programdir_once, [] {
        vxprogrampath(g_programdir, sizeof g_programdir);
        char* slash = std::strrchr(g_programdir, '/');
        if (slash)
            *slash = 0;
    });
    return g_programdir;
}

void vxdebuglog(const char* format, ...)
{
    (void)format;
}
