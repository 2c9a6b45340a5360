/* Owns the X clipboard with a text of the given size (the digits 0-9 over and over) and
 * sends it to whoever asks as a large text is sent: in parts of 64 KB by the incremental
 * protocol ("INCR"), as editors and xclip do above the server's largest request. Prints
 * "owner ready" once it owns the clipboard; ends after one whole sending, or after 60 s.
 *   x11clipowner <bytes> */
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { part = 64 * 1024 };

int main(int argc, char** argv)
{
    long size = argc > 1 ? atol(argv[1]) : 0;
    char* text = malloc(size > 0 ? (size_t)size : 1);
    Display* d = XOpenDisplay(NULL);
    if (!text || size <= 0 || !d) {
        fprintf(stderr, "x11clipowner: no text or no display\n");
        return 1;
    }
    for (long i = 0; i < size; i++)
        text[i] = (char)('0' + i % 10);
    Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom targets = XInternAtom(d, "TARGETS", False), incr = XInternAtom(d, "INCR", False);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, clipboard, w, CurrentTime);
    if (XGetSelectionOwner(d, clipboard) != w) {
        fprintf(stderr, "x11clipowner: the clipboard was not taken\n");
        return 1;
    }
    printf("owner ready\n");
    fflush(stdout);
    Window to = 0;   /* the requestor of the sending under way */
    Atom into = None;
    long sent = -1;  /* -1: none under way */
    time_t end = time(NULL) + 60;
    while (time(NULL) < end) {
        if (!XPending(d)) {
            struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
            poll(&p, 1, 100);
            continue;
        }
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
            XSelectionRequestEvent* r = &e.xselectionrequest;
            XSelectionEvent n = {SelectionNotify, 0, True, d, r->requestor, r->selection, r->target, None, r->time};
            Atom prop = r->property != None ? r->property : r->target;
            if (r->target == targets) {
                Atom list[2] = {targets, utf8};
                XChangeProperty(d, r->requestor, prop, XA_ATOM, 32, PropModeReplace, (unsigned char*)list, 2);
                n.property = prop;
            } else if (r->target == utf8 && sent < 0) {
                long whole = size;
                XSelectInput(d, r->requestor, PropertyChangeMask);
                XChangeProperty(d, r->requestor, prop, incr, 32, PropModeReplace, (unsigned char*)&whole, 1);
                to = r->requestor;
                into = prop;
                sent = 0;
                n.property = prop;
            }
            XSendEvent(d, r->requestor, False, 0, (XEvent*)&n);
            XFlush(d);
        } else if (e.type == PropertyNotify && sent >= 0 && e.xproperty.window == to && e.xproperty.atom == into &&
                   e.xproperty.state == PropertyDelete) {
            long n = size - sent < part ? size - sent : part;
            XChangeProperty(d, to, into, utf8, 8, PropModeReplace, (unsigned char*)text + sent, (int)n);
            XFlush(d);
            if (n == 0) {
                printf("sent %ld\n", size);
                fflush(stdout);
                break;
            }
            sent += n;
        }
    }
    XCloseDisplay(d);
    free(text);
    return 0;
}
