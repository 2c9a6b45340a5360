// The running menu: its tick and draw on the frame timer's thread, its event handler on
// the main thread, the way back from a game and the registration.
#include "game/shell/menu/menu.h"

#include "game/shell/boxes.h"
#include "game/shell/codequeue.h"
#include "game/shell/folders.h"
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/menu/menureturn.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/players/players.h"
#include "game/shell/round/round.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/process/process.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstring>
#include <string>

std::atomic<int32_t> RotorFrame{0};
std::atomic<int32_t> ArrowFrame{0};
namespace {

// The player list's steps not yet taken (QueuePlayerStep): +1 and -1.
CodeQueue g_steps;

// The hidden letter that makes every following game play itself, accepted within 200
// frame steps after "r" switched the rotor on.
constexpr int AutoplayKey = 'p';
constexpr int32_t LongRotor = 3600000;
constexpr int32_t StartRotor = 60000000;

OptionsDialogFunction g_options = nullptr;

void copyText(char* out, size_t room, const std::string& text)
{
    std::snprintf(out, room, "%s", text.c_str());
}

std::string trimmed(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// (x, y) over the button, edges excluded.
bool over(const MenuButton& b, int32_t x, int32_t y)
{
    return x > b.x && x < b.x + b.xs && y > b.y && y < b.y + b.ys;
}

bool clicked(int index)
{
    return index < MenuButtonCount.load() && MenuButtons[index].clicked.load();
}

void curtainOntoMenu(int32_t speed)
{
    CurtainSpeed = speed;
    CurtainNextPicture = &MenuPicture;
    CurtainRunning = true;
}

bool startGame()
{
    bool (*start)(bool) = CurrentEditionRules().startGame;
    return start && start(false);
}

// The game could not start: the menu again, the lock removed, and the pupil told.
void startFailed(const char* dir)
{
    ReloadMenu();
    curtainOntoMenu(20);
    RotorCountdown = 0;
    UnlockPlayer(dir);
    std::string problem = TakeLevelLoadProblem();
    char text[600];
    if (!problem.empty())
        std::snprintf(text, sizeof text, "Das Spiel konnte nicht gestartet werden: %s", problem.c_str());
    else
        std::snprintf(text, sizeof text,
                      "Das Spiel konnte nicht gestartet werden: Das Spielstufenset \"%s\" (%s) oder eine seiner "
                      "Wortdateien fehlt.",
                      LevelSetName[0] ? LevelSetName : spielerstufenvz, spielerstufenvz);
    LogPrintf("  Start fehlgeschlagen: %s", spielerstufenvz);
    ShowMessageBox(text);
}

void runOptions()
{
    if (g_options)
        g_options();
    else
        LogPrintf("Optionen: kein Dialog");
    OptionsOnStart = false;
    MenuTimerPause pause = StopMenuTimerWork();
    LoadAvatarPicture(false);
    AvatarRedraw = true;
    ResumeMenuTimerWork(pause);
}

void startTestGame()
{
    LogPrintf("Lade Testlevel");
    RotorCountdown = StartRotor;
    MenuBusy = true;
    WaitTimerTicks();
    WaitTimerTicks();
    copyText(PlayerName, sizeof PlayerName, "Leveleditor");
    std::snprintf(PlayerDir, sizeof PlayerDir, "data%s/leveleditor", EditionSuffix());
    vxXBase t;
    if (t.open((std::string(DataDir) + "/" + PlayerDir + "/settings.dbf").c_str())) {
        int32_t level = t.getInt(0, 1), difficulty = t.getInt(1, 1);
        Level = level < 1 ? 1 : level > MaxLevel ? MaxLevel : level;
        Difficulty = difficulty < 1 ? 1 : difficulty > 3 ? 3 : difficulty;
        LevelUp = t.getInt(2, 1) != 0;
        copyText(WordSetName, sizeof WordSetName, t.getString(3, 1));
        copyText(spielerstufenvz, sizeof spielerstufenvz, t.getString(3, 2));
        AllLevelsDone = t.getInt(4, 1) != 0 ? 1 : 0;
        t.close();
    }
    copyText(LevelSetName, sizeof LevelSetName, LookupLevelSetName(spielerstufenvz));
    LoadGraphicsOnStart = true;
    UnloadMenu();
    LockPlayer(PlayerDir);
    if (startGame()) {
        MenuRunning = false;
        TestGameEnded = true;
    } else {
        // Told as a pupil's failed start is, the selected player's level again, and
        // back on the editor at once: no game will end to take the teacher there.
        startFailed(PlayerDir);
        LoadSelectedPlayerInfo();
        DrawMenuInfoBar();
        OpenOptionsRequest = true;
    }
    TestGameRequested = false;
    DropActedInput();
    MenuBusy = false;
}

void startSelected()
{
    if (MenuButtonCount.load() > ButtonStart)
        MenuButtons[ButtonStart].clicked = false;
    StartSelectedRequest = false;
    LogPrintf("Laden");
    RotorCountdown = StartRotor;
    // The selection is read once the timer thread stands: a queued cursor key can no
    // longer move it between the name and the folder. Every cursor key queued before the
    // Enter that the timer has not taken yet still moves it first.
    MenuBusy = true;
    WaitTimerTicks();
    TakePlayerSteps();
    std::string name = trimmed(GetSelectedPlayerName());
    if (name.empty()) {
        NewPlayerDialog();
        if (!NewPlayerName[0]) {
            RotorCountdown = 0;
            MenuBusy = false;
            return;
        }
        name = trimmed(GetSelectedPlayerName());
    }
    // A list read before another computer deleted the player and gave the folder to a
    // new one would start the new one under the old name.
    if (ReloadListIfChanged(GetSelectedPlayerName(), GetSelectedPlayerDir())) {
        RotorCountdown = 0;
        MenuBusy = false;
        return;
    }
    copyText(PlayerName, sizeof PlayerName, name);
    copyText(PlayerDir, sizeof PlayerDir, GetSelectedPlayerDir());
    if (IsPlayerLocked(PlayerDir)) {
        RotorCountdown = 0;
        char text[300];
        std::snprintf(text, sizeof text, "%s spielt gerade...", PlayerName);
        ShowMessageBox(text);
        MenuBusy = false;
        return;
    }
    // The level from the player's table as it is now: another computer on the same data
    // folder may have raised it since the list read it, and the game writes back what
    // it holds.
    LoadSelectedPlayerInfo();
    WaitTimerTicks();
    UnloadMenu();
    LoadGraphicsOnStart = true;
    if (!LockPlayer(PlayerDir)) {
        // The game starts all the same; the teacher learns that the player is not kept
        // from a second computer meanwhile.
        char text[400];
        std::snprintf(text, sizeof text,
                      "Der Spieler \"%s\" konnte nicht gesperrt werden: Das Spiel startet, aber ein anderer Computer "
                      "kann ihn gleichzeitig spielen. Bitte pr\374fen Sie, ob der Datenordner beschreibbar ist.",
                      PlayerName);
        ShowMessageBox(text);
    }
    if (startGame())
        MenuRunning = false;
    else
        startFailed(PlayerDir);
    DropActedInput();
    MenuBusy = false;
}

void resetTitleGag()
{
    TitleGagSolved = 0;
    MenuTimerPause pause = StopMenuTimerWork();
    LoadTitleGraphics();
    ResumeMenuTimerWork(pause);
    FullPresents = 1;
}

// The run was started for testing ("-testkeys"): the hidden keys of the developers act.
bool developerKeys()
{
    return vxhascmdoption(TestKeysSwitch);
}

bool isWheel(int code, int which)
{
    return MainWindow && code == MainWindow->head.codes[which];
}

} // namespace

void QueuePlayerStep(int32_t step)
{
    CodeQueuePut(g_steps, step < 0 ? -1 : 1);
}

void TakePlayerSteps()
{
    while (int32_t step = CodeQueueTake(g_steps)) {
        if (step > 0)
            SelectNextPlayer();
        else
            SelectPreviousPlayer();
    }
}

void SetOptionsDialog(OptionsDialogFunction options)
{
    g_options = options;
}

std::string HomePagePath()
{
    return std::string(ProgramDir) + "/info/index.html";
}

MenuTimerPause StopMenuTimerWork()
{
    MenuTimerPause saved{MenuBusy.exchange(true), PauseDrawing.exchange(true)};
    WaitTimerTicks();
    return saved;
}

void ResumeMenuTimerWork(MenuTimerPause saved)
{
    PauseDrawing = saved.pause;
    MenuBusy = saved.busy;
}

void UpdateMenuButtons()
{
    int32_t n = MenuButtonCount, x = MouseX, y = MouseY;
    bool anyPressed = false;
    for (int32_t k = 0; k < n; k++) {
        MenuButton& b = MenuButtons[k];
        bool hover = over(b, x, y);
        bool pressed = hover && LeftDown.load();
        b.hover = hover;
        b.pressed = pressed;
        anyPressed |= pressed;
    }
    // A press elsewhere on the menu is taken here (the list works from LeftHeld).
    if (!anyPressed)
        LeftDown = false;
}

void MenuButtonsReleased()
{
    int32_t n = MenuButtonCount;
    for (int32_t k = 0; k < n; k++) {
        MenuButton& b = MenuButtons[k];
        if (over(b, PressX, PressY) && over(b, MouseX, MouseY))
            b.clicked = true;
    }
}

void DrawMenuButtons()
{
    int32_t n = MenuButtonCount;
    for (int32_t k = 0; k < n; k++) {
        MenuButton& b = MenuButtons[k];
        vxImage* p = b.pressed ? &b.pictures[2] : b.hover ? &b.pictures[1] : &b.pictures[0];
        MenuPicture.put(p, b.x, b.y, b.xs, b.ys);
    }
}

void CheckTitleGag()
{
    int32_t x = MouseX, y = MouseY;
    if (TitleGagSolved.load() == 0 && LeftHeld.load() && x >= 836 && x <= 872 && y >= 158 && y <= 186) {
        LogPrintf("Gag gefunden: Buchstapen -> Buchstaben");
        TitleGagSolved = 1;
        LoadTitleGraphics();
        FullPresents = 2;
    }
}

void MenuTick()
{
    if (!CurtainRunning.load() && RotorCountdown.load() < 60000)
        RotorCountdown = 0;
    StepRotor();
    StepArrows();
    if (!MenuRunning.load() || MenuBusy.load())
        return;
    UpdateMenuButtons();
    HandlePlayerListMouse();
    TakePlayerSteps();
    CheckTitleGag();
}

void DrawMenu()
{
    if (!MenuRunning.load() || MenuBusy.load() || PauseDrawing.load())
        return;
    if (RedrawRequest.load()) {
        ReloadMenu();
        RedrawRequest = false;
    }
    if (RotorCountdown.load() != 0)
        DrawRotor();
    if (MenuBusy.load())
        return;
    DrawArrows();
    DrawMenuButtons();
    if (PlayerListLoaded.load())
        BlitPlayerList();
    DrawLevelInfo();
    DrawAvatarPicture();
}

void HandleMenuEvent(int code)
{
    if (MenuBusy.load())
        return;
    if (LeftDown.load())
        CheckAvatarEffect();
    if (MainWindow && code == MainWindow->head.codes[vxviewcode_leftup])
        MenuButtonsReleased();
    if (clicked(ButtonEnd) || code == vxkey_escape) {
        LogPrintf(code == vxkey_escape ? "ESC" : "Endebutton");
        RotorCountdown = 120;
        EndRequested = true;
    }
    // "goptions" stays set for the dialog, which opens on its tab and clears it.
    if (clicked(ButtonOptions) || OptionsOnStart.load() || OpenOptionsRequest.exchange(false))
        runOptions();
    if (clicked(ButtonHomepage)) {
        LogPrintf("HP aufrufen");
        RotorCountdown = 120;
        if (!vxllgui_shellopen(HomePagePath().c_str()))
            LogPrintf("  %s nicht ge\366ffnet", HomePagePath().c_str());  // "  %s nicht geöffnet"
    }
    if (TestGameRequested.load())
        startTestGame();
    if (clicked(ButtonStart) || code == vxkey_return || StartSelectedRequest.load())
        startSelected();
    if (code == vxkey_down || isWheel(code, vxviewcode_wheeldown))
        QueuePlayerStep(1);
    if (code == vxkey_up || isWheel(code, vxviewcode_wheelup))
        QueuePlayerStep(-1);
    if (clicked(ButtonNewPlayer) || code == 'n')
        NewPlayerDialog();
    if (clicked(ButtonDelete) || code == 'l')
        DeletePlayerDialog();
    // The developers' hidden keys act only in a run started for testing: a pupil who
    // types a name into the menu makes no test players and no autoplay.
    bool testKeys = developerKeys();
    if (testKeys && code == 'a' && RotorCountdown.load() != 0)
        CreateTestPlayers();
    if (testKeys && code == 'v')
        curtainOntoMenu(8);
    if (testKeys && code == 'r') {
        if (RotorCountdown.load() != 0) {
            RotorCountdown = 0;
            LogPrintf("Rotor aus");
        } else {
            RotorCountdown = LongRotor;
            LogPrintf("Rotor an");
        }
    } else if (testKeys && code == AutoplayKey && RotorCountdown.load() > LongRotor - 200) {
        LogPrintf("Autoplay");
        Autoplay = true;
        curtainOntoMenu(20);
    }
    if (testKeys && code == 'u')
        resetTitleGag();
    int32_t n = MenuButtonCount;
    for (int32_t k = 0; k < n; k++)
        MenuButtons[k].clicked = false;
}

void ReturnToMenu()
{
    // After a test game the selected pupil's values come back before the menu is drawn
    // from them (the info bar, the level and the animal).
    if (TestGameEnded.exchange(false)) {
        OpenOptionsRequest = true;
        LoadSelectedPlayerInfo();
    }
    ReloadMenu();
    AddMenuDrawRects();
    RetracerGrace = 1000;
    RotorCountdown = 200;
    LeftDown = false;
    DropActedInput();
    MenuRunning = true;
    RedrawRequest = false;
    // Logged once the menu takes events again (what is left of the game's last input is
    // dropped; later keys stay).
    LogPrintf("Zur\374ck zum Men\374");  // "Zurück zum Menü"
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

void RegisterMenu()
{
    SetMenuEntries(LoadMenu, HandleMenuEvent);
    SetMenuFrameFunctions(MenuTick, DrawMenu, StepAvatarEffect);
    // The logic ticks work while a game is active or the avatar's effect runs.
    SetLogicTicksNeeded([] { return GameActive.load() || MenuAvatarEffectTicks.load() != 0; });
}
