// The game's event handler on the main thread and the end of a game.
#include "game/shell/round/round.h"

#include "game/shell/boxes.h"
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/menu/menureturn.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/window/window.h"

#include <mutex>
#include <string>

namespace {

constexpr int32_t EffectTicks = 1000;

std::mutex g_messageLock;
std::string g_message;   // a message the frame timer's thread could not show

// The game's flags and generation change together under this lock, and so does a
// request to end the game with its message.
std::mutex g_flagsLock;
bool g_endRequested = false;
std::string g_endMessage;

bool takeEndRequest(std::string* message)
{
    std::lock_guard<std::mutex> g(g_flagsLock);
    if (!g_endRequested)
        return false;
    g_endRequested = false;
    message->swap(g_endMessage);
    return true;
}

// After an end the game could not avoid: the curtain closes over the game and opens on
// the menu (its deferred callback run here, as the loop would), then the message is
// shown over the menu.
void showOverMenu(const std::string& message)
{
    uint32_t start = vxplat_clock_ms();
    while (CurtainRunning.load() && RetracerTimerRunning() && vxplat_clock_ms() - start < CurtainEndWaitMs) {
        vxwait_seconds(0.05);
        RunDeferredCallback();
    }
    ShowMessageBox(message.c_str());
}

void showPostedMessage()
{
    std::string text;
    {
        std::lock_guard<std::mutex> g(g_messageLock);
        text.swap(g_message);
    }
    if (!text.empty())
        ShowMessageBox(text.c_str());
}

// Strictly inside the middle half of the effect picture.
bool inEffectsMiddle(int32_t x, int32_t y)
{
    FieldRect r = AvatarEffectRect();
    int32_t qx = r.w / 4, qy = r.h / 4;
    return r.x + qx < x && x < r.x + r.w - qx && r.y + qy < y && y < r.y + r.h - qy;
}

// Pressed and released over the button (the press's place and the pointer's now).
bool clicked(bool (*over)(int32_t x, int32_t y))
{
    return over(PressX.load(), PressY.load()) && over(MouseX.load(), MouseY.load());
}

} // namespace

void PostGameMessage(const char* text)
{
    std::lock_guard<std::mutex> g(g_messageLock);
    g_message = text ? text : "";
}

void DeactivateGame(int32_t generation, bool restarting)
{
    std::lock_guard<std::mutex> g(g_flagsLock);
    if (restarting && GameGeneration.load() == generation)
        GameRestarting = true;
    GameRunning = false;
    GameActive = false;
}

bool ActivateGame(int32_t generation)
{
    std::lock_guard<std::mutex> g(g_flagsLock);
    if (GameGeneration.load() != generation)
        return false;
    // Running before no longer restarting: the main loop, which looks at the two flags
    // one after the other, never finds the game neither.
    GameRunning = true;
    GameActive = true;
    GameRestarting = false;
    return true;
}

bool EndGameLater(int32_t generation, const char* message)
{
    std::lock_guard<std::mutex> g(g_flagsLock);
    if (GameGeneration.load() != generation)
        return false;
    g_endMessage = message ? message : "";
    g_endRequested = true;
    GameRunning = true;
    GameRestarting = false;
    return true;
}

void HandleGameEvent(int code)
{
    showPostedMessage();
    std::string endMessage;
    if (takeEndRequest(&endMessage)) {
        EndGame();
        showOverMenu(endMessage);
        return;
    }
    const EditionRules& rules = CurrentEditionRules();
    bool overlay = CurrentEdition().infoButton;
    // A button is clicked by a press and its release both over it, judged at the release
    // code: a tap brings both at once, before any draw has shown the button pressed.
    bool leftUp = MainWindow && code == MainWindow->head.codes[vxviewcode_leftup];
    if (overlay && rules.openInfoOverlay && leftUp && InfoOverlayState.load() == 0 && clicked(OverInfoButton))
        rules.openInfoOverlay();
    if (code == vxkey_escape) {
        LogPrintf("ESC gedr\374ckt");  // "ESC gedrückt"
        if (overlay && InfoOverlayState.load() != 0) {
            InfoOverlayState = 20;
        } else {
            EndGame();
            return;
        }
    }
    if (!MainWindow)
        return;
    const int* codes = MainWindow->head.codes;
    if (leftUp && clicked(OverMainMenuButton)) {
        LogPrintf("Hauptmenue gedr\374ckt");  // "Hauptmenue gedrückt"
        vxwait_seconds(0.1);
        EndGame();
        return;
    }
    if (code == codes[vxviewcode_wheelup])
        BannerSpeed--;
    if (code == codes[vxviewcode_wheeldown])
        BannerSpeed++;
    if (code == codes[vxviewcode_leftdown] && !AllLevelsDone.load() && AvatarEffectLoaded.load() &&
        AvatarEffectTicks.load() == 0 && inEffectsMiddle(MouseX, MouseY)) {
        AvatarEffectTicks = EffectTicks;
        LogPrintf("Avatar-Effekt");
        AvatarEffectRequest = true;
        PlaySoundSlot(SoundAnimalSlot);
    }
}

std::recursive_mutex GameLoadLock;

void EndGame()
{
    LogPrintf("-------------------- Spielende");
    {
        // A restart still loading on the frame timer's thread sets the flags no more.
        std::lock_guard<std::mutex> g(g_flagsLock);
        GameGeneration++;
        GameRunning = false;
        GameActive = false;
        GameRestarting = false;
        g_endRequested = false;
    }
    WaitTimerTicks();
    WaitTimerTicks();
    // A restart still loading on the frame timer's thread fills the sheets.
    std::lock_guard<std::recursive_mutex> loading(GameLoadLock);
    LogPrintf("Zeichensatz freigeben");
    LogVideoMemory();
    FreeGlyphSheets();
    FreeEditionPictures();
    if (auto ended = CurrentEditionRules().gameEnded)
        ended();
    LogVideoMemory();
    UnlockPlayer(PlayerDir);
    PrepareReturnToMenu();
}
