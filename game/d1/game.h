// Edition D1's game: the frame entry with its phase table, the start and restart of a
// game, the next word, and the info overlay.
//
// GameFrameTick is the frame timer's entry (kinds of game/shell/frames/retracer.h: 1 frame
// step, 2 draw, 3 logic tick). It runs the info overlay or the phase of GamePhase, then
// the game screen's panels, and on logic ticks the shared duties (the player lock, the
// animal effect, Enter at the start button, the hidden typed sequences). StartGame runs
// on the main thread when the menu starts a game and on the frame timer's thread when a
// passed level or a lost game starts it again.
#pragma once

#include "game/d1/common/gamestart.h"
#include "game/shell/edition.h"
#include "game/shell/round/gameframe.h"
#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdint>

// Phase 5010 (PhaseLevelRestart), the level's restart, is every edition's
// (game/d1/common/gamestart.h).

// The frame timer's entry.
void GameFrameTick(int kind);
// Starts a game (restart false: from the menu, with the curtain and the charset's reload
// behind it) or starts it again (true: after a passed level or a lost game). False when
// the level's configuration cannot be loaded or the game was ended meanwhile; the game
// then stays inactive.
bool StartGame(bool restart);
// StartGame (true) from the game's own phases; a restart that fails while the game goes
// on ends the game (GameRunning kept until the game's event handler takes the end) and
// the menu shows why.
bool RestartGame();
// Phase 30: the next playable word of WordTable laid out in the word row. When no word
// of the table fits the field, the game ends and the menu shows why.
void NewWord();

// The row of a phase in D1's phase table; null for a phase without one.
const GamePhaseRow* FindPhaseRow(int32_t phase);

// The bar chart's values as last drawn; StartGame sets both to -1.
extern std::atomic<int32_t> ShownMeanTime;
extern std::atomic<int32_t> ShownFastestTime;

// ---- the info overlay ------------------------------------------------------------------

// "infomsg-d1.pcx" of the game colour set slides down over the screen and back up:
// InfoOverlayState 1 (requested), 10 (sliding in and shown), 20 (sliding out), 0 (off).
// While it is not 0 no phase runs.
extern std::atomic<int32_t> InfoOverlayY;   // top of the picture in BackBuffer, -400 (hidden) to 0
extern vxImage InfoPicture;                 // the picture while the overlay is open
extern vxImage InfoBackground;              // the strip of BackBuffer it covers, from (200, 0)
// The info button was released (the game's event handler, main thread).
void OpenInfoOverlay();
// One call of the frame entry while the overlay is not 0.
void RunInfoOverlay(int kind);

// ---- what quorbel-d1 registers -----------------------------------------------------------

// The edition's rules: StartGame, GameFrameTick, the falling letter's loaders
// (LoadUnderscore, LoadDrehSpiegelTab of game/d1/fall.h), the sequences' reset,
// the info overlay and its pictures, and the end of the animal show at the game's end.
extern const EditionRules D1Rules;
