// Edition D1's falling letter: the missing letters of the word fall one at a time from
// above the field into the word row; the player steers, turns, mirrors, drops or
// discards each, and the landed letter is checked.
//
// Phases 2000 (ClearBuiltWord), 2010 (InitNextBuchstabe), 2020 (FallingLetter), 2030
// (LetterLanded) and 2040 (CheckLetter). Orientations 0..7 of a letter: 0 as drawn, 1..3
// turned clockwise by quarter turns, 4 mirrored left-right, 5..7 the mirrored glyph
// turned. "drehspiegeltab.txt" of the charset folder says which character a turned or
// mirrored glyph shows.
//
// Everything here runs on the frame timer's thread (the input flags are set by the main
// thread and taken here), so the state is plain.
#pragma once

#include "game/shell/state.h"
#include "vexa/core/image/image.h"

#include <cstddef>
#include <cstdint>

enum D1FallPhase : int32_t {
    PhaseClearBuiltWord = 2000,
    PhaseInitNextBuchstabe = 2010,
    PhaseFallingLetter = 2020,
    PhaseLetterLanded = 2030,
    PhaseCheckLetter = 2040,
    PhaseWrongWord = 2500,
    PhaseRightWord = 2800,
};

// ---- state -------------------------------------------------------------------------------

// The player's word: one character per position of CurrentWord, blank where missing.
extern char BuiltWord[MaxWordLength];

// The falling letter.
extern char FallChar;                 // the character whose glyph falls
extern int32_t nextcharstate;         // its orientation 0..7
extern int32_t FallX, FallY;          // field position of its cell; FallX is a word cell's x
extern int32_t FallStepDone;          // pixels moved in the current cell step
extern bool FallStepping;             // a cell step down runs
extern bool FallMovingLeft;           // a one-cell move left runs
extern bool FallMovingRight;          // a one-cell move right runs
extern int32_t FallLeftDone;          // pixels moved in the current sideways move
extern int32_t FallRightDone;
extern bool FallDropping;             // the letter drops (after sliding to a clicked cell)
extern int32_t FallDropSpeed;         // pixels per frame step of the drop: 1, 3 ... 21
extern int32_t FallSlideRightSpeed;   // the slide to a clicked cell
extern int32_t FallSlideLeftSpeed;
extern int32_t FallTargetX;
extern bool FallDiscarding;           // the letter is being discarded
extern int32_t FallShrink;            // pixels it has shrunk by

extern int32_t WordTicks;             // logic ticks the current word's letters have been falling
extern int32_t AutoplayTicks;
extern int32_t BlinkTicks;            // 0..49; the target places are hidden from 26 on
extern int32_t Randbreite;            // border rows of the sheet's cells, left out of turns

// The word shown permanently: 200 x 30 at field (0, 10), in wortpermanentcolor.
constexpr int32_t WordPanelX = 0, WordPanelY = 10, WordPanelW = 200, WordPanelH = 30;
extern vxImage WordPanel;

// The turn-and-mirror table: row[0] a character, row[k] what its glyph shows in
// orientation k (k = 1..7), blank where it shows none. Free rows have a blank row[0].
constexpr int DrehSpiegelRows = 60;
extern char DrehSpiegelTab[DrehSpiegelRows][8];

// ---- functions ---------------------------------------------------------------------------

// Fills DrehSpiegelTab from the charset folder's "drehspiegeltab.txt"; a missing file is
// fatal.
void LoadDrehSpiegelTab();
// Fills DrehSpiegelTab from the file's bytes: one row per line, the character at column
// 0, its forms at columns 2, 4 ... 14 ("-", or a column past the line's end: no form); a
// line with NUL at column 0 is skipped, a row without any form is not kept, 60 rows at
// most. Returns the rows kept.
int ParseDrehSpiegelTab(const char* bytes, size_t size);
// Loads UnderscoreGlyph from the charset folder's (or the own charset's) "unterstrich.pcx";
// an own charset without one takes the charset folder's; none at all is fatal.
void LoadUnderscore();

// What a character's glyph shows in an orientation: the character itself at 0; else the
// table's entry, 0 when the table has no row for it or the entry is blank.
char TurnedChar(char character, int32_t orientation);
// Pixel copies between two OrientationImages: a quarter turn clockwise, or a left-right
// mirror, of the inner square without border rows (pixels not written keep the
// destination's copy of the unturned glyph).
void RotateGlyph(int from, int to, int32_t border);
void MirrorGlyph(int from, int to, int32_t border);
// The border of the sheet's cells: the rows from the top of the blank cell's middle column
// that keep its first pixel's colour; 0 when the whole column is one colour.
int32_t MeasureRandbreite();
// A word's time independent of its length: ticks / (WordLength x 1.05 ^ WordLength),
// rounded half up.
int NormalizedTime(int32_t ticks);

// Drawing into FieldBuffer: the positions of the word from the first on (a built
// character from its letter sheet, or the underscore where blank; with blinking, the
// places that need FallChar are hidden while BlinkTicks is above 25), and the letter in
// its orientation at (FallX, FallY) (shrunk while discarding).
void DrawBuiltPositions(int32_t first, bool blinking);
void DrawFallingLetter(bool shrinking);

// The phases.
void ClearBuiltWord(int kind);
void InitNextBuchstabe(int kind);
void FallingLetter(int kind);
void LetterLanded(int kind);
void CheckLetter(int kind);

