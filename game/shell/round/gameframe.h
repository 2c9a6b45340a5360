// What every edition's frame entry shares: its start (nothing while the game is inactive
// or drawing is paused, the whole game screen redrawn on request) and its phase table,
// one row per phase, of which the row of GamePhase runs.
//
// Everything here runs on the frame timer's thread; kinds are those of
// game/shell/frames/retracer.h (1 frame step, 2 draw, 3 logic tick).
#pragma once

#include <cstdint>
#include <span>

// A row of an edition's phase table: the phase and its handler, called with the kind.
struct GamePhaseRow {
    int32_t phase;
    void (*handler)(int kind);
};

// An edition's phase table: lists of rows, the edition's own and the families of phases
// it shares with other editions (the game's flow, the intros, the exits). A phase stands
// in one row of them at most.
using GamePhaseTable = std::span<const std::span<const GamePhaseRow>>;

// The start of a frame call: false when the game is not active or drawing is paused (the
// call then does nothing more); on a draw call with RedrawRequest set, the game screen
// redrawn and the request cleared.
bool GameFrameBegin(int kind);
// The row of phase in table; null for a phase without one.
const GamePhaseRow* GameFramePhaseRow(GamePhaseTable table, int32_t phase);
// The handler of GamePhase's row called with kind; a phase without a row does nothing.
void GameFrameRunPhase(GamePhaseTable table, int kind);
