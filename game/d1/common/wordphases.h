// A new word's way into the word row: seven intro animations (phases 100 to 160), the
// word shown for the level's show time (1000, 1001), sunk behind a row of underscores
// (1500 to 1502), or, at levels without show time, only the underscores dropping in
// (500, 510). Every handler ends at phase 2000, where the letters start falling.
//
// Each handler takes the call kind of the frame entry (1 frame step: movement, 2 draw,
// 3 logic tick). Draw calls compose the field (glyphs.h: BeginFieldFrame, the letters or
// underscores, EndFieldFrame). The target of letter i is its cell of the word row,
// (WordX + i x chs_xs, WordBaseline); letters come from sheet LetterSheet [i]. The
// editions differ by their record (game/shell/edition.h): the field, letters or blank
// placeholders in the intros, the separator line and the wall.
//
// Everything here runs on the frame timer's thread.
#pragma once

#include "game/shell/round/gameframe.h"

#include <atomic>
#include <cstdint>

// Phase numbers of the word's way in.
enum WordPhase : int32_t {
    PhaseIntroTypewriter = 100,
    PhaseIntroDrop = 110,
    PhaseIntroSlideIn = 120,
    PhaseIntroArc = 130,
    PhaseIntroArcSlow = 140,
    PhaseIntroThrowIn = 150,
    PhaseIntroBounce = 160,
    PhaseStartUnderscoreDrop = 500,
    PhaseUnderscoreDrop = 510,
    PhaseStartShowWord = 1000,
    PhaseShowWord = 1001,
    PhaseStartSinkWord = 1500,
    PhaseSinkWord = 1501,
    PhaseShowUnderscores = 1502,
    PhaseLettersFall = 2000,
};

// The level's show time in logic ticks (0: the word is not shown; the level
// configuration sets it).
extern std::atomic<int32_t> wortzeigezeit;

// ---- the intros' state ------------------------------------------------------------

constexpr int MaxIntroLetters = 100;
extern bool IntroFirstStep;            // the next frame step sets the intro up; drawing waits for it
extern int32_t IntroLetters;           // letters the typewriter shows
extern double IntroThrowX[MaxIntroLetters], IntroThrowY[MaxIntroLetters];      // throw-in position
extern double IntroThrowVX[MaxIntroLetters], IntroThrowVY[MaxIntroLetters];    // and velocity
extern double IntroBounceT[MaxIntroLetters], IntroBounceSpeed[MaxIntroLetters];
extern bool IntroBounceRebound[MaxIntroLetters];
extern int32_t SinkHeight;             // the height the sinking word is squeezed into
extern double UnderscoreY[MaxIntroLetters], UnderscoreSpeed[MaxIntroLetters];

// The intro state of a new word: no letter shown, the next frame step sets it up.
void ResetIntro();
// The phase of an entry's intro number: 1 -> 100, 2 -> 110 and so on up to the edition's
// number of intros (intros); any other number the typewriter (100).
int32_t IntroPhaseOf(int32_t intro, int32_t intros);

// ---- the phase handlers -----------------------------------------------------------

void IntroTypewriter(int kind);      // 100: a letter every 4 frame steps, 4 more after the last
void IntroDrop(int kind);            // 110: letters drop from above one after another
void IntroSlideIn(int kind);         // 120: letters slide in from the left
void IntroArc(int kind);             // 130: letters slide in on a sine arc
void IntroArcSlow(int kind);         // 140: the same, slower and flatter
void IntroThrowIn(int kind);         // 150: letters fly in from outside the field
void IntroBounce(int kind);          // 160: letters fall, rebound and stop on the row
void StartShowWord(int kind);        // 1000: ShowTicks := wortzeigezeit
void ShowWord(int kind);             // 1001: the word stands wortzeigezeit logic ticks
void StartSinkWord(int kind);        // 1500
void SinkWord(int kind);             // 1501: squeezed down to the underscore's height
void ShowUnderscores(int kind);      // 1502: the underscores alone for 100 logic ticks
void StartUnderscoreDrop(int kind);  // 500
void UnderscoreDrop(int kind);       // 510: the underscores fall into the word row

// The intro family's rows (100 to 160) in the phase table of each edition that has it.
inline constexpr GamePhaseRow IntroPhaseRows[] = {
    {PhaseIntroTypewriter, IntroTypewriter},
    {PhaseIntroDrop, IntroDrop},
    {PhaseIntroSlideIn, IntroSlideIn},
    {PhaseIntroArc, IntroArc},
    {PhaseIntroArcSlow, IntroArcSlow},
    {PhaseIntroThrowIn, IntroThrowIn},
    {PhaseIntroBounce, IntroBounce},
};

// The underscore's height (0 while none is loaded).
int32_t UnderscoreHeight();
