// The display memory in use, logged at start-up, on loading and at the end.
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/ddraw.h"

#include <cstdint>

namespace {
bool g_seen = false;
uint64_t g_lowestFree = 0;

int megabytes(int64_t bytes)
{
    return int(bytes / (1024 * 1024));
}
} // namespace

void LogVideoMemory()
{
    uint64_t freeNow = vxllgui_videomemfree();
    if (!g_seen || freeNow < g_lowestFree)
        g_lowestFree = freeNow;
    g_seen = true;
    int64_t atStart = int64_t(VideoMemAtStart.load());
    LogPrintf("Videospeicher: frei=%d MB  Verbrauch=%d MB   max. Verbrauch=%d MB", megabytes(int64_t(freeNow)),
              megabytes(atStart - int64_t(freeNow)), megabytes(atStart - int64_t(g_lowestFree)));
}
