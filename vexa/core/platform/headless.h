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

// Sets the display's figures (screen size, work area, frame, caption, bits, refresh).
void vxheadless_set_display(const vxplat_display& d);
// Makes the display's beam readable or not (it is at start): while not, the scan line
// reads -1, as on a display whose driver cannot tell it.
void vxheadless_set_beam_readable(bool on);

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
// Every copy into a window's screen buffer (presents and the window's flushes), as it
// landed after clipping, oldest first; the first 1,048,576 since the last clear are kept.
struct vxheadless_present {
    int win;
    int x, y, w, h;
    uint32_t time;    // clock time of the copy
};
std::vector<vxheadless_present> vxheadless_presents();
// The result that recorded starts report (true unless a test says otherwise).
void vxheadless_set_start_result(bool ok);
void vxheadless_set_computername(const char* name);
// Empties the records and the clipboard.
void vxheadless_clear_records();

// Writes a window's screen buffer as a binary PPM picture; false when it cannot.
bool vxheadless_save_screen(int win, const char* path);
