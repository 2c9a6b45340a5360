// The start of a game and the level's end that every edition shares: the editions differ
// by their level configuration, their charset reloads, the state they set once the level
// is loaded and the screen's dirty rectangles (GameStartSteps), and by the record of the
// edition (game/shell/edition.h).
//
// A start runs on the main thread when the menu starts a game (restart false) and on the
// frame timer's thread when a passed level or a lost game starts it again (true).
#pragma once

#include <cstdint>

// The phase after the level's end: ten draw calls, then the game starts again.
enum LevelRestartPhaseNumber : int32_t {
    PhaseLevelRestart = 5010,
};

struct GameStartSteps {
    bool (*loadConfig)();      // the level's configuration; false ends the start
    void (*reloadCharset)();   // the deferred callback of a start from the menu
    void (*levelLoaded)();     // the edition's own state once the level is loaded (may be null)
    void (*drawRects)();       // the game screen's dirty rectangles
    // A restart's reload of the sheets at once, on the frame timer's thread, when the
    // level changed their size (may be null).
    void (*reloadCharsetNow)();
};

// Starts a game (restart false: from the menu, with the curtain and the charset's reload
// behind it) or starts it again (true). False when the level's configuration cannot be
// loaded or the game was ended meanwhile; the game then stays inactive.
bool StartEditionGame(bool restart, const GameStartSteps& steps);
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
