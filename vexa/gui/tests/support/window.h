// A headless window for end-to-end tests: it opens a vxWindow on the headless backend,
// makes it the current parent and the target of the injected input (input.h), and reads
// back what reached its screen buffer. Time is virtual: nothing moves until the test
// waits.
//
//   vxtest_window w("test,xs=320,ys=240");      // open; screen output has begun
//   vxButton b;  b.open("OK,x=10,y=10");         // goes onto the page
//   vxtest_click(20, 15);                        // client coordinates of the window
//   vxtest_wait(200);                            // deferred repaints come within 200 ms
//   EXPECT_EQ(w.screen(20, 15), 0xD0D0D0u);
//   EXPECT_EQ(vxevent_poll(), b.head.codes[0]);
//
// Closing the window by the user (w.closeBox()) ends the run unless "noquit" is given;
// the fixture has marked the program as having waited, so that never ends the process.
#pragma once

#include "vexa/gui/window/window.h"

#include <cstdint>
#include <vector>

struct vxtest_window {
    // Opens with the option text; with show, the window's first messages are pumped and
    // screen output begins (the first wait's repaint of every window). Without it nothing
    // is pumped, as in a program before its first wait: drawing reaches only the pixel
    // maps until the test polls or waits (a code posted to the queue, a platform paint
    // and vxevent_screenoutputstep also start the screen).
    explicit vxtest_window(const char* options = "test,xs=320,ys=240", bool show = true);
    // Closes the window, empties the event queue, and sends input to the main window again.
    ~vxtest_window();
    vxtest_window(const vxtest_window&) = delete;
    vxtest_window& operator=(const vxtest_window&) = delete;

    int hwnd() const { return win.platformWindow.hwnd; }
    // A pixel of the screen buffer (client coordinates; 0 outside) and of the pixel map.
    uint32_t screen(int x, int y) const;
    int pixel(int x, int y);
    // Copies into the screen buffer so far.
    int copies() const;
    // The user closes the platform window (its close box).
    void closeBox();
    // The codes queued so far, in order; the queue is empty afterwards (this polls, so
    // screen output begins).
    std::vector<int> drain();

    vxWindow win;
};
