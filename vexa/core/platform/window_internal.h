// Window records shared by the files of the platform layer (not for use above it).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include "vexa/core/platform/window.h"

namespace vxplat_internal {

struct Win {
    int handle = 0;
    unsigned styles = 0;
    int owner = 0;
    int focus_from = 0;         // the window that had the keyboard before this one took it
    vxplat_rect outer;          // outer rectangle in screen coordinates
    vxplat_rect normal;         // outer rectangle to go back to from maximised
    int state = vxshow_hidden;
    std::string title;
    // Screen buffer, guarded by winlock(): its pixels are screen_pixels(), pitch sw.
    std::vector<uint32_t> screen;
    int sw = 0, sh = 0;
    bool dirty = false;
    vxplat_rect changed;        // what changed since it was last shown (while dirty)
    int copies = 0;
    // sdl backend: the window's surface as the main thread last got it, and its pixels
    // when they have the screen buffer's size and 0x00RRGGBB layout (else null). While
    // `onsurface`, the screen buffer's pixels are the surface's: a present writes what is
    // shown in one pass, and `screen` is stale. While `sending`, SDL reads the surface
    // without the lock (main thread); a write then first takes the pixels back into
    // `screen`. `synced`: off the surface, the surface holds the screen buffer's pixels
    // outside `changed` (while dirty), so it can take them back by the changed part alone.
    void* surface = nullptr;
    uint32_t* surfacepx = nullptr;
    bool onsurface = false, sending = false, synced = false;
    // Double-click rule.
    bool last_valid = false;
    int last_button = 0, last_x = 0, last_y = 0;
    uint32_t last_time = 0;
    // sdl backend.
    void* sdl_window = nullptr;
    uint32_t sdl_id = 0;
};

// One lock for the window table and every screen buffer.
std::mutex& winlock();
// The record of a handle (winlock held by the caller); null when there is none.
Win* win_find(int handle);
// The handle of the window whose SDL window id this is; 0 when none.
int win_by_sdlid(uint32_t id);
// The client rectangle of a record (winlock held).
vxplat_rect win_client(const Win& w);
// Marks a rectangle of the screen buffer as changed (winlock held); w = 0: all of it.
void win_touch(Win& w, int x = 0, int y = 0, int width = 0, int height = 0);
// The screen buffer's pixels to read (winlock held).
const uint32_t* screen_pixels(const Win& w);
// The screen buffer's pixels to write (winlock held): off the surface while SDL reads it.
uint32_t* screen_pixels_to_write(Win& w);

// Backend reports (sdl): the window's state, client size or position changed outside
// our calls; each posts its message only when the record did not know it yet.
void win_report_state(int handle, int state);
void win_report_client(int handle, int w, int h);
void win_report_move(int handle, int client_x, int client_y);
void win_report_focus(int handle, bool gained);

void windows_reset();
void display_set(const vxplat_display& d);

// sdl parts of a window (main thread). A window shows its screen buffer through its own
// surface (no renderer, no GL context). owner is the owner's record or null.
bool sdl_window_create(Win& w, const Win* owner);
void sdl_window_destroy(Win& w);
// Takes in what the display sent to the window so far (on X after a round trip to the
// server), while SDL still knows the window: SDL drops the events of a window it no
// longer has, among them the keys typed into a box just before it closed.
void sdl_window_takein(Win& w);
void sdl_window_setrect(Win& w);
void sdl_window_show(Win& w, int state);
void sdl_window_settitle(Win& w);
void sdl_window_raise(Win& w);
// Gives the window the display's keyboard focus (not a menu's).
void sdl_window_focus(Win& w);
void sdl_window_capture(bool on);
// Copies the changed part of the screen buffer into the window's surface (winlock held);
// false when there is nothing to show.
bool sdl_window_upload(Win& w, void* surface, vxplat_rect* shown);
// The window's surface (main thread, without winlock: it may ask the display). SDL frees
// a surface's pixels only here, when the surface became invalid (the window's size
// changed), and when the window is destroyed.
void* sdl_window_surface(void* window);
// The surface's pixels when they are w x h pixels of 0x00RRGGBB rows of w pixels, which
// can be locked without SDL's lock; else null.
uint32_t* sdl_surface_pixels(void* surface, int w, int h);
// Shows a rectangle of the window's surface (without winlock); false when the surface is
// no longer valid (the window's size changed) and must be got anew.
bool sdl_window_present(void* window, const vxplat_rect& r);
bool sdl_is_main_thread();
bool sdl_display_query(vxplat_display* d);

} // namespace vxplat_internal
