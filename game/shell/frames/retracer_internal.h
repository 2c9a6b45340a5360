// What the files of the frame timer share among themselves.
#pragma once

#include "game/shell/state.h"

#include <cstdint>

// The chosen display's mode, read by RetracerInit before the timer starts.
extern int32_t RetracerDisplayWidth;
extern int32_t RetracerDisplayHeight;

// Measures the frame rate from the beam: sets retracer_fps, retracer_mspf and
// retracer_scanlinedetectionworks, writes "retracer_initvalues.txt".
void RetracerCalibrate();

// Forgets the scheduler's accumulators, counts, present state and trace.
void RetracerResetScheduler();
// ORs a call bit into the trace entry of the scheduler tick under way (if any).
void RetracerTraceCall(int bits);

// Presents rows [top, top + height) of the screen picture as the window mode wants;
// countsFull: a whole present counts FullPresents down.
void PresentBand(int32_t top, int32_t height, bool countsFull);

// Rectangle r cut to the band [top, top + height); false when it lies outside.
bool ClipRectToBand(const DrawRect& r, int32_t top, int32_t height, DrawRect* out);
// Copies the dirty rectangles out under their lock: their count, and whether one was
// refused since the list was emptied.
int CopyDrawRects(DrawRect* out, bool* overflow);

// The scheduler's ticks a callback every millisecond would have made since the last
// scheduler tick (the grace time counts them); set by the callback before each tick.
void RetracerSetTickSpan(int32_t ticks);
// Milliseconds until the next logic tick is due (1..10).
int RetracerMsToLogicTick();
// True while the upper half's present waits for the beam to pass the split line.
bool RetracerUpperPresentDue();
