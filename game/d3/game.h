// Edition D3's game: the frame entry with its phase table, the start and restart of a
// game, and what quorbel-d3 registers with the shell.
//
// GameFrameTickD3 is the frame timer's entry (kinds of game/shell/frames/retracer.h: 1
// frame step, 2 draw, 3 logic tick): the phase of GamePhase, then the panels, and on
// logic ticks the duties every edition shares (game/d1/common/gags.h).
#pragma once

#include "game/shell/edition.h"
#include "game/shell/round/gameframe.h"

#include <cstdint>

void GameFrameTickD3(int kind);
// Starts a game from the menu (restart false) or again after a passed level (true).
// False when the level cannot be loaded or the game was ended meanwhile.
bool StartGameD3(bool restart);

// The row of a phase in D3's phase table; null for a phase without one.
const GamePhaseRow* FindPhaseRowD3(int32_t phase);

extern const EditionRules D3Rules;
