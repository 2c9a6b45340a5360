// Platform windows: records with position, client size, styles, owner, z-order, focus,
// capture and the double-click rule, and a screen buffer of 32-bit 0x00RRGGBB pixels per
// window. Presents and flushes copy into the screen buffer; the sdl backend shows it
// through a texture in the main thread's pump, the headless backend keeps it for tests.
//
// Window handles are ints above 0; 0 is "no window". Handles are never reused.
#pragma once

#include <cstdint>
#include <string>

enum vxplat_winstyle : unsigned {
    vxws_caption = 1u << 0,      // border and title bar
    vxws_sizeframe = 1u << 1,    // sizing frame
    vxws_popup = 1u << 2,        // the popup style (every library window has it)
    vxws_topmost = 1u << 3,      // always on top
    vxws_toolwindow = 1u << 4,   // tool-window style
    vxws_transparent = 1u << 5,
    vxws_layered = 1u << 6,
    vxws_acceptfiles = 1u << 7,  // accepts dropped files
    vxws_sysmenu = 1u << 8,      // system menu and minimise box
    vxws_maximizebox = 1u << 9,
    vxws_child = 1u << 10,       // a child control inside its owner (never shown by itself)
    vxws_menu = 1u << 11,        // a drop-down or pop-up menu: the window manager leaves it
                                 // alone, and its owner stays active and keeps the keyboard
};

enum vxplat_showstate { vxshow_normal = 0, vxshow_minimized = 1, vxshow_maximized = 2, vxshow_hidden = 3 };

struct vxplat_rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The display's figures. Headless: settable; sdl: asked from SDL when it starts.
struct vxplat_display {
    int width = 1280, height = 1024;          // screen size
    vxplat_rect work{0, 0, 1280, 984};        // work area (the screen less the task bar)
    int frame = 4;                            // width of a sizable window's frame
    int caption = 20;                         // height of a window caption
    int bits = 32;                            // bits per pixel
    int refresh = 60;                         // Hz
};

void vxplat_display_get(vxplat_display* out);

// Creates a window with the given outer rectangle (the frame and caption that its styles
// give lie inside it), title (Windows-1252) and owner (0 for none), not yet shown.
// 0 when it cannot be made. An owned window that is not a menu is modal for its owner
// (sdl: the window manager keeps it over its owner, which takes no input meanwhile).
int vxplat_window_create(int x, int y, int outer_w, int outer_h, const char* title, unsigned styles,
                         int owner);
// Destroys a window (its screen buffer goes with it). Capture leaves it; its keyboard
// focus goes back to the window it came from, else to its owner, else to the next shown
// window of the z-order (0 when none).
void vxplat_window_destroy(int win);
bool vxplat_window_exists(int win);
unsigned vxplat_window_styles(int win);
int vxplat_window_owner(int win);
// The outer rectangle in screen coordinates.
bool vxplat_window_rect(int win, vxplat_rect* out);
// The client area: x, y its screen position, w, h its size (0 x 0 while minimised).
bool vxplat_window_client(int win, vxplat_rect* out);
// Frame and caption of a window of these styles: left, top, right and bottom insets.
void vxplat_window_insets(unsigned styles, int* left, int* top, int* right, int* bottom);
// Moves and sizes the outer rectangle; posts vxmsg_move / vxmsg_size when they change.
void vxplat_window_setrect(int win, int x, int y, int outer_w, int outer_h);
// Shows, minimises, maximises, restores or hides; posts the size message that goes with
// it and a paint message of the whole client area when the window becomes visible.
void vxplat_window_show(int win, int state);
int vxplat_window_showstate(int win);
void vxplat_window_settitle(int win, const char* title);
// The window's title (Windows-1252); "" for no window.
std::string vxplat_window_title(int win);
// Raises to the top of the z-order (topmost windows stay above the others), activates
// it and gives it the keyboard focus.
void vxplat_window_tofront(int win);
// The windows from top to bottom; returns the count (at most max are written).
int vxplat_window_zorder(int* out, int max);

// Keyboard focus (posts vxmsg_killfocus to the old and vxmsg_setfocus to the new window).
// sdl: the display's keyboard focus follows, except to a menu, whose keys reach it through
// its owner.
void vxplat_setfocus(int win);
int vxplat_getfocus();
// Mouse capture: while set, the mouse's messages go to that window.
void vxplat_setcapture(int win);
void vxplat_releasecapture();
int vxplat_getcapture();

// Double-click rule: a button press in the same window with the same button within
// this time and within 2 pixels of the last press is a double click.
constexpr uint32_t vxplat_doubleclick_ms = 500;
constexpr int vxplat_doubleclick_dist = 2;
// Applies the rule to a press at (x, y) at time t and returns vxmsg_buttondown or
// vxmsg_buttondouble (a double click starts the rule anew).
int vxplat_window_click(int win, int button, int x, int y, uint32_t t);

// The backend's own id of the window (sdl: the SDL window id; 0 in headless mode).
uint32_t vxplat_window_backend_id(int win);

// ---- the screen buffer ---------------------------------------------------------

// Copies w x h pixels from src (pitch in pixels per row) to (x, y) of the window's screen
// buffer, clipped to the buffer. Safe from any thread: a timer thread's copy is taken
// under the buffer's lock and the main thread is woken to show it. False when the window
// does not exist or nothing lies inside the buffer.
bool vxplat_screen_copy(int win, int x, int y, const uint32_t* src, int pitch, int w, int h);
// Stretches the rectangle (sx, sy, sw, sh) of src to (x, y, w, h) of the window's screen
// buffer in one pass, nearest pixel (as vxplat_bitmap_stretch maps it), clipped to the
// buffer; target pixels whose source lies outside src become black. As safe as
// vxplat_screen_copy.
struct vxplat_bitmap;
bool vxplat_screen_stretch(int win, int x, int y, int w, int h, const vxplat_bitmap* src, int sx, int sy, int sw,
                           int sh);
// Fills a rectangle of the screen buffer with one colour (clipped).
bool vxplat_screen_fill(int win, int x, int y, int w, int h, uint32_t color);
// The screen buffer's size (the client size when last not minimised).
bool vxplat_screen_size(int win, int* w, int* h);
// Copies a rectangle of the screen buffer out (pitch in pixels); parts outside read 0.
bool vxplat_screen_read(int win, int x, int y, int w, int h, uint32_t* out, int pitch);
// One pixel of the screen buffer; 0 outside.
uint32_t vxplat_screen_pixel(int win, int x, int y);
// Number of copies into the window's screen buffer so far (presents and flushes).
// The part of the screen buffer that changed since it was last shown or taken (copies of
// what the buffer already holds change nothing); false when nothing changed. Takes it:
// it is not shown then.
bool vxplat_screen_takechanged(int win, vxplat_rect* changed);
int vxplat_screen_copies(int win);
// Shows every screen buffer that changed (sdl: main thread only; called by the pump).
void vxplat_screen_show_dirty();
