// The D3 frame entry, its phase table and the start of a game.
#include "game/d3/game.h"

#include "game/d1/common/banner.h"
#include "game/d1/common/gags.h"
#include "game/d1/common/phase.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/common/lettersize.h"
#include "game/d3/config.h"
#include "game/d3/groups.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>

namespace {

constexpr int32_t RestartDrawCalls = 10;

// Phase 4500: the round's end and the success control; the bar chart is drawn as the
// round ends.
void roundEnd(int)
{
    bool showRan = StopAnimalShow();
    if (CheckSuccess()) {
        ShowLevelPassed();
        ZeigeBalkendiagrammZeitenFortschritt();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        SetGamePhase(PhaseLevelEnd);
        return;
    }
    if (showRan)
        ShowAnimal();
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    if (MeanTime.load() <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    ZeigeBalkendiagrammZeitenFortschritt();
    SetGamePhase(PhaseWaitForStart);
}

void levelEnd(int)
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    SetGamePhase(PhaseLevelRestartD3);
}

void restart()
{
    int32_t generation = GameGeneration.load();
    if (StartGameD3(true)) {
        StartPressed = false;
        PhaseTicks = 0;
        return;
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  "Die Stufe %d (Schwierigkeit %d) konnte nicht geladen werden. Bitte prüfen Sie das Stufenset "
                  "im Leveleditor.",
                  Level.load(), Difficulty.load());
    if (EndGameLater(generation, text))
        LogPrintf("Neustart fehlgeschlagen, das Spiel endet");
}

void levelRestart(int kind)
{
    if (kind != GameFrameDraw || ++PhaseTicks < RestartDrawCalls)
        return;
    restart();
}

constexpr PhaseRowD3 PhaseTable[] = {
    {PhaseInitGame, [](int) { InitGame(); }},
    {PhaseWaitForStart, WaitForStart},
    {PhaseNextWord, [](int) { NewWordGroupD3(); }},
    {PhaseNextWordPause, NextWordPause},
    {PhaseThrowInD3, IntroThrowInD3},
    {PhaseDropBounceD3, IntroDropBounceD3},
    {PhaseSlideInD3, IntroSlideInD3},
    {PhaseStartShowD3, StartShowWordD2},
    {PhasePlaceholdersD3, ShowPlaceholdersD3},
    {PhaseShowGroupD3, ShowWordGroupD3},
    {PhaseWaitForClickD3, WaitForClick},
    {PhaseEvaluateClickD3, EvaluateClickD3},
    {PhaseResultPauseD3, ResultPauseD3},
    {PhaseFlyOutD3, FlyOutWrongWordsD3},
    {PhaseSlideOutD3, SlideOutWrongWordsD3},
    {PhaseResultWaitD3, ShowResultWaitD3},
    {PhaseChooseExitD3, ChooseExitAnimationD3},
    {4101, ExitScatterD3},
    {4102, ExitSlideRightD3},
    {4103, ExitVanishD3},
    {4104, ExitFallD3},
    {4105, ExitFallStaggeredD3},
    {4106, ExitFlyRightD3},
    {4107, ExitShootRightD3},
    {4108, ExitShootLeftD3},
    {PhaseRoundEnd, roundEnd},
    {PhaseLevelEnd, levelEnd},
    {PhaseLevelRestartD3, levelRestart},
    {PhaseCongratulation, [](int) { SetCongratulationBanner(); }},
    {PhaseBanner, DrawBanner},
};

// The panels around the field; the bar chart is drawn by the round's end and the click.
void panels(int kind)
{
    if (kind == GameFrameStep) {
        BlinkMainMenuButton();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    if (AvatarEffectRequest.load())
        ShowAvatarEffect();
    if (ReshowAnimalRequest.load())
        ReshowAnimal();
    DrawMainMenuButton();
}

void drawRects()
{
    const GameEdition& e = CurrentEdition();
    const PanelGeometry& p = e.panels;
    const PanelPictureSet& pic = PanelPictures;
    FieldRect start = StartButtonRect();
    DelDrawRects();
    AddDrawRect(e.field.x, e.field.y, e.field.w, e.field.h);
    AddDrawRect(start.x, start.y, start.w, start.h);
    AddDrawRect(p.timeBar.x, p.timeBar.y, pic.timeBar.pxmap.width, pic.timeBar.pxmap.height);
    AddDrawRect(p.mainMenuButton.x, p.mainMenuButton.y, pic.mainMenu[0].pxmap.width, pic.mainMenu[0].pxmap.height);
}

void gameEnded()
{
    StopAnimalShow();
}

} // namespace

const PhaseRowD3* FindPhaseRowD3(int32_t phase)
{
    for (const PhaseRowD3& row : PhaseTable)
        if (row.phase == phase)
            return &row;
    return nullptr;
}

void GameFrameTickD3(int kind)
{
    if (!GameActive.load() || PauseDrawing.load())
        return;
    if (kind == GameFrameDraw && RedrawRequest.load()) {
        RedrawGameScreen();
        RedrawRequest = false;
    }
    if (const PhaseRowD3* row = FindPhaseRowD3(GamePhase.load()))
        row->handler(kind);
    panels(kind);
    if (kind == GameFrameLogic)
        GameLogicDuties();
}

bool StartGameD3(bool restart)
{
    int32_t generation = GameGeneration.load();
    LogPrintf("-------------------- Starte Spiel für %s", PlayerName);
    RetracerGrace = 2000;
    GamePhase = 0;
    GameRunning = false;
    GameActive = false;
    FastestTime = 0;
    MeanTime = 0;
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
    if (!LoadGameConfigD3())
        return false;
    if (GameGeneration.load() != generation)
        return false;   // the game was ended while its level loaded
    if (!restart)
        DeferredCallback = ReloadCharsetCallbackD2;
    MainMenuButtonPressed = false;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    WordIndex = 0;
    WordsDone = 0;
    StartPressed = false;
    ResetStartButton();
    RetracerGrace = 2000;
    const FieldRect& f = CurrentEdition().field;
    BackBuffer.put(&FieldBackground, f.x, f.y);
    LoadSuccessPicture();
    ShowNames(PlayerName, LevelSetName);
    ShowLevel(Level);
    ShowDifficulty(Difficulty);
    LoadStatistic();
    ZeigeBalkendiagrammZeitenFortschritt();
    if (!restart)
        CurtainRunning = true;
    if (!ActivateGame(generation))
        return false;
    drawRects();
    GamePhase = PhaseInitGame;
    return true;
}

const EditionRules D3Rules = {
    StartGameD3, GameFrameTickD3, nullptr, nullptr, ResetTypedSequences, nullptr, nullptr, nullptr, gameEnded,
};
