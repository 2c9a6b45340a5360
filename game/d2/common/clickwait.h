// The phases a word of the click editions (D2, D3) shares: the countdown of the blank
// cells before the word shows, and the start of the click wait.
//
// Both run on the frame timer's thread as phase handlers (kinds of
// game/shell/frames/retracer.h).
#pragma once

#include <cstdint>

enum ClickPhase : int32_t {
    PhaseStartShowWordD2 = 1000,
    PhaseShowPlaceholdersD2 = 1001,
    PhaseShowWordD2 = 1002,
    PhaseWaitForClick = 2000,
    PhaseEvaluateClick = 2001,
};

// The blank cells stand this many logic ticks before the word shows.
constexpr int32_t PlaceholderTicks = 100;

// Phase 1000: ShowTicks := 100, then 1001.
void StartShowWordD2(int kind);
// Phase 2000: the click state cleared (LeftClicked, LeftDown), ClickTicks := 0, then
// 2001; logs "auf Mausklick warten".
void WaitForClick(int kind);
