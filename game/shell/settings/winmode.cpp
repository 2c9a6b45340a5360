// The window mode chosen from the screen before the settings are read.
#include "game/shell/settings/settings.h"

#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/platform/surface.h"
#include "vexa/core/services/screen.h"

namespace {
// 33554432 bytes is 32 * 1024 * 1024.
constexpr uint64_t kEnoughVideoMemory = 33554432;   // 32 MB
}

void DetermineDefaultWinMode()
{
    LogPrintf("Default Fenstermodus ermitteln");
    int width = vxllgui_getsetting("screenxs");
    int height = vxllgui_getsetting("screenys");
    // The screen is too small when it falls short of the game screen in either width or height.
    ScreenTooSmall = width < GameScreenWidth || height < GameScreenHeight;
    if (ScreenTooSmall) {
        LogPrintf("  Bildschirm zu klein, Modus 4");
        WinMode = 4;
    } else if (VideoMemAtStart >= kEnoughVideoMemory || vxplat_display_bits() == 16) {
        LogPrintf("  alles gut, Modus 2 (Vollbild als Fenster)");
        WinMode = 2;
    } else {
        LogPrintf("  wenig Grafikspeicher, nutze 16-Bit Vollbildmodus");
        WinMode = 8;
    }
    LogPrintf("  ermittelt: WinMode=%d", WinMode.load());
}
