// Control of the headless backend, for tests: the virtual clock and injected messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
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

// ---- records of the desktop services ----

struct vxheadless_sound {
    int tag;          // slot number, -1 for a sound played from memory directly
    size_t length;    // bytes of sample data
    uint32_t time;    // clock time of the start
};
struct vxheadless_start {
    std::string kind;                 // "program", "document" or "url"
    std::vector<std::string> argv;    // as it would have been started
};
std::vector<vxheadless_sound> vxheadless_sounds();
int vxheadless_soundstops();
std::vector<int> vxheadless_cursors();          // every cursor set, in order
std::vector<vxheadless_start> vxheadless_starts();
// The result that recorded starts report (true unless a test says otherwise).
void vxheadless_set_start_result(bool ok);
void vxheadless_set_computername(const char* name);
// Empties the records and the clipboard.
void vxheadless_clear_records();
