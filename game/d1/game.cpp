// The D1 frame entry, its phase table, the start of a game and the next word.
#include "game/d1/game.h"

#include "game/d1/common/banner.h"
#include "game/d1/common/exits.h"
#include "game/d1/common/gags.h"
#include "game/d1/common/phase.h"
#include "game/d1/common/wordphases.h"
#include "game/d1/config.h"
#include "game/d1/fall.h"
#include "game/d1/wall.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>
#include <cstring>

std::atomic<int32_t> ShownMeanTime{-1};
std::atomic<int32_t> ShownFastestTime{-1};

namespace {

constexpr int32_t RestartDrawCalls = 10;

// Phase 4500: the round's end and the success control.
void roundEnd(int)
{
    // The hidden animal show stepped the level; the player's own values count.
    bool showRan = StopAnimalShow();
    if (CheckSuccess()) {
        ShowLevelPassed();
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
    // The round just played, as it was saved (also when the statistics file could not be
    // written and its history has no entry of it).
    if (MeanTime.load() <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    SetGamePhase(PhaseWaitForStart);
}

// Phase 5000: the level raised when the player's settings ask for it.
void levelEnd(int)
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    WallRows = 1;
    SetGamePhase(PhaseLevelRestart);
}

// Phase 5010: ten draw calls, then the game starts again.
void levelRestart(int kind)
{
    if (kind != GameFrameDraw || ++PhaseTicks < RestartDrawCalls)
        return;
    RestartGame();
}

constexpr PhaseRow PhaseTable[] = {
    {PhaseInitGame, [](int) { InitGame(); }},
    {PhaseWaitForStart, WaitForStart},
    {PhaseNextWord, [](int) { NewWord(); }},
    {PhaseNextWordPause, NextWordPause},
    {PhaseIntroTypewriter, IntroTypewriter},
    {PhaseIntroDrop, IntroDrop},
    {PhaseIntroSlideIn, IntroSlideIn},
    {PhaseIntroArc, IntroArc},
    {PhaseIntroArcSlow, IntroArcSlow},
    {PhaseIntroThrowIn, IntroThrowIn},
    {PhaseIntroBounce, IntroBounce},
    {PhaseStartUnderscoreDrop, StartUnderscoreDrop},
    {PhaseUnderscoreDrop, UnderscoreDrop},
    {PhaseStartShowWord, StartShowWord},
    {PhaseShowWord, ShowWord},
    {PhaseStartSinkWord, StartSinkWord},
    {PhaseSinkWord, SinkWord},
    {PhaseShowUnderscores, ShowUnderscores},
    // The falling letter.
    {PhaseClearBuiltWord, ClearBuiltWord},
    {PhaseInitNextBuchstabe, InitNextBuchstabe},
    {PhaseFallingLetter, FallingLetter},
    {PhaseLetterLanded, LetterLanded},
    {PhaseCheckLetter, CheckLetter},
    // Right and wrong words and the wall.
    {PhaseWrongWord, WrongWord},
    {PhaseShowCorrectWord, ShowCorrectWord},
    {PhaseRaiseWall, RaiseWall},
    {PhaseRightWord, RightWord},
    // The exits.
    {PhaseRightWordPause, RightWordPause},
    {PhaseRightWordWait, RightWordWait},
    {PhaseExitSlideRight, ExitSlideRight},
    {PhaseExitCircleBurst, ExitCircleBurst},
    {PhaseExitScatter, ExitScatter},
    {PhaseExitVanish, ExitVanish},
    {PhaseExitCircleBurstDown, ExitCircleBurstDown},
    {PhaseExitPushRight, ExitPushRight},
    {PhaseExitAccelerate, ExitAccelerate},
    {PhaseExitOneFalls, ExitOneFalls},
    {PhaseExitBounce, ExitBounce},
    {PhaseLowerWallCheck, LowerWallCheck},
    {PhaseLowerWall, LowerWall},
    {PhaseRoundEnd, roundEnd},
    {PhaseLevelEnd, levelEnd},
    {PhaseLevelRestart, levelRestart},
    // Game over.
    {PhaseGameOver, GameOver},
    {PhaseGameOverFace, GameOverFace},
    {PhaseGameOverScroll, GameOverScroll},
    {PhaseCongratulation, [](int) { SetCongratulationBanner(); }},
    {PhaseBanner, DrawBanner},
};

void dispatch(int kind)
{
    if (const PhaseRow* row = FindPhaseRow(GamePhase.load()))
        row->handler(kind);
}

// The panels around the field.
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
    if (FastestTime.load() != ShownFastestTime.load() || MeanTime.load() != ShownMeanTime.load()) {
        ShownFastestTime = FastestTime.load();
        ShownMeanTime = MeanTime.load();
        ZeigeBalkendiagrammZeitenFortschritt();
    }
}

void drawRects()
{
    const GameEdition& e = CurrentEdition();
    const PanelGeometry& p = e.panels;
    const PanelPictureSet& pic = PanelPictures;
    DelDrawRects();
    AddDrawRect(e.field.x, e.field.y, e.field.w, e.field.h);
    AddDrawRect(p.timeBar.x, p.timeBar.y, pic.timeBar.pxmap.width, pic.timeBar.pxmap.height);
    AddDrawRect(p.mainMenuButton.x, p.mainMenuButton.y, pic.mainMenu[0].pxmap.width, pic.mainMenu[0].pxmap.height);
    AddDrawRect(p.infoButton.x, p.infoButton.y, pic.info[0].pxmap.width, pic.info[0].pxmap.height);
}

int32_t introPhase(int32_t intro)
{
    return intro >= 1 && intro <= 6 ? PhaseIntroTypewriter + 10 * (intro - 1) : PhaseIntroTypewriter;
}

} // namespace

const PhaseRow* FindPhaseRow(int32_t phase)
{
    for (const PhaseRow& row : PhaseTable)
        if (row.phase == phase)
            return &row;
    return nullptr;
}

void GameFrameTick(int kind)
{
    if (!GameActive.load() || PauseDrawing.load())
        return;
    if (kind == GameFrameDraw && RedrawRequest.load()) {
        RedrawGameScreen();
        RedrawRequest = false;
    }
    if (InfoOverlayState.load() != 0)
        RunInfoOverlay(kind);
    else
        dispatch(kind);
    if (InfoOverlayState.load() == 0)
        panels(kind);
    if (kind == GameFrameLogic)
        GameLogicDuties();
}

bool StartGame(bool restart)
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
    if (!LoadGameConfig())
        return false;
    if (GameGeneration.load() != generation)
        return false;   // the game was ended while its level loaded
    if (!restart)
        DeferredCallback = ReloadCharsetCallback;
    ShownMeanTime = -1;
    ShownFastestTime = -1;
    MainMenuButtonPressed = false;
    InfoButtonPressed = false;
    InfoOverlayState = 0;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    RetracerGrace = 2000;
    ReadWords();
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
    drawRects();
    GamePhase = PhaseInitGame;
    return true;
}

bool RestartGame()
{
    int32_t generation = GameGeneration.load();
    if (StartGame(true)) {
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

void NewWord()
{
    int32_t count = WordCount.load();
    int32_t cx = chs_xs.load() > 0 ? chs_xs.load() : 1;
    const FieldRect& f = CurrentEdition().field;
    int32_t index = WordIndex.load();
    if (index < 0 || index >= count)
        index = 0;
    // The next entry that fits the field, wrapping at the end of the table; one pass.
    int32_t x = -1;
    for (int32_t tried = 0; tried < count; tried++, index = (index + 1) % count) {
        const WordEntry& e = WordTable[index];
        if (e.length < 1)
            continue;
        LogPrintf("Neues Wort: %s", e.word);
        x = (f.w - e.length * cx) / 2;
        if (x >= 0)
            break;
        LogPrintf("Wort zu lang!!");
    }
    if (x < 0) {
        LogPrintf("Kein Wort passt in das Spielfeld");
        GamePhase = 0;
        EndGameLater(GameGeneration.load(),
                     "In dieser Stufe passt kein Wort in das Spielfeld. Bitte wählen Sie einen anderen "
                     "Zeichensatz oder kürzere Wörter.");
        return;
    }
    const WordEntry& e = WordTable[index];
    WordIndex = index;
    WordExit = e.exit;
    std::snprintf(CurrentWord, sizeof CurrentWord, "%s", e.word);
    int32_t length = int32_t(std::strlen(CurrentWord));
    for (int32_t i = 0; i < length; i++)
        LetterSheet[i] = 0;
    WordLength = length;
    ShowTicks = 0;
    ResetIntro();
    WordX = cx * ((x + cx / 2) / cx);
    WordBaseline = f.h - chs_ys.load() * WallRows.load();
    SetGamePhase(wortzeigezeit.load() == 0 ? PhaseStartUnderscoreDrop : introPhase(e.intro));
    ZeigeBalkendiagrammZeitenFortschritt();
    DrawTimeBar(0);
}
