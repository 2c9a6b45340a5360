// The SDL backend's X error handler: a BadWindow on SendEvent (an event that reached a
// window just closed) is dropped; every other error goes to the handler installed
// before, also when the handler is installed a second time.
#include "vexa/core/platform/plat_internal.h"

#include <gtest/gtest.h>

// After GoogleTest: X's headers define macros (None, Bool) that its headers use as names.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

int g_passed_on = 0;

int previous_handler(Display*, XErrorEvent*)
{
    g_passed_on++;
    return 0;
}

// Installs ours over previous_handler (n times) and returns ours.
XErrorHandler install(int n)
{
    XSetErrorHandler(previous_handler);
    for (int i = 0; i < n; i++)
        vxplat_internal::sdl_x11_errors_install();
    XErrorHandler ours = XSetErrorHandler(previous_handler);
    XSetErrorHandler(ours);
    return ours;
}

TEST(X11Errors, OnlyBadWindowOnSendEventIsDropped)
{
    for (int installs : {1, 2}) {
        XErrorHandler ours = install(installs);
        ASSERT_NE(ours, previous_handler);
        struct Case {
            unsigned char code, request;
            int passed_on;
        } cases[] = {
            {BadWindow, X_SendEvent, 0},
            {BadWindow, X_ChangeProperty, 1},
            {BadMatch, X_SendEvent, 1},
            {BadDrawable, X_PutImage, 1},
        };
        for (const Case& c : cases) {
            XErrorEvent e{};
            e.type = 0;
            e.error_code = c.code;
            e.request_code = c.request;
            e.resourceid = 0x400006;
            g_passed_on = 0;
            EXPECT_EQ(ours(nullptr, &e), 0);
            EXPECT_EQ(g_passed_on, c.passed_on) << "installs " << installs << ", error " << (int)c.code
                                                << ", request " << (int)c.request;
        }
    }
    XSetErrorHandler(nullptr);
}

} // namespace
