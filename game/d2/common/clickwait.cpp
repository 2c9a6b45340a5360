// The placeholders' countdown and the click wait's start.
#include "game/d2/common/clickwait.h"

#include "game/d1/common/phase.h"
#include "game/shell/log.h"
#include "game/shell/state.h"

void StartShowWordD2(int)
{
    ShowTicks = PlaceholderTicks;
    SetGamePhase(PhaseShowPlaceholdersD2);
}

void WaitForClick(int)
{
    LeftClicked = false;
    LeftDown = false;
    ClickTicks = 0;
    SetGamePhase(PhaseEvaluateClick);
    LogPrintf("auf Mausklick warten");
}
