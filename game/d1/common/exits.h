// A solved word's way out of the field: it stands a short pause in the "right" sheet
// (phase 3000), waits for the level's waitright time or a press into the field (3001),
// and leaves by one of nine exit animations (3002 to 3010) chosen by the word's exit
// number (WordExit). Each exit ends with PhaseTicks 0 and the edition's next phase
// (exitNextPhase: the wall check in D1, the pause before the next word in D2).
//
// Each handler takes the call kind of the frame entry (1 frame step: movement, 2 draw,
// 3 logic tick). Draw calls compose the field (glyphs.h: BeginFieldFrame, the letters,
// EndFieldFrame). The letters start at their cells (LetterX [i], LetterY [i]) and come
// from RightSheet. A letter is visible while it lies in the field (each exit says how far
// beyond its edges); an exit ends after the frame step that leaves no letter visible
// (ExitOneFalls: after the draw call that sees its last letter leave).
//
// The exits that need it set themselves up on their first call of any kind with
// PhaseTicks 0, which sets PhaseTicks to 1. Everything here runs on the frame timer's
// thread.
#pragma once

#include "game/shell/round/gameframe.h"

#include <atomic>
#include <cstdint>

enum ExitPhase : int32_t {
    PhaseRightWordPause = 3000,
    PhaseRightWordWait = 3001,
    PhaseExitSlideRight = 3002,
    PhaseExitCircleBurst = 3003,
    PhaseExitScatter = 3004,
    PhaseExitVanish = 3005,
    PhaseExitCircleBurstDown = 3006,
    PhaseExitPushRight = 3007,
    PhaseExitAccelerate = 3008,
    PhaseExitOneFalls = 3009,
    PhaseExitBounce = 3010,
};

// The exit number (1..9) of the word in play; the edition's next word sets it. A number
// outside 1..9 counts as 1.
extern std::atomic<int32_t> WordExit;

// ---- the exits' state (per letter) --------------------------------------------------

constexpr int MaxExitLetters = 100;
extern double ExitX[MaxExitLetters], ExitY[MaxExitLetters];
extern double ExitVX[MaxExitLetters], ExitVY[MaxExitLetters];   // velocity; ExitVX is the speed of 3008, 3009
extern int32_t ExitOffset[MaxExitLetters];                       // ExitPushRight's offsets
extern int32_t ExitFallingLetter;                                // ExitOneFalls' letter

// ---- the phase handlers -------------------------------------------------------------

void RightWordPause(int kind);        // 3000: rightWordPauseTicks logic ticks
void RightWordWait(int kind);         // 3001: waitright logic ticks, or a press inside the field
void ExitSlideRight(int kind);        // 3002: the last letter first, 20 px per frame step
void ExitCircleBurst(int kind);       // 3003: a fan opening upwards
void ExitScatter(int kind);           // 3004: every letter its own random way
void ExitVanish(int kind);            // 3005: a letter gone every 5 frame steps, the first at once
void ExitCircleBurstDown(int kind);   // 3006: a fan opening downwards
void ExitPushRight(int kind);         // 3007: each letter pushed once the one before moved two cells
void ExitAccelerate(int kind);        // 3008: to the right, the first letter fastest
void ExitOneFalls(int kind);          // 3009: all but one leave, then the last one alone
void ExitBounce(int kind);            // 3010: from the last letter on, bouncing off the bottom

// The exit family's rows (3000 to 3010) in the phase table of each edition that has it.
inline constexpr GamePhaseRow ExitPhaseRows[] = {
    {PhaseRightWordPause, RightWordPause},
    {PhaseRightWordWait, RightWordWait},
    {PhaseExitSlideRight, ExitSlideRight},
    {PhaseExitCircleBurst, ExitCircleBurst},
    {PhaseExitScatter, ExitScatter},
    {PhaseExitVanish, ExitVanish},
    {PhaseExitCircleBurstDown, ExitCircleBurstDown},
    {PhaseExitPushRight, ExitPushRight},
    {PhaseExitAccelerate, ExitAccelerate},
    {PhaseExitOneFalls, ExitOneFalls},
    {PhaseExitBounce, ExitBounce},
};
