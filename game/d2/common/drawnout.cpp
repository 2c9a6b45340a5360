// The phases that end with the first draw that shows none of the leaving letters.
#include "game/d2/common/drawnout.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"

void DrawFieldUntilEmpty(bool (*draw)(), int32_t next)
{
    BeginFieldFrame();
    bool drawn = draw();
    EndFieldFrame();
    if (!drawn)
        SetGamePhase(next);
}

void RunDrawnOutPhase(int kind, int32_t step, bool (*draw)(), int32_t next)
{
    if (kind == GameFrameStep)
        PhaseTicks += step;
    else if (kind == GameFrameDraw)
        DrawFieldUntilEmpty(draw, next);
}
