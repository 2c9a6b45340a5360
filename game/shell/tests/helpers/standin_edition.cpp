// The stand-in edition's start, phases and panels.
#include "game/shell/tests/helpers/standin_edition.h"

#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/round/gameframe.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>

StandInLevel StandIn;

namespace {

int32_t g_shownMean = -1, g_shownFastest = -1;   // the times the chart last showed

void setPhase(int32_t phase)
{
    PhaseTicks = 0;
    GamePhase = phase;
}

// Phase 30: the word is done at once with its time.
void standInWord(int kind)
{
    if (kind != GameFrameLogic)
        return;
    AddRoundTime(StandIn.wordTime);
    StoreRoundStats(MeanTime, FastestTime);
    setPhase(PhaseNextWordPause);
}

void roundEnd()
{
    if (CheckSuccess()) {
        ShowLevelPassed();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        setPhase(PhaseLevelEnd);
        return;
    }
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    int32_t newest = StatisticsCount.load() - 2;
    if (newest >= 0 && StatisticsHistory.mean[newest] <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    setPhase(PhaseWaitForStart);
}

void levelEnd()
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    setPhase(5010);
}

// 5010: ten draw calls, then the game starts again at the new level.
void restartAfterLevel(int kind)
{
    if (kind != GameFrameDraw || ++PhaseTicks < 10)
        return;
    StandInStartGame(true);
    StartPressed = false;
    PhaseTicks = 0;
}

void dispatch(int kind)
{
    switch (GamePhase.load()) {
    case PhaseInitGame:
        InitGame();
        break;
    case PhaseWaitForStart:
        WaitForStart(kind);
        break;
    case PhaseNextWord:
        standInWord(kind);
        break;
    case PhaseNextWordPause:
        NextWordPause(kind);
        break;
    case PhaseRoundEnd:
        roundEnd();
        break;
    case PhaseLevelEnd:
        levelEnd();
        break;
    case 5010:
        restartAfterLevel(kind);
        break;
    case PhaseCongratulation:
        SetCongratulationBanner();
        break;
    default:
        break;
    }
}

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
    DrawInfoButton();
    if (FastestTime.load() != g_shownFastest || MeanTime.load() != g_shownMean) {
        g_shownFastest = FastestTime;
        g_shownMean = MeanTime;
        ZeigeBalkendiagrammZeitenFortschritt();
    }
}

void logicDuties()
{
    if (AvatarEffectTicks.load() != 0) {
        int32_t left = --AvatarEffectTicks;
        if (!GameSoundPlaying() && left < 800)
            AvatarEffectTicks = left = 0;
        if (left == 0) {
            ReshowAnimalRequest = true;
            LogPrintf("Avatareffekt beendet");
        }
    }
    int32_t typed = TakeTypedChar();
    if (typed == 10 && GamePhase.load() == PhaseWaitForStart)
        StartPressed = true;
}

} // namespace

const EditionRules StandInRules = {StandInStartGame, StandInFrameTick, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr};

bool StandInStartGame(bool restart)
{
    LogPrintf("-------------------- Starte Spiel f\374r %s", PlayerName);  // "-------------------- Starte Spiel für %s"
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
    WordsPerRound = StandIn.wordsPerRound;
    erfolgskontrolle_cnt = StandIn.roundsNeeded;
    erfolgskontrolle_sek = StandIn.targetTime;
    TimeBarMin = 0;
    TimeBarMax = StandIn.targetTime;
    std::snprintf(TimesPath, sizeof TimesPath, "%s/times.txt", PlayerDir);
    g_shownMean = g_shownFastest = -1;
    MainMenuButtonPressed = false;
    InfoButtonPressed = false;
    InfoOverlayState = 0;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    ResetStartButton();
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
    GameRunning = true;
    GameActive = true;
    DelDrawRects();
    AddDrawRect(f.x, f.y, f.w, f.h);
    setPhase(PhaseInitGame);
    return true;
}

void StandInFrameTick(int kind)
{
    if (!GameFrameBegin(kind))
        return;
    dispatch(kind);
    // The word phases show the empty field.
    int32_t phase = GamePhase.load();
    if (kind == GameFrameDraw && (phase == PhaseNextWord || phase == PhaseNextWordPause)) {
        const FieldRect& f = CurrentEdition().field;
        BackBuffer.put(&FieldBackground, f.x, f.y);
    }
    panels(kind);
    if (kind == GameFrameLogic)
        logicDuties();
}

bool StandInStartFromMenu(const char* player, const char* folder)
{
    std::snprintf(PlayerName, sizeof PlayerName, "%s", player);
    std::snprintf(PlayerDir, sizeof PlayerDir, "%s", folder);
    MenuBusy = true;
    WaitTimerTicks();
    WaitTimerTicks();
    LoadGraphicsOnStart = true;
    LockPlayer(PlayerDir);
    bool started = StandInStartGame(false);
    if (started)
        MenuRunning = false;
    else
        UnlockPlayer(PlayerDir);
    MenuBusy = false;
    return started;
}
