// The info overlay: "infomsg-d1.pcx" slides down over the game screen and back up.
#include "game/d1/game.h"

#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/options/cfgstr.h"

#include <string>

std::atomic<int32_t> InfoOverlayY{-400};
vxImage InfoPicture;
vxImage InfoBackground;

namespace {

constexpr int32_t Hidden = -400;
constexpr int32_t Step = 6;   // pixels per frame step
constexpr int32_t OverlayX = 200;

enum OverlayState { Off = 0, Requested = 1, Shown = 10, SlidingOut = 20 };

bool g_drawnAtTop = false;   // the picture stands at y 0 (frame timer's thread)

// State 1: the picture and the strip it covers, both opaque.
void open()
{
    LogPrintf("Zeige Info an");
    ChdirProgramDir();
    bool keyless = vxllgui_nocolorkey.exchange(true);
    std::string path = std::string(GameColorSetDir) + "/infomsg-d1.pcx";
    if (!InfoPicture.load("load=%s,%s,nostdout", vxcfgstr_quote(path.c_str()).c_str(), ImageFormat.load()))
        LogPrintf("  %s nicht geladen", path.c_str());
    int32_t w = InfoPicture.pxmap.width, h = InfoPicture.pxmap.height;
    if (w > 0 && h > 0 && InfoBackground.load("xs=%d,ys=%d,%s,nostdout", w, h, ImageFormat.load()))
        InfoBackground.put(&BackBuffer, 0, 0, w, h, OverlayX, 0);
    vxllgui_nocolorkey = keyless;
    InfoOverlayY = Hidden;
    g_drawnAtTop = false;
    // An Escape meanwhile (state 20) stands: the overlay then slides out at once.
    int expected = Requested;
    InfoOverlayState.compare_exchange_strong(expected, Shown);
    LeftDown = false;
    LogPrintf("  ok, es geht los");
}

void buttons()
{
    DrawInfoButton();
    DrawMainMenuButton();
    InfoButtonPressed = false;
}

void close()
{
    InfoOverlayY = Hidden;
    BackBuffer.put(&InfoBackground, OverlayX, 0);
    InfoPicture.free();
    InfoBackground.free();
    InfoOverlayState = Off;
    FullPresents = 2;
}

} // namespace

void OpenInfoOverlay()
{
    InfoButtonPressed = false;
    InfoOverlayState = Requested;
}

void RunInfoOverlay(int kind)
{
    switch (InfoOverlayState.load()) {
    case Requested:
        open();
        return;
    case Shown:
        buttons();
        if (kind == GameFrameStep && InfoOverlayY.load() < 0)
            InfoOverlayY = InfoOverlayY.load() + Step > 0 ? 0 : InfoOverlayY.load() + Step;
        // Drawn while it slides, and once more where it stops, so that its top rows show.
        if (kind == GameFrameDraw && (InfoOverlayY.load() < 0 || !g_drawnAtTop)) {
            BackBuffer.put(&InfoPicture, OverlayX, InfoOverlayY.load());
            FullPresents = 2;
            g_drawnAtTop = InfoOverlayY.load() == 0;
        }
        if (TakeInput(LeftDown))
            InfoOverlayState = SlidingOut;
        return;
    case SlidingOut:
        buttons();
        if (kind == GameFrameStep) {
            if (InfoOverlayY.load() > Hidden)
                InfoOverlayY -= Step;
            if (InfoOverlayY.load() <= Hidden)
                close();
        } else if (kind == GameFrameDraw && InfoOverlayY.load() < 0) {
            BackBuffer.put(&InfoBackground, OverlayX, 0);
            BackBuffer.put(&InfoPicture, OverlayX, InfoOverlayY.load());
            FullPresents = 2;
        }
        return;
    default:
        // Any other value is no state of the overlay: it is off.
        InfoOverlayState = Off;
        return;
    }
}
