// The integer codes every part of the library and the programs speak in:
//   0            no event
//   1-299        characters (Windows-1252 bytes) as key codes
//   301-325      special keys
//   key | 0x200  the release of a key (521 tab ... 837)
//   1001-1050    draw commands
//   2001-2081    library events
//   3008-3017    scroll-bar codes
//   4001-4014    terminal commands
//   8001-8028    element requests to a parent
//   1000000 up   codes handed out by vxnewid
#pragma once

#include <cstdint>

// The one handler signature: the registered data pointer, a code and eight arguments.
// Arguments and the result are intptr_t because some of them carry pointers.
typedef intptr_t (*vxElementCallback)(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);

// Calls a handler with the arguments given and the rest 0; 0 when there is no handler.
intptr_t vxcall(vxElementCallback handler, void* data, int code, intptr_t a1 = 0, intptr_t a2 = 0,
                intptr_t a3 = 0, intptr_t a4 = 0, intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0,
                intptr_t a8 = 0);

enum vxKeyCode {
    vxkey_selectall = 1,   // Ctrl+A typed
    vxkey_copy = 3,        // Ctrl+C typed
    vxkey_backspace = 8,
    vxkey_tab = 9,
    vxkey_return = 10,     // the Return key gives 10, never 13
    vxkey_paste = 22,      // Ctrl+V typed
    vxkey_cut = 24,        // Ctrl+X typed
    vxkey_escape = 27,
    vxkey_space = 32,
    vxkey_left = 301,
    vxkey_right = 302,
    vxkey_up = 303,
    vxkey_down = 304,
    vxkey_f1 = 305,
    vxkey_f2, vxkey_f3, vxkey_f4, vxkey_f5, vxkey_f6, vxkey_f7, vxkey_f8, vxkey_f9, vxkey_f10,
    vxkey_f11,
    vxkey_f12 = 316,
    vxkey_insert = 317,
    vxkey_ctrl = 318,
    vxkey_shift = 319,
    vxkey_home = 320,
    vxkey_end = 321,
    vxkey_delete = 322,
    vxkey_pageup = 323,
    vxkey_pagedown = 324,
    vxkey_alt = 325,
};

// A key's release is posted as its code with this bit added (every key code is below it).
constexpr int vxkey_release = 0x200;

enum vxEventCode {
    vxev_close = 2001,
    vxev_paint = 2002,
    vxev_resize = 2003,
    vxev_leftdown = 2004,
    vxev_leftup = 2005,
    vxev_leftdouble = 2006,
    vxev_middledown = 2007,
    vxev_middleup = 2008,
    vxev_middledouble = 2009,
    vxev_rightdown = 2010,
    vxev_rightup = 2011,
    vxev_rightdouble = 2012,
    vxev_wheelup = 2013,
    vxev_wheeldown = 2014,
    vxev_mousemove = 2015,
    vxev_keydown = 2016,
    vxev_keyup = 2017,
    vxev_focusin = 2018,
    vxev_focusout = 2019,
    vxev_keepfocus = 2020,
    vxev_pointerleft = 2024,
    vxev_pointerentered = 2025,
    vxev_parentresized = 2026,
    vxev_deferredredraw = 2028,
    vxev_timer = 2029,
    vxev_paste = 2033,
    vxev_copy = 2034,
    vxev_cut = 2035,
    vxev_enable = 2039,
    vxev_disable = 2040,
    vxev_endedit = 2042,
    vxev_enabled = 2048,
    vxev_restorecaches = 2049,
    vxev_childtext = 2050,
    vxev_childexit = 2052,
    vxev_outsidepopup = 2053,
    vxev_beforepaint = 2054,
    vxev_minimized = 2055,
    vxev_selchange = 2058,
    vxev_scrolled = 2059,
    vxev_maximized = 2060,
    vxev_filedropped = 2061,
    vxev_moved = 2062,
    vxev_activated = 2063,
    vxev_deactivated = 2064,
    vxev_restored = 2065,
    vxev_painted = 2066,
    vxev_suspending = 2067,
    vxev_resumed = 2068,
    vxev_sessionaway = 2069,
    vxev_sessionback = 2070,
    vxev_sessionchange = 2071,
    vxev_session1 = 2072,
    vxev_session2, vxev_session3, vxev_session4, vxev_session5, vxev_session6, vxev_session7,
    vxev_session8,
    vxev_session9 = 2080,
    vxev_sessionend = 2081,
};

// The first code vxnewid hands out.
constexpr int vxid_first = 1000000;

// The next unique id (1000000, 1000001, ...). Safe from any thread.
int vxnewid();
