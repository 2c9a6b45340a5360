// The module's objects: the window objects of the start-up, built and destroyed here,
// and the pictures of state.h, freed at the end once the frame timer has stopped.
#include "game/shell/startup/gamemain.h"

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/menu/menu.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/timers.h"
#include "vexa/gui/dialogs/language.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/window/window.h"

#include <thread>

vxWindow* MainWindow;
vxWindow* GameDialogWindow;
vxGUIScript* GamePage;
vxTimer* GameTimer;

namespace {

std::thread::id g_mainThread;

void freePictures()
{
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    CurtainNextPicture = nullptr;
    CurtainBlack.free();
    BackBuffer.free();
    FieldBuffer.free();
    FieldBackground.free();
    SeparatorLine.free();
    MenuPicture.free();
    FreeMenuPictures();
    FreeGlyphSheets();
    UnderscoreGlyph.free();
    FreePanelPictures();
    FreeEditionPictures();
    for (vxImage& image : OrientationImages)
        image.free();
}

} // namespace

void InitGameGlobals()
{
    if (MainWindow)
        return;
    // Every end through the library (vxfinish: the normal end, FatalError) stops the frame
    // timer before the pictures it draws from go.
    static bool registered = false;
    if (!registered)
        registered = vxatexit(FreeGameGlobals);
    g_mainThread = std::this_thread::get_id();
    vxgui_init();
    vxgui_setlanguage(vxlang_german);   // the file dialog's and the boxes' words
    MainWindow = new vxWindow();
    GameDialogWindow = new vxWindow();
    GamePage = new vxGUIScript();
    GameTimer = new vxTimer();
}

void FreeGameGlobals()
{
    if (RetracerTimerRunning()) {
        PauseDrawing = true;
        WaitTimerTicks();
        RetracerStop();
    }
    {
        std::lock_guard<std::recursive_mutex> loading(GameLoadLock);
        freePictures();
    }
    // The windows belong to the main thread; an end on another thread (a fatal error of
    // the frame timer) leaves them to the process's end.
    if (!MainWindow || std::this_thread::get_id() != g_mainThread)
        return;
    GameTimer->stop();
    delete GamePage;
    delete GameDialogWindow;
    delete MainWindow;
    delete GameTimer;
    GamePage = nullptr;
    GameDialogWindow = nullptr;
    MainWindow = nullptr;
    GameTimer = nullptr;
}
