// The shared start of a game.
#include "game/shell/round/editionstart.h"

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

// The generation read first is the one every later check compares against: if it has changed, the
// game was ended meanwhile and the start returns false before ActivateGame, so the game stays
// inactive.
bool StartEditionGame(bool restart, const GameStartSteps& steps)
{
    int32_t generation = GameGeneration.load();
    LogPrintf("-------------------- Starte Spiel f\374r %s", PlayerName);  // "-------------------- Starte Spiel für %s"
    RetracerGrace = 2000;
    GamePhase = 0;
    // A restart stops the game running: the main loop holds its input until it runs again.
    DeactivateGame(generation, restart);
    FieldScrollY = 0;
    FastestTime = 0;
    MeanTime = 0;
    WallRows = 1;
    RoundCount = 0;
    checksuccesscnt = 0;
    SuccessfulRounds = 0;
    PhaseTicks = 0;
    WordIndex = 0;
    WordsDone = 0;
    LeftClicked = false;
    RetracerGrace = 10000;
    // The exchange reads and clears the flag in one step, so the full load of graphics, sounds and
    // colours runs once per setting of the flag; other starts only redraw the panels from what is
    // already loaded.
    if (LoadGraphicsOnStart.exchange(false)) {
        LoadGameGraphics();
        LoadGameSounds();
        LoadColorSettings();
        ShowAnimal();
    } else {
        LoadSuccessPicture();
        ShowLevel(Level);
        ShowDifficulty(Difficulty);
        ZeigeBalkendiagrammZeitenFortschritt();
        // A restart does not show the animal again here.
        if (!restart)
            ShowAnimal();
    }
    RetracerGrace = 5000;
    if (!steps.loadConfig())
        return false;
    // The configuration load can take a while, and the game may be ended during it.
    if (GameGeneration.load() != generation)
        return false;   // the game was ended while its level loaded
    // A start from the menu leaves the charset reload to the deferred callback. A restart reloads
    // at once and checks the generation again, because that reload can also outlast an end.
    if (!restart) {
        if (steps.reloadCharset)
            DeferredCallback = steps.reloadCharset;
    } else if (steps.reloadCharsetNow) {
        steps.reloadCharsetNow();
        if (GameGeneration.load() != generation)
            return false;
    }
    MainMenuButtonPressed = false;
    InfoButtonPressed = false;
    InfoOverlayState = 0;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    RetracerGrace = 2000;
    if (steps.levelLoaded)
        steps.levelLoaded();
    // These are zeroed again after levelLoaded, so the game starts at the first word whatever that
    // hook did.
    WordIndex = 0;
    WordsDone = 0;
    StartPressed = false;
    ResetStartButton();
    RetracerGrace = 2000;
    const FieldRect& f = CurrentEdition().field;
    // The field's background is drawn into BackBuffer, the picture CurtainNextPicture names, at
    // the edition's field rectangle.
    BackBuffer.put(&FieldBackground, f.x, f.y);
    LoadSuccessPicture();
    RetracerGrace = 2000;
    ShowNames(PlayerName, LevelSetName);
    ShowLevel(Level);
    ShowDifficulty(Difficulty);
    RetracerGrace = 2000;
    LoadStatistic();
    RetracerGrace = 2000;
    ZeigeBalkendiagrammZeitenFortschritt();
    // Only a start from the menu runs the curtain.
    if (!restart)
        CurtainRunning = true;
    if (!ActivateGame(generation))
        return false;
    steps.drawRects();
    GamePhase = PhaseInitGame;
    return true;
}
