// Edition D2's game: find the wrong letter. The frame entry with its phase table, the
// start and restart of a game, the next word, and the click rules.
//
// A misspelled form of a word (ShownWord) stands in the 1000 x 225 field at (10, 50);
// the pupil clicks its wrong letter before the level's time runs out. A right click (or
// one the level set's exceptions allow) lets the correct word leave by an exit; a wrong
// click or the timeout shows the correct word in the wrong sheet and lets its letters
// drop out.
//
// GameFrameTickD2 is the frame timer's entry (kinds of game/shell/frames/retracer.h: 1
// frame step, 2 draw, 3 logic tick). StartGameD2 runs on the main thread when the menu
// starts a game and on the frame timer's thread when a passed level starts it again.
#pragma once

#include "game/shell/edition.h"
#include "game/shell/state.h"

#include <atomic>
#include <cstdint>

enum D2Phase : int32_t {
    PhaseHoldShownWord = 4000,
    PhaseShowSolution = 4001,
    PhaseDropOutSolution = 4002,
};

// The misspelled form in play (CurrentWord holds the correct word, or an exception's
// reading once such a click was taken).
extern char ShownWord[MaxWordLength];

// The frame timer's entry.
void GameFrameTickD2(int kind);
// Starts a game (restart false: from the menu, the sheets reloaded behind the curtain)
// or starts it again (true: after a passed level; the sheets of the level's letter size
// loaded at once when the size changed). False when the level's configuration cannot be
// loaded or the game was ended meanwhile; the game then stays inactive.
bool StartGameD2(bool restart);
// StartGameD2 (true) from the game's own phase 5010 (RestartEditionGame), holding
// GameLoadLock; a restart that fails while the game goes on ends the game and the menu
// shows why.
bool RestartGameD2();
// Phase 30: the next entry of the words read, laid out in the middle of the field. When
// no entry fits the field, the game ends and the menu shows why.
void NewWordD2(int kind);

// ---- the click rules (click.cpp) ------------------------------------------------------

// The letter whose cell holds (PressX - 10, PressY - 50), or (MouseX - 10, MouseY - 50)
// for the hovered one; -1 when none does.
int32_t HitTestClickedLetter();
int32_t HitTestHoveredLetter();
// Whether a click on letter index is right: the entry's wrong position, or a position
// where an exception's form and reading (both as long as the shown word) differ; the
// reading then becomes CurrentWord.
bool CheckClickedLetter(int32_t index);

void ShowPlaceholdersD2(int kind);   // 1001: the blank cells for 100 ticks
void ShowWordD2(int kind);           // 1002: the shown word drawn once
void EvaluateClickD2(int kind);      // 2001: hover, timeout, click
void HoldShownWordD2(int kind);      // 4000: the shown word stands 50 ticks
void ShowSolutionWord(int kind);     // 4001: the correct word in the wrong sheet
void DropOutSolution(int kind);      // 4002: its letters drop out, 10 frame steps apart

// What quorbel-d2 registers.
extern const EditionRules D2Rules;
