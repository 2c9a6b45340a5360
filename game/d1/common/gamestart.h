// The restart of a game and the level's end that every edition shares; the start itself
// is game/shell/round/editionstart.h.
//
// A restart runs on the frame timer's thread when a passed level or a lost game starts the
// game again.
#pragma once

#include "game/shell/round/editionstart.h"

#include <cstdint>

// The phase after the level's end: ten draw calls, then the game starts again.
enum LevelRestartPhaseNumber : int32_t {
    PhaseLevelRestart = 5010,
};

// The edition's start (its rules' startGame) again from the game's own phases, the hidden
// animal show stopped first (the player's level and difficulty back), holding
// GameLoadLock (game/shell/round/round.h) until the game is activated or given up; a
// restart that fails while the game goes on ends the game (GameRunning kept until the
// game's event handler takes the end) and the menu shows why.
bool RestartEditionGame();

// Phase 4500: the round's end and the success control (the editions with the chart at
// the round's end draw it there).
void RoundEndPhase(int kind);
// Phase 5000: the level raised when the player's settings ask for it.
void LevelEndPhase(int kind);
// Phase 5010: ten draw calls, then RestartEditionGame.
void LevelRestartPhase(int kind);
