// The way back to the menu until the main menu exists: the curtain and the menu's
// flag, without rebuilding a menu. The main menu replaces ReturnToMenu.
#include "game/shell/menu/menureturn.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/state.h"

void ReturnToMenu()
{
    LogPrintf("Zurück zum Menü");
    MenuRunning = true;
}

void PrepareReturnToMenu()
{
    DeferredCallback = ReturnToMenu;
    CurtainSpeed = 8;
    CurtainNextPicture = &MenuPicture;
    CurtainRunning = true;
    MenuRunning = false;
    WaitTimerTicks();
    DelDrawRects();
    WaitTimerTicks();
    WaitTimerTicks();
}
