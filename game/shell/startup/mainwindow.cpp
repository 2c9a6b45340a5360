// Opening the main window for the window mode and turning its pointer positions into
// positions of the game's picture.
#include "game/shell/startup/mainwindow.h"

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/services/screen.h"
#include "vexa/gui/window/window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// Width over height of the game's picture; PlanMainWindow fits the picture into the screen with
// it.
constexpr double Aspect = double(GameScreenWidth) / GameScreenHeight;
constexpr uint32_t WindowBackground = 0x000001;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    char text[600];
    va_list ap;
    va_start(ap, fmt);
    // Text past 599 characters is cut; only a formatting error gives an empty string.
    int n = std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    return n < 0 ? std::string() : std::string(text);
}

// "Laden..." in red on colour 1, presented at (10, 10) of the picture.
void showLoading(vxWindow* w)
{
    vxImage loading;
    // When the picture cannot be built, nothing is shown and nothing is logged.
    if (!loading.load("xs=200,ys=25,truecolor,bgcolor=000001,nostdout"))
        return;
    loading.setFontId(vxfont_arial22b());
    loading.text(0, 0, 0xFF0000, "Laden...");
    loading.convert("directx");
    vxllgui_tofront(&w->platformWindow);
    // ScreenOrigin is added so the text lands at (10, 10) of the picture even when full screen
    // centres the picture on a larger window.
    vxllgui_showimage(&w->platformWindow, &loading.pxmap, ScreenOrigin.x + 10, ScreenOrigin.y + 10, 200, 25, 0, 0,
                      true);
}

} // namespace

MainWindowPlan PlanMainWindow(int mode, int screenWidth, int screenHeight, int workTop, const char* title)
{
    MainWindowPlan p;
    p.fittedWidth = screenWidth;
    // Width is tried first, height second. For a picture twice as wide as high on a 1920x1200
    // screen: 1920 / 2 = 960 fits, so 1920x960. On a 1920x800 screen, 960 > 800, so the height is
    // 800 and the width 1600.
    p.fittedHeight = int32_t(screenWidth / Aspect + 0.5);
    if (p.fittedHeight > screenHeight) {
        p.fittedHeight = screenHeight;
        p.fittedWidth = int32_t(screenHeight * Aspect + 0.5);
    }
    p.width = GameScreenWidth;
    p.height = GameScreenHeight;
    // Modes 4, 5 and 6 recompute x below. Of the modes listed, only mode 1 keeps this centred
    // position for a window of the picture's size.
    p.x = mode == 1 || mode == 4 || mode == 5 || mode == 6 ? (screenWidth - GameScreenWidth) / 2 : 0;
    p.y = workTop;
    const char* modeWord = "";
    auto fullScreen = [&](int32_t pictureWidth, int32_t pictureHeight) {
        // A picture larger than the screen gets origin 0 rather than a negative one.
        p.originX = std::max(0, (screenWidth - pictureWidth) / 2);
        p.originY = std::max(0, (screenHeight - pictureHeight) / 2);
        modeWord = "fullscreen";
        p.x = p.y = 0;
        p.width = screenWidth;
        p.height = screenHeight;
    };
    // Modes 2 and 8 are full screen with the unscaled picture centred. Modes 4 and 5 are a half-
    // or quarter-size window. Mode 6 is a window of the fitted size. Mode 7 is full screen with
    // the fitted picture centred. Any other mode keeps a window of the picture's size.
    switch (mode) {
    case 2:
    case 8:
        fullScreen(GameScreenWidth, GameScreenHeight);
        break;
    case 4:
    case 5:
        p.width = GameScreenWidth / (mode == 4 ? 2 : 4);
        p.height = GameScreenHeight / (mode == 4 ? 2 : 4);
        p.x = (screenWidth - p.width) / 2;
        break;
    case 6:
        p.width = p.fittedWidth;
        p.height = p.fittedHeight;
        p.x = (screenWidth - p.width) / 2;
        break;
    case 7:
        fullScreen(p.fittedWidth, p.fittedHeight);
        break;
    default:
        break;
    }
    p.options = format("%s,xs=%d,ys=%d,x=%d,y=%d,noredraw,%s,bgcolor=000001,%s,noclose,noquit,no//clipper", title,
                       p.width, p.height, p.x, p.y, modeWord, "directx");
    return p;
}

bool OpenMainWindow()
{
    ChdirProgramDir();
    int mode = WinMode.load();
    MainWindowPlan p = PlanMainWindow(mode, vxllgui_getsetting("screenxs"), vxllgui_getsetting("screenys"),
                                      vxllgui_getsetting("desktopy"), CurrentEdition().title);
    // Stored for PointerToPicture, which scales by them in modes 6 and 7.
    FittedWidth = p.fittedWidth;
    FittedHeight = p.fittedHeight;
    if (mode == 7)
        LogPrintf("Optimale Gr\366\337e: %dx%d", p.fittedWidth, p.fittedHeight);  // "Optimale Größe: %dx%d"
    ScreenOrigin.x = p.originX;
    ScreenOrigin.y = p.originY;
    ImageFormat = "directx";
    WindowWidth = p.width;
    WindowHeight = p.height;

    vxWindow* w = MainWindow;
    // On failure nothing is presented: PresentWindow stays unset, and the start-up turns the false
    // into FatalError.
    if (!w->openText(p.options.c_str())) {
        LogPrintf("Fenster nicht ge\366ffnet: %s", p.options.c_str());  // "Fenster nicht geöffnet: %s"
        return false;
    }
    vxllgui_ddfillrect(&w->platformWindow, 0, 0, p.width, p.height, WindowBackground);
    PresentWindow = &w->platformWindow;
    showLoading(w);
    LogPrintf("Fenster ge\366ffnet: %s", p.options.c_str());  // "Fenster geöffnet: %s"
    LogPrintf("  win.DirectX=%d", w->platformWindow.ddsetup ? 1 : 0);
    // Drains the events opening produced, so the loop starts with none of them.
    while (vxevent_poll()) {
    }
    return true;
}

void PointerToPicture(int32_t windowX, int32_t windowY, int32_t* x, int32_t* y)
{
    // The origin is taken off first, then the mode's scale is applied. In mode 4 with origin (0,
    // 0), window point (100, 50) becomes (200, 100).
    int32_t px = windowX - ScreenOrigin.x.load();
    int32_t py = windowY - ScreenOrigin.y.load();
    switch (WinMode.load()) {
    case 4:
        px *= 2;
        py *= 2;
        break;
    case 5:
        px *= 4;
        py *= 4;
        break;
    case 6:
    case 7: {
        int32_t fw = FittedWidth.load(), fh = FittedHeight.load();
        // The guards keep a zero fitted size, as before OpenMainWindow set it, from dividing by
        // zero. The integer division truncates.
        if (fw > 0)
            px = px * GameScreenWidth / fw;
        if (fh > 0)
            py = py * GameScreenHeight / fh;
        break;
    }
    default:
        break;
    }
    *x = px;
    *y = py;
}
