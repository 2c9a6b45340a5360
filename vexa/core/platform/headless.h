// Control of the headless backend, for tests: the virtual clock and injected messages.
#pragma once

#include <cstdint>
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

// Moves the virtual clock forward by ms, running every periodic callback that falls due
// on the way (inline, in deadline order) and queueing due window timers and injected
// messages.
void vxheadless_advance(uint32_t ms);
// Queues a message for the moment the virtual clock reaches at_ms (at once when it has).
void vxheadless_inject(const vxplat_msg& msg, uint32_t at_ms);
// Queues a message now.
void vxheadless_inject_now(const vxplat_msg& msg);

// Sets the display's figures (screen size, work area, frame, caption, bits).
void vxheadless_set_display(const vxplat_display& d);
