// The phases a word of the click editions (D2, D3) shares: the countdown of the blank
// cells before the word shows, the start of the click wait, and the parts of the click
// evaluation (phase 2001) that both editions' evaluations make of their own items.
//
// All run on the frame timer's thread from phase handlers (kinds of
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

// The click evaluation's frame part: on logic ticks ClickTicks counted; on draw calls the
// field composed (BeginFieldFrame, drawField with the item under the pointer from
// hovered, -1 for none, EndFieldFrame) and the time bar drawn with ClickTicks.
void ClickWaitFrame(int kind, int32_t (*hovered)(), void (*drawField)(int32_t hovered));
// When ClickTicks equals Timeout: logs "  Timeout", adds Timeout to the round's times
// (AddRoundTime, StoreRoundStats, the chart) and plays sound 2; true then, and the
// caller goes on to its phase after a late answer.
bool ClickWaitTimedOut();
// The answer of this call: 0 once Autoplay is set and ClickTicks exceeds autoplayTicks
// (*autoplay set), else the item of a left click (clicked; a click on no item is dropped
// and LeftClicked cleared); -1 while there is none.
int32_t ClickWaitAnswer(int32_t autoplayTicks, int32_t (*clicked)(), bool* autoplay);
