// The clipboard's text read from the X server.
//
// SDL 2 takes the clipboard's text only when its owner sends it in one piece. An owner
// sends a large text (from about a megabyte, by the server's largest request) in parts,
// by the incremental protocol ("INCR"), which SDL 2 does not follow: such a paste was
// empty. This reader follows both, on a connection of its own. While it waits it lets SDL
// handle its events, so that the program's own clipboard (SDL's window owns it) answers.
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/window_internal.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace {

// An owner that sends nothing for this long has given up (or never answers).
constexpr uint32_t kQuietMs = 5000;
// More is refused whole: a paste of that size is no one's intent, and memory is finite.
constexpr size_t kMostBytes = size_t(64) << 20;

struct Connection {
    Display* d = XOpenDisplay(nullptr);
    Window w = 0;
    ~Connection()
    {
        if (!d)
            return;
        if (w)
            XDestroyWindow(d, w);
        XCloseDisplay(d);
    }
};

// The next event for the window, of the kind (SelectionNotify, or PropertyNotify with the
// new value of prop); false when none came for kQuietMs.
bool next_event(Connection& c, int kind, Atom prop, XEvent* e)
{
    uint32_t quiet_from = SDL_GetTicks();
    bool main = vxplat_internal::sdl_is_main_thread();
    for (;;) {
        while (XPending(c.d)) {
            XNextEvent(c.d, e);
            if (e->xany.window != c.w || e->type != kind)
                continue;
            if (kind == PropertyNotify && (e->xproperty.atom != prop || e->xproperty.state != PropertyNewValue))
                continue;
            return true;
        }
        if (SDL_GetTicks() - quiet_from > kQuietMs)
            return false;
        if (main)
            SDL_PumpEvents();   // the program's own clipboard answers from SDL's events
        pollfd p{ConnectionNumber(c.d), POLLIN, 0};
        poll(&p, 1, 10);
    }
}

// Appends the property's value (read in pieces, then deleted); false when it is not
// there or the text grows too large. *type is the property's type.
bool take_property(Connection& c, Atom prop, std::string* out, Atom* type)
{
    constexpr long piece = 1 << 18;   // in 32-bit units: 1 MB a reply
    long offset = 0;
    for (;;) {
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(c.d, c.w, prop, offset, piece, False, AnyPropertyType, type, &format, &n, &after,
                               &data) != Success)
            return false;
        size_t bytes = format == 8 ? n : 0;   // text comes in bytes; INCR's size word is not text
        if (out->size() + bytes > kMostBytes) {
            XFree(data);
            return false;
        }
        out->append(reinterpret_cast<const char*>(data), bytes);
        XFree(data);
        if (after == 0)
            break;
        offset += piece;
    }
    XDeleteProperty(c.d, c.w, prop);   // for INCR: asks the owner for the next part
    XFlush(c.d);
    return true;
}

} // namespace

int vxplat_internal::x11_clipboard_read(std::string* utf8)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return 0;
    Connection c;
    if (!c.d)
        return 0;
    Atom clipboard = XInternAtom(c.d, "CLIPBOARD", False);
    Atom text = XInternAtom(c.d, "UTF8_STRING", False);
    Atom incr = XInternAtom(c.d, "INCR", False);
    Atom prop = XInternAtom(c.d, "VEXA_CLIPBOARD", False);
    if (XGetSelectionOwner(c.d, clipboard) == None)
        return 0;
    c.w = XCreateSimpleWindow(c.d, DefaultRootWindow(c.d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(c.d, c.w, PropertyChangeMask);
    XConvertSelection(c.d, clipboard, text, prop, c.w, CurrentTime);
    XFlush(c.d);
    XEvent e;
    if (!next_event(c, SelectionNotify, prop, &e)) {
        std::fprintf(stderr, "%s: the clipboard's owner did not answer\n", program_invocation_short_name);
        return -1;
    }
    if (e.xselection.property == None)
        return 0;   // no text there: SDL's reader says so too
    std::string got;
    Atom type = None;
    bool fits = take_property(c, prop, &got, &type);
    if (fits && type == incr) {
        got.clear();
        for (;;) {
            if (!next_event(c, PropertyNotify, prop, &e)) {
                std::fprintf(stderr, "%s: the clipboard's owner stopped sending\n", program_invocation_short_name);
                return -1;
            }
            size_t before = got.size();
            fits = take_property(c, prop, &got, &type);
            if (!fits || got.size() == before)
                break;   // the empty part ends the text
        }
    }
    if (!fits) {
        std::fprintf(stderr, "%s: the clipboard's text is larger than %zu MB or unreadable: not pasted\n",
                     program_invocation_short_name, kMostBytes >> 20);
        return -1;
    }
    *utf8 = std::move(got);
    return 1;
}
