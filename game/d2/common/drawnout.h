// The phases of the click editions whose letters leave the field and that end with the
// first draw that shows none of them: the solution's drop-out (D2), the wrong rows'
// slide-out and the correct row's exits (D3).
//
// Both run on the frame timer's thread inside phase handlers (kinds of
// game/shell/frames/retracer.h).
#pragma once

#include <cstdint>

// The field composed (BeginFieldFrame, draw, EndFieldFrame); when draw drew none of the
// leaving letters (false), the game goes on at phase next.
void DrawFieldUntilEmpty(bool (*draw)(), int32_t next);
// A phase whose letters follow PhaseTicks: a frame step adds step to it, a draw call is
// DrawFieldUntilEmpty; logic ticks do nothing.
void RunDrawnOutPhase(int kind, int32_t step, bool (*draw)(), int32_t next);
