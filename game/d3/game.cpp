// The D3 frame entry, its phase table and the start of a game.
#include "game/d3/game.h"

#include "game/d1/common/flowphases.h"
#include "game/d1/common/gags.h"
#include "game/d1/common/gamestart.h"
#include "game/d1/common/phase.h"
#include "game/d2/common/clickframe.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/common/lettersize.h"
#include "game/d3/config.h"
#include "game/d3/groups.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <atomic>

namespace {

// D3's own phases; the flow is the family every edition shares.
constexpr GamePhaseRow OwnPhaseRows[] = {
    {PhaseNextWord, [](int) { NewWordGroupD3(); }},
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
};

constexpr std::span<const GamePhaseRow> PhaseTable[] = {GameFlowPhaseRows, OwnPhaseRows};

// The chart's values as the panels last saw them (drawn by the round's end and the click).
std::atomic<int32_t> g_shownMean{-1};
std::atomic<int32_t> g_shownFastest{-1};

void drawRects()
{
    SetGameDrawRects(true);
}

// No word file of its own: the groups are the level's word file.
constexpr GameStartSteps StartSteps = {LoadGameConfigD3, ReloadCharsetCallbackD2, nullptr, drawRects, nullptr};

} // namespace

const GamePhaseRow* FindPhaseRowD3(int32_t phase)
{
    return GameFramePhaseRow(PhaseTable, phase);
}

void GameFrameTickD3(int kind)
{
    ClickFrameTick(kind, PhaseTable, &g_shownMean, &g_shownFastest);
}

bool StartGameD3(bool restart)
{
    return StartEditionGame(restart, StartSteps);
}

const EditionRules D3Rules = {
    StartGameD3, GameFrameTickD3, nullptr, nullptr, ResetTypedSequences, nullptr, nullptr, nullptr,
    StopAnimalShowAtGameEnd,
};
