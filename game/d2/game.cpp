// The D2 frame entry, its phase table, the start of a game and the next word.
#include "game/d2/game.h"

#include "game/d1/common/exits.h"
#include "game/d1/common/flowphases.h"
#include "game/d1/common/gags.h"
#include "game/d1/common/gamestart.h"
#include "game/d1/common/phase.h"
#include "game/d1/common/wordphases.h"
#include "game/d2/common/clickframe.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/common/lettersize.h"
#include "game/d2/config.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"

#include <cstdio>
#include <cstring>

char ShownWord[MaxWordLength];

namespace {

std::atomic<int32_t> g_shownMean{-1};
std::atomic<int32_t> g_shownFastest{-1};

// D2's own phases; the flow, the intros and the exits are the families every edition
// with them shares.
constexpr GamePhaseRow OwnPhaseRows[] = {
    {PhaseNextWord, NewWordD2},
    {PhaseStartShowWordD2, StartShowWordD2},
    {PhaseShowPlaceholdersD2, ShowPlaceholdersD2},
    {PhaseShowWordD2, ShowWordD2},
    {PhaseWaitForClick, WaitForClick},
    {PhaseEvaluateClick, EvaluateClickD2},
    // A wrong or late click shows the solution.
    {PhaseHoldShownWord, HoldShownWordD2},
    {PhaseShowSolution, ShowSolutionWord},
    {PhaseDropOutSolution, DropOutSolution},
};

constexpr int32_t Intros = 7;   // the intros a word's number chooses

constexpr std::span<const GamePhaseRow> PhaseTable[] = {GameFlowPhaseRows, OwnPhaseRows, IntroPhaseRows,
                                                        ExitPhaseRows};

// The sheet index of a letter code: "1" the normal sheet, "2" the mutilated one; any
// other code, or a sheet that is not loaded, the normal one.
int32_t sheetOfCode(char code)
{
    int32_t index = code - '1';
    return index >= 0 && index < MaxGlyphSheets && HasGlyphSheet[index].load() ? index : 0;
}

// Once the level is loaded: the chart's values to be drawn anew and the words read.
void levelLoaded()
{
    g_shownMean = -1;
    g_shownFastest = -1;
    ReadWordsD2();
}

// A restart after a level that changed the letters' size loads the other sheets at once.
void reloadCharsetNow()
{
    if ((smallcharset.load() ? 1 : 0) != LoadedCharsetSize.load())
        LoadCharsetBySize();
}

void drawRects()
{
    SetGameDrawRects(true);
}

constexpr GameStartSteps StartSteps = {LoadGameConfigD2, ReloadCharsetCallbackD2, levelLoaded, drawRects,
                                       reloadCharsetNow};

} // namespace

void GameFrameTickD2(int kind)
{
    ClickFrameTick(kind, PhaseTable, &g_shownMean, &g_shownFastest);
}

bool StartGameD2(bool restart)
{
    return StartEditionGame(restart, StartSteps);
}

bool RestartGameD2()
{
    return RestartEditionGame();
}

void NewWordD2(int)
{
    int32_t x = -1;
    int32_t index = NextEntryThatFits(
        WordCount.load(), [](int32_t i) { return WordTableD2[i].length; },
        [](int32_t i) { LogPrintf("Neues Wort: %s  %s", WordTableD2[i].shown, WordTableD2[i].word); }, &x);
    if (index < 0)
        return;
    const FieldRect& f = CurrentEdition().field;
    const WordEntryD2& e = WordTableD2[index];
    WordIndex = index;
    WordExit = e.exit;
    std::snprintf(ShownWord, sizeof ShownWord, "%s", e.shown);
    std::snprintf(CurrentWord, sizeof CurrentWord, "%s", e.word);
    int32_t length = int32_t(std::strlen(ShownWord));
    int32_t codes = int32_t(std::strlen(e.codes));
    for (int32_t i = 0; i < length; i++)
        LetterSheet[i] = i < codes ? sheetOfCode(e.codes[i]) : 0;
    WordLength = e.length;
    ShowTicks = 0;
    ResetIntro();
    WordX = x;
    WordBaseline = (f.h - chs_ys.load()) / 2;
    SetGamePhase(IntroPhaseOf(e.intro, Intros));
    ZeigeBalkendiagrammZeitenFortschritt();
    DrawTimeBar(0);
}
