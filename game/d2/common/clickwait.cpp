// The placeholders' countdown, the click wait's start and the shared parts of its evaluation.
#include "game/d2/common/clickwait.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

namespace {

// The sound index played when the click wait runs out.
constexpr int SoundWrong = 2;

} // namespace

void StartShowWordD2(int)
{
    // Set before the phase switch, so phase 1001 starts from the full 100 ticks.
    ShowTicks = PlaceholderTicks;
    SetGamePhase(PhaseShowPlaceholdersD2);
}

void WaitForClick(int)
{
    // Clearing the flags drops any press made before the wait began, so only a later click is
    // evaluated.
    LeftClicked = false;
    LeftDown = false;
    // The timeout test compares against this count, so it must start at zero for each word.
    ClickTicks = 0;
    SetGamePhase(PhaseEvaluateClick);
    LogPrintf("auf Mausklick warten");
}

void ClickWaitFrame(int kind, int32_t (*hovered)(), void (*drawField)(int32_t hovered))
{
    // Only logic ticks advance the wait, so the timeout follows logic time, not draw rate.
    if (kind == GameFrameLogic)
        ClickTicks++;
    if (kind != GameFrameDraw)
        return;
    int32_t item = hovered();
    BeginFieldFrame();
    drawField(item);
    EndFieldFrame();
    DrawTimeBar(ClickTicks.load());
}

bool ClickWaitTimedOut()
{
    // The exact match fires once, on the tick that brings ClickTicks to Timeout; with Timeout 0 it
    // holds at once.
    if (ClickTicks.load() != Timeout.load())
        return false;
    LogPrintf("  Timeout");
    AddRoundTime(Timeout.load());
    StoreRoundStats(MeanTime.load(), FastestTime.load());
    ZeigeBalkendiagrammZeitenFortschritt();
    PlayGameSound(SoundWrong);
    return true;
}

int32_t ClickWaitAnswer(int32_t autoplayTicks, int32_t (*clicked)(), bool* autoplay)
{
    *autoplay = Autoplay.load() && ClickTicks.load() > autoplayTicks;
    if (!*autoplay && !LeftClicked.load())
        return -1;
    // Autoplay answers item 0 without asking clicked.
    int32_t item = *autoplay ? 0 : clicked();
    // The missed click is cleared so the next call waits for a new one instead of testing it
    // again.
    if (item < 0)
        LeftClicked = false;
    return item;
}
