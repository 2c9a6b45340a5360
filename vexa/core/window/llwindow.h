// The platform window under every top-level window of the library: the platform window,
// a backing pixel map of the client size into which everything is drawn, and the handler
// that receives the window's events. One window procedure serves every library window
// and child control: it finds the registered handler by window handle and turns raw
// platform messages into library events and key codes.
#pragma once

#include <cstdint>
#include "vexa/core/app/codes.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/plat.h"

constexpr int vxllgui_titlemax = 202;
constexpr int vxllgui_windowtable_size = 1000;

// Modifier bits of vxllgui_modifiers.
enum { vxmod_shift = 1, vxmod_alt = 2, vxmod_ctrl = 4 };

// Child-control notices carried by vxmsg_notify / vxmsg_command (b).
enum { vxnotice_selchange = 1, vxnotice_editfocus = 2 };

struct vxllgui_options {
    bool sysmenu = true;      // minimise box and system menu
    bool maxbox = false;      // maximise box
    bool fullscreen = false;  // no caption or frame, at (0, 0), the screen's size
    bool keepsize = false;    // with fullscreen: keep the given size
    bool topmost = false;     // always on top; owned by the main window, modal for it
    bool noresize = true;     // no sizing frame
    bool popup = false;       // a menu owned by the main window, no caption or frame, captures the mouse
    bool notitle = false;     // no caption, tool window, no owner
    bool transparent = false;
    bool layered = false;
};

class vxllgui_window {
public:
    vxllgui_window();
    ~vxllgui_window();
    vxllgui_window(const vxllgui_window&) = delete;
    vxllgui_window& operator=(const vxllgui_window&) = delete;
    // Not open, empty title, no handler, no DirectDraw state.
    void clear();

    int hwnd = 0;                        // platform window handle, 0 for none
    bool isopen = false;
    char title[vxllgui_titlemax + 1] = {};
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    vxpxmap pixmap;                      // backing pixel map, the client size
    int x = 0, y = 0, width = 0, height = 0;   // outer position and size at creation
    // DirectDraw state, filled in by the DirectDraw layer.
    bool ddsetup = false;
    void* ddprimary = nullptr;
    void* ddbackbuffer = nullptr;
    void* ddclipper = nullptr;
    bool ddfullscreen = false;
};

// Creates, registers and shows the platform window of client size width x height;
// x = -1 places it at the top-left corner of the work area. False when the window or its
// backing map cannot be made or the window table is full (the record stays closed).
bool vxllgui_open(vxllgui_window* w, vxElementCallback handler, void* object, int x, int y, int width,
                  int height, const char* title, const vxllgui_options& options);
// Frees the backing map, the table entry and the platform window; clears the record.
void vxllgui_close(vxllgui_window* w);
// Copies a rectangle of the backing map to the screen (w = 0 / h = 0: the whole width /
// height). Nothing while the DirectDraw layer owns the window, or while copies are
// frozen and force is false.
void vxllgui_flush(vxllgui_window* w, int x, int y, int width, int height, int srcx, int srcy, bool force);
// A batch of copies: between begin and end (they nest) the flushes of this thread are kept,
// neighbours joined, and copied to the screen at the outermost end, so that many small
// invalidates (the children of a page repainted in one round) cost about one copy. A pump
// while a batch is open copies what is kept so far (batchflush), and a window's close drops
// its part.
void vxllgui_batchbegin();
void vxllgui_batchend();
void vxllgui_batchflush();
// Asks for a repaint of the whole client area.
void vxllgui_invalidate(vxllgui_window* w);
// The handler every window registers: 2002 flushes and answers 2066, 2003 resizes the
// backing map; every event goes on to the window's own handler. 0 when not open.
intptr_t vxllgui_dispatch(vxllgui_window* w, int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                          intptr_t a4 = 0, intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0);
intptr_t vxllgui_eventcallback(void* object, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                               intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);
// Screen position of the client area, as for a captioned, sizable window.
int vxllgui_clientx(vxllgui_window* w);
int vxllgui_clienty(vxllgui_window* w);
void vxllgui_capture(vxllgui_window* w);
void vxllgui_releasecapture();
void vxllgui_tofront(vxllgui_window* w);
void vxllgui_minimize(vxllgui_window* w);
void vxllgui_restorefromtray(vxllgui_window* w);

// Window table: the first free entry; false (nothing registered) when all are used.
bool vxllgui_addhandler(vxElementCallback handler, void* object, int hwnd);
// True while the window table holds an entry of this object for the window handle.
bool vxllgui_isregistered(void* object, int hwnd);
void vxllgui_removehandler(vxElementCallback handler, void* object);
// Installs the window procedure (once).
void vxllgui_registerclass();
// The window procedure.
void vxllgui_windowproc(const vxplat_msg* msg);
// Updates the modifier bits from a key event (2016 / 2017) of a key code.
void vxllgui_keystate(int event, int key);
int vxllgui_modifiers();
// The named key pressed as input number press (vxevent_newinput) is spent when it is held
// still: its repeats and its release are no longer handed on (vxevent_dropactedinput).
void vxllgui_spendkey(int key, uint64_t press);
// The remembered main window (0 when none).
int vxllgui_mainwindow();
// The first file of the last drop on a window (Windows-1252; at most 260 characters).
const char* vxllgui_droppedfile();
// True while a paint message is handled.
bool vxllgui_inpaint();

// Freeze of screen copies (set by the widget layer while a page builds).
void vxllgui_setfreeze(bool on);
bool vxllgui_frozen();

// Hooks with no effect on this platform.
void vxllgui_setopenglarea(vxllgui_window* w, int x, int y, int width, int height);
void vxllgui_dropdownclosed();
