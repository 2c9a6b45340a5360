// The D1 frame entry, its phase table, the start of a game and the next word.
#include "game/d1/game.h"

#include "game/d1/common/banner.h"
#include "game/d1/common/exits.h"
#include "game/d1/common/gags.h"
#include "game/d1/common/gamestart.h"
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
    {PhaseRoundEnd, RoundEndPhase},
    {PhaseLevelEnd, LevelEndPhase},
    {PhaseLevelRestart, LevelRestartPhase},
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

// Once the level is loaded: the chart's values to be drawn anew and the words read.
void levelLoaded()
{
    ShownMeanTime = -1;
    ShownFastestTime = -1;
    ReadWords();
}

constexpr GameStartSteps StartSteps = {LoadGameConfig, ReloadCharsetCallback, levelLoaded, drawRects};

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
    return StartEditionGame(restart, StartSteps);
}

bool RestartGame()
{
    return RestartEditionGame();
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
