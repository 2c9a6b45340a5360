// GameMain: the start-up in its fixed order, the main loop and the shutdown.
#include "game/shell/startup/gamemain.h"

#include "game/shell/boxes.h"
#include "game/shell/charset/charset.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/fatal.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/log.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/settings/settings.h"
#include "game/shell/settings/settings_layout.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/control.h"
#include "game/shell/startup/crash.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/startup/mainwindow.h"
#include "game/shell/startup/restart.h"
#include "game/shell/state.h"
#include "vexa/core/app/endcheck.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/random.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/endsignal.h"
#include "vexa/core/services/screen.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/window/window.h"

#include <cstdio>
#include <cstring>
#include <sys/utsname.h>

namespace {

constexpr uint64_t MB = 1048576;

void emptyEventQueue()
{
    while (vxevent_poll()) {
    }
}

// The kernel's release as a version word: major in the low byte, minor in the second.
void logSystemVersion()
{
    int major = 0, minor = 0;
    struct utsname u;
    if (uname(&u) == 0)
        std::sscanf(u.release, "%d.%d", &major, &minor);
    int word = (major & 0xFF) | (minor & 0xFF) << 8;
    LogPrintf("Windows: %d  %d.%d", word, word & 0xFF, (word >> 8) & 0xFF);
}

// Step 4 to 6: the handshake, the log's start and what the program runs on.
void startLog()
{
    SingleInstanceHandshake();
    RotateLog();
    LogPrintf(" ");
    LogPrintf("--------------------");
    LogPrintf("##### Start #####    Version %s    Variante=%s", GameVersion, CurrentEdition().programName);
    LogPrintf("AppDataLocal=%s", SettingsDir);
    LogPrintf("AppData=%s", DataDir);
    LogPrintf("BinDir= %s", ProgramDir);
    LogPrintf("Bildschirm:  %4dx%4d", vxllgui_getsetting("screenxs"), vxllgui_getsetting("screenys"));
    LogPrintf("Hintergrund: %4dx%4d", GameScreenWidth, GameScreenHeight);
    logSystemVersion();
}

// Step 11: the frame timer, and the warning when the display cannot tell its beam.
void startFrames()
{
    RetracerInit(0);
    uint64_t totalMb = vxllgui_videomemtotal() / MB;
    if (!retracer_scanlinedetectionworks.load() || totalMb < 1) {
        LogPrintf("Grafikproblem!! retracer_scanlinedetectionworks=%d totalvmem=%d",
                  retracer_scanlinedetectionworks.load() ? 1 : 0, int(totalMb));
        ShowInfoBox("Die Grafikunterst\374tzung reicht nicht aus. Bitte installieren Sie ggf. den passenden Treiber "
                    "f\374r Ihre Grafikkarte.");  // "für Ihre Grafikkarte."
        vxwait_seconds(2.0);
        CloseInfoBox();
    }
}

void startUp()
{
    // 1. The crash hook; the random sequence; the library's boxes for the game's.
    InstallCrashHook();
    vxrandom_seed();
    SetMessageBoxHook(vxmessage_text);
    SetInfoBoxHooks(vxinfo_text, vxinfo_close);
    // 2, 3. Folders; "portable.txt" beside the program marks a portable copy, which
    // decides where the data folder is.
    ChdirProgramDir();
    PortableCopy = vxfile_exists("portable.txt");
    SetUpFolders();
    CrashHookSetFolders();
    // The stop file ends the program from any box too.
    vxendcheck_set(StopFileEndsTheBox);
    // 4 to 6.
    startLog();
    // 7. Switches.
    if (vxhascmdoption("goptions"))
        OptionsOnStart = true;
    // The shipped level sets are copied fresh into the data folder; where the data folder
    // is the program folder (localdir, a portable copy) they are the shipped sets
    // themselves and stay.
    if (vxhascmdoption("firstafterinstallation") && std::strcmp(DataDir, ProgramDir) != 0)
        RestoreDefaultLevelSets();
    // 8. Display memory.
    VideoMemAtStart = vxllgui_videomemfree();
    LogPrintf("VideoMem=%u MB   frei=%u MB   bpp=%d", unsigned(vxllgui_videomemtotal() / MB),
              unsigned(VideoMemAtStart.load() / MB), vxllgui_displaybits());
    // 9, 10. Window mode, settings, content sets.
    DetermineDefaultWinMode();
    LoadSettings();
    CopyDefaultLevelSets();
    RestoreCustomCharsets();
    ScanLevelSets();
    ScanPictureSets();
    ScanCharsets();
    ScanSoundSets();
    ScanGameColorSets();
    ScanMenuColorSets();
    // 11 to 14.
    startFrames();
    GameTimer->start(10);
    if (!OpenMainWindow())
        FatalError("Das Programmfenster kann nicht ge\366ffnet werden.");
    LogPrintf("vxDDBits16Format=%d", vxDDBits16Format.load());
    PlaySoundInit();
    // 15, 16. The curtain's panels and the frame settings.
    if (!CurtainBlack.load("xs=%d,ys=%d,directx,bgcolor=000000,nostdout",
                           WinMode.load() == 7 ? GameScreenWidth : GameScreenWidth / 2 + 100, GameScreenHeight))
        LogPrintf("Vorhang nicht geladen");
    WaitAfterPresent = true;
    FrameDividerSetting = 1;
    retracer_framedivider = 1;
    AdaptiveFrameDivider = false;
    LogPrintf("retracer_mspf=%d retracer_fps=%d", retracer_mspf.load(), retracer_fps.load());
    // 17. The menu.
    emptyEventQueue();
    RunLoadMenu();
    emptyEventQueue();
    LogPrintf("Videospeicher frei=%d MB", int(vxllgui_videomemfree() / MB));
    LogPrintf("Hauptschleife");
}

// After the loop, however it ended. True when the program was started again.
bool shutDown()
{
    if (int signal = vxplat_end_signal())
        LogPrintf("Signal %d: Programm wird beendet", signal);
    PauseDrawing = true;
    WaitTimerTicks();
    LogVideoMemory();
    bool settingsSaved = SaveSettings();
    // A game or the level editor still open at F10, the stop file or the closed window:
    // their locks go with the program.
    UnlockHeldPlayer();
    ReleaseLeLock();
    LogPrintf("retracer_mspf=%d retracer_scanlinedetectionworks=%d", retracer_mspf.load(),
              retracer_scanlinedetectionworks.load() ? 1 : 0);
    LogPrintf("retracer_frame=%d", retracer_frame.load());
    LogPrintf("retracer_framedivider=%d", retracer_framedivider.load());
    LogPrintf("exit");
    RemoveRunningFile();
    // Nothing draws from the pictures once they go.
    RetracerStop();
    // Told once the program no longer counts as running: a program that waits for this
    // one's end (the stop file) goes on meanwhile.
    if (!settingsSaved) {
        char text[PathRoom + 200];
        std::snprintf(text, sizeof text,
                      "Die Einstellungen konnten nicht gespeichert werden (%s/%s). Bitte pr\374fen Sie, ob der "
                      "Ordner beschreibbar ist.",
                      SettingsTableFolder(), SettingsTableName);
        ShowMessageBox(text);
    }
    if (!RestartRequested.load())
        return false;
    GameTimer->stop();
    MainWindow->close();
    emptyEventQueue();
    ChdirProgramDir();
    StartProgramAgain();
    return true;
}

} // namespace

void GameMain()
{
    startUp();
    RunMainLoop();
    if (!shutDown())
        vxfinish(0);
}

void RunGame(const GameEdition& edition)
{
    SelectEdition(edition);
    InitGameGlobals();
    GameMain();
    FreeGameGlobals();
}
