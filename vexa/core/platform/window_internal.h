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
    vxplat_rect outer;          // outer rectangle in screen coordinates
    vxplat_rect normal;         // outer rectangle to go back to from maximised
    int state = vxshow_hidden;
    bool shown_once = false;
    std::string title;
    // Screen buffer, guarded by winlock().
    std::vector<uint32_t> screen;
    int sw = 0, sh = 0;
    bool dirty = false;
    int copies = 0;
    // Double-click rule.
    bool last_valid = false;
    int last_button = 0, last_x = 0, last_y = 0;
    uint32_t last_time = 0;
    // sdl backend.
    void* sdl_window = nullptr;
    void* sdl_renderer = nullptr;
    void* sdl_texture = nullptr;
    uint32_t sdl_id = 0;
    int tex_w = 0, tex_h = 0;
};

// One lock for the window table and every screen buffer.
std::mutex& winlock();
// The record of a handle (winlock held by the caller); null when there is none.
Win* win_find(int handle);
// The handle of the window whose SDL window id this is; 0 when none.
int win_by_sdlid(uint32_t id);
// The client rectangle of a record (winlock held).
vxplat_rect win_client(const Win& w);

// Backend reports (sdl): the window's state, client size or position changed outside
// our calls; each posts its message only when the record did not know it yet.
void win_report_state(int handle, int state);
void win_report_client(int handle, int w, int h);
void win_report_move(int handle, int client_x, int client_y);
void win_report_focus(int handle, bool gained);

void windows_reset();
void display_set(const vxplat_display& d);

// sdl parts of a window (main thread).
bool sdl_window_create(Win& w);
void sdl_window_destroy(Win& w);
void sdl_window_setrect(Win& w);
void sdl_window_show(Win& w, int state);
void sdl_window_settitle(Win& w);
void sdl_window_raise(Win& w);
void sdl_window_capture(bool on);
// Uploads the screen buffer to the texture (winlock held) and shows it (after unlock).
void sdl_window_upload(Win& w);
void sdl_window_present(void* renderer, void* texture);
bool sdl_is_main_thread();
bool sdl_display_query(vxplat_display* d);

} // namespace vxplat_internal
