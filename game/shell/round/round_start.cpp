// What every edition's start of a game, round end, level end and restart share.
#include "game/shell/round/round.h"

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>

namespace {

constexpr int32_t RestartDrawCalls = 10;
constexpr int32_t PhaseRestartAfterLevel = 5010;   // ten draw calls, then the restart

void setPhase(int32_t phase)
{
    PhaseTicks = 0;
    GamePhase = phase;
}

} // namespace

bool StartEditionGame(bool restart, const GameStartSteps& steps)
{
    int32_t generation = GameGeneration.load();
    LogPrintf("-------------------- Starte Spiel für %s", PlayerName);
    RetracerGrace = 2000;
    GamePhase = 0;
    GameRunning = false;
    GameActive = false;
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
        if (!restart)
            ShowAnimal();
    }
    RetracerGrace = 5000;
    if (!steps.loadConfig())
        return false;
    if (GameGeneration.load() != generation)
        return false;   // the game was ended while its level loaded
    if (steps.afterConfig)
        steps.afterConfig(restart);
    if (GameGeneration.load() != generation)
        return false;
    MainMenuButtonPressed = false;
    InfoButtonPressed = false;
    InfoOverlayState = 0;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    RetracerGrace = 2000;
    steps.readWords();
    WordIndex = 0;
    WordsDone = 0;
    StartPressed = false;
    ResetStartButton();
    RetracerGrace = 2000;
    const FieldRect& f = CurrentEdition().field;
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
    if (!restart)
        CurtainRunning = true;
    if (!ActivateGame(generation))
        return false;
    if (steps.drawRects)
        steps.drawRects();
    GamePhase = PhaseInitGame;
    return true;
}

bool RestartEditionGame(bool (*start)(bool restart))
{
    int32_t generation = GameGeneration.load();
    bool started;
    {
        std::lock_guard<std::recursive_mutex> loading(GameLoadLock);
        started = start(true);
    }
    if (started) {
        StartPressed = false;
        PhaseTicks = 0;
        return true;
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  "Die Stufe %d (Schwierigkeit %d) konnte nicht geladen werden. Bitte prüfen Sie das Stufenset "
                  "im Leveleditor.",
                  Level.load(), Difficulty.load());
    if (EndGameLater(generation, text))
        LogPrintf("Neustart fehlgeschlagen, das Spiel endet");
    return false;
}

void RoundEndPhase(bool animalShowRan)
{
    bool chart = CurrentEdition().chartAtRoundEnd;
    if (CheckSuccess()) {
        ShowLevelPassed();
        if (chart)
            ZeigeBalkendiagrammZeitenFortschritt();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        setPhase(PhaseLevelEnd);
        return;
    }
    if (animalShowRan)
        ShowAnimal();
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    // The round just played, as it was saved (also when the statistics file could not be
    // written and its history has no entry of it).
    if (MeanTime.load() <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    if (chart)
        ZeigeBalkendiagrammZeitenFortschritt();
    setPhase(PhaseWaitForStart);
}

void LevelEndPhase()
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    if (CurrentEdition().wall)
        WallRows = 1;
    setPhase(PhaseRestartAfterLevel);
}

void LevelRestartPhase(int kind, bool (*restart)())
{
    if (kind != GameFrameDraw || ++PhaseTicks < RestartDrawCalls)
        return;
    restart();
}

int32_t NextEntryThatFits(int32_t count, int32_t (*length)(int32_t index), void (*logEntry)(int32_t index),
                          int32_t* x)
{
    int32_t cx = chs_xs.load() > 0 ? chs_xs.load() : 1;
    const FieldRect& f = CurrentEdition().field;
    int32_t index = WordIndex.load();
    if (index < 0 || index >= count)
        index = 0;
    for (int32_t tried = 0; tried < count; tried++, index = (index + 1) % count) {
        int32_t n = length(index);
        if (n < 1)
            continue;
        logEntry(index);
        *x = (f.w - n * cx) / 2;
        if (*x >= 0)
            return index;
        LogPrintf("Wort zu lang!!");
    }
    LogPrintf("Kein Wort passt in das Spielfeld");
    GamePhase = 0;
    EndGameLater(GameGeneration.load(),
                 "In dieser Stufe passt kein Wort in das Spielfeld. Bitte wählen Sie einen anderen "
                 "Zeichensatz oder kürzere Wörter.");
    return -1;
}

void DrawGamePanels(int kind, std::atomic<int32_t>* shownMean, std::atomic<int32_t>* shownFastest)
{
    if (kind == GameFrameStep) {
        BlinkMainMenuButton();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    const GameEdition& e = CurrentEdition();
    if (AvatarEffectRequest.load())
        ShowAvatarEffect();
    if (ReshowAnimalRequest.load())
        ReshowAnimal();
    DrawMainMenuButton();
    if (e.infoButton)
        DrawInfoButton();
    if (FastestTime.load() != shownFastest->load() || MeanTime.load() != shownMean->load()) {
        *shownFastest = FastestTime.load();
        *shownMean = MeanTime.load();
        // Editions that draw the chart with their answers and round ends only note the values.
        if (!e.chartAtRoundEnd)
            ZeigeBalkendiagrammZeitenFortschritt();
    }
}

void SetGameDrawRects(bool startButton)
{
    const GameEdition& e = CurrentEdition();
    const PanelGeometry& p = e.panels;
    const PanelPictureSet& pic = PanelPictures;
    DelDrawRects();
    AddDrawRect(e.field.x, e.field.y, e.field.w, e.field.h);
    if (startButton) {
        FieldRect s = StartButtonRect();
        AddDrawRect(s.x, s.y, s.w, s.h);
    }
    AddDrawRect(p.timeBar.x, p.timeBar.y, pic.timeBar.pxmap.width, pic.timeBar.pxmap.height);
    AddDrawRect(p.mainMenuButton.x, p.mainMenuButton.y, pic.mainMenu[0].pxmap.width, pic.mainMenu[0].pxmap.height);
    if (e.infoButton)
        AddDrawRect(p.infoButton.x, p.infoButton.y, pic.info[0].pxmap.width, pic.info[0].pxmap.height);
}
