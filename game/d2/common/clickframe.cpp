// The frame entry of the click editions.
#include "game/d2/common/clickframe.h"

#include "game/d1/common/gags.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/round/round.h"

void ClickFrameTick(int kind, GamePhaseTable table, std::atomic<int32_t>* shownMean,
                    std::atomic<int32_t>* shownFastest)
{
    // When GameFrameBegin returns false, the call stops before any phase, panel or shared duty
    // runs for this frame.
    if (!GameFrameBegin(kind))
        return;
    GameFrameRunPhase(table, kind);
    DrawGamePanels(kind, shownMean, shownFastest);
    // The shared duties come after the panels and run only on logic ticks, not on frame steps or
    // draw calls.
    if (kind == GameFrameLogic)
        GameLogicDuties();
}
