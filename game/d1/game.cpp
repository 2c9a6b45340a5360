// The D1 frame entry, its phase table, the start of a game and the next word.
#include "game/d1/game.h"

#include "game/d1/common/exits.h"
#include "game/d1/common/flowphases.h"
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

// D1's own phases; the flow, the intros and the exits are the families every edition
// with them shares.
constexpr GamePhaseRow OwnPhaseRows[] = {
    {PhaseNextWord, [](int) { NewWord(); }},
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
    {PhaseLowerWallCheck, LowerWallCheck},
    {PhaseLowerWall, LowerWall},
    // Game over.
    {PhaseGameOver, GameOver},
    {PhaseGameOverFace, GameOverFace},
    {PhaseGameOverScroll, GameOverScroll},
};

// The intros a word's number chooses: D1 never chooses the bounce (160).
constexpr int32_t Intros = 6;

constexpr std::span<const GamePhaseRow> PhaseTable[] = {GameFlowPhaseRows, OwnPhaseRows, IntroPhaseRows,
                                                        ExitPhaseRows};

// Once the level is loaded: the chart's values to be drawn anew and the words read.
void levelLoaded()
{
    ShownMeanTime = -1;
    ShownFastestTime = -1;
    ReadWords();
}

void drawRects()
{
    SetGameDrawRects(false);
}

constexpr GameStartSteps StartSteps = {LoadGameConfig, ReloadCharsetCallback, levelLoaded, drawRects, nullptr};

} // namespace

const GamePhaseRow* FindPhaseRow(int32_t phase)
{
    return GameFramePhaseRow(PhaseTable, phase);
}

void GameFrameTick(int kind)
{
    if (!GameFrameBegin(kind))
        return;
    if (InfoOverlayState.load() != 0)
        RunInfoOverlay(kind);
    else
        GameFrameRunPhase(PhaseTable, kind);
    if (InfoOverlayState.load() == 0)
        DrawGamePanels(kind, &ShownMeanTime, &ShownFastestTime);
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
    int32_t x = -1;
    int32_t index = NextEntryThatFits(
        WordCount.load(), [](int32_t i) { return WordTable[i].length; },
        [](int32_t i) { LogPrintf("Neues Wort: %s", WordTable[i].word); }, &x);
    if (index < 0)
        return;
    int32_t cx = chs_xs.load() > 0 ? chs_xs.load() : 1;
    const FieldRect& f = CurrentEdition().field;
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
    SetGamePhase(wortzeigezeit.load() == 0 ? PhaseStartUnderscoreDrop : IntroPhaseOf(e.intro, Intros));
    ZeigeBalkendiagrammZeitenFortschritt();
    DrawTimeBar(0);
}
