// The requests an element sends to its parent (a view or a window) through the parent's
// handler, and the flag bits of request 8001. A parent answers 0 to a request it does
// not handle.
#pragma once

enum vxRequestCode {
    vxreq_register = 8001,         // (callback, element, x, y, xs, ys, flags) → handle
    vxreq_unregister = 8002,       // (element): every entry of it
    vxreq_move = 8003,             // (handle, x, y, xs, ys)
    vxreq_width = 8004,            // → the parent's width
    vxreq_height = 8005,           // → the parent's height
    vxreq_screenx = 8006,          // → screen x of the parent's content origin
    vxreq_screeny = 8007,          // → screen y of the parent's content origin
    vxreq_copy = 8008,             // (x, y, w, h): that rectangle to the screen
    vxreq_repaintall = 8009,       // a window repaints and copies everything
    vxreq_focus = 8010,            // (handle) → 1 when the focus is granted
    vxreq_focusnext = 8011,        // the focus to the next child that takes it
    vxreq_show = 8012,             // (handle): scroll the child into view
    vxreq_ownscrollbar = 8013,     // (handle, on)
    vxreq_dropdownclosed = 8014,
    vxreq_capture = 8015,          // (handle)
    vxreq_release = 8016,          // (handle)
    vxreq_page = 8017,             // → the current page view
    vxreq_stoprefresh = 8018,
    vxreq_background = 8019,       // → the parent's background colour
    vxreq_truecolor = 8020,
    vxreq_drawingoff = 8021,       // → 1 when a window's refresh is off
    vxreq_platformarea = 8022,     // (x, y, w, h)
    vxreq_platformwindow = 8025,   // → the platform window of the top-level window
    vxreq_absx = 8026,             // (handle) → x of the content in the top-level window
    vxreq_absy = 8027,             // (handle) → y of the content in the top-level window
    vxreq_scrolled = 8028,
};

// Flag bits of vxreq_register.
enum vxAttachFlag {
    vxattach_mouse = 1,          // mouse events by hit test
    vxattach_keyfocus = 2,       // may take the key focus by Tab
    vxattach_hover = 4,          // pointer entered / left (2025 / 2024)
    vxattach_ownscrollbar = 8,
    vxattach_owntab = 16,        // a Tab while focused is the child's own
};
