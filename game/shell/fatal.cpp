// The fatal-error end.
#include "game/shell/fatal.h"

#include "game/common/folder_rules.h"
#include "game/shell/boxes.h"
#include "game/shell/log.h"
#include "vexa/core/app/entry.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <unistd.h>

namespace {
std::atomic<bool> g_ending{false};
thread_local bool t_ending = false;
}

void FatalError(const char* format, ...)
{
    char text[1000] = "Fehler: ";
    va_list ap;
    va_start(ap, format);
    int n = std::vsnprintf(text + 8, sizeof text - 8, format, ap);
    va_end(ap);
    if (n < 0)
        text[8] = 0;
    // A second error while the program ends (in the box, in the log, on another thread)
    // ends it at once.
    if (t_ending || g_ending.exchange(true)) {
        std::fprintf(stderr, "%s\n", text);
        std::fflush(nullptr);
        _exit(1);
    }
    t_ending = true;
    // A folder whose name the program cannot hold: neither the log nor the library's box
    // (both Windows-1252) could name it, and the log may lie in it. The desktop's box
    // names it as it is.
    if (ShowUnusableFolderName())
        vxfinish(1);
    LogPrintf("%s", text);
    LogPrintf("!!!!!!!!!!");
    LogPrintf(" ");
    ShowMessageBox(text);
    vxfinish(1);
}
