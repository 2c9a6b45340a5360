// Moving the game on to another phase.
#pragma once

#include "game/shell/state.h"

#include <cstdint>

// The game goes on at phase; its tick count starts again.
inline void SetGamePhase(int32_t phase)
{
    PhaseTicks = 0;
    GamePhase = phase;
}
