// The frame entry of the click editions (D2, D3), each passing its own phase table and
// the chart's values as its panels last saw them.
//
// It runs on the frame timer's thread; kinds are those of game/shell/frames/retracer.h.
#pragma once

#include "game/shell/round/gameframe.h"

#include <atomic>
#include <cstdint>

// One frame call: nothing while the game is inactive or drawing is paused; else the
// screen redrawn on request, the row of GamePhase in table, the panels, and on logic ticks
// the duties every edition shares (game/d1/common/gags.h).
void ClickFrameTick(int kind, GamePhaseTable table, std::atomic<int32_t>* shownMean,
                    std::atomic<int32_t>* shownFastest);
