/* Looks at a rectangle of a window's picture on the X server of $DISPLAY, at a fraction of
 * the cost of ImageMagick's import as text (the X tests look many times a second):
 *   x11_look [-s] [-w WINDOW-ID] [X Y W H]
 * The window is the root unless -w names one; without a rectangle the whole window. A
 * rectangle reaching past the window is cut to it, as import's -crop does. Prints the
 * pixels row by row, one "#RRGGBB" a line (upper-case hex, 8 bits a channel), or with -s
 * one checksum line of them (16 hex digits). Exit code 1 when the window or rectangle
 * cannot be read, 2 on wrong arguments. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failed_request = 0;

static int on_error(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    failed_request = 1;
    return 0;
}

/* One channel of a pixel under the visual's mask, widened or narrowed to 8 bits. */
static unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        shift++;
    unsigned long top = mask >> shift;
    unsigned long v = (pixel & mask) >> shift;
    return (unsigned)((v * 255 + top / 2) / top);
}

/* A number argument; false when it is not one (or negative). */
static int number(const char* s, long* out)
{
    char* end = NULL;
    long v = strtol(s, &end, 0);
    if (!*s || *end || v < 0)
        return 0;
    *out = v;
    return 1;
}

int main(int argc, char** argv)
{
    int sum = 0;
    Window w = 0;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; i++) {
        if (!strcmp(argv[i], "-s"))
            sum = 1;
        else if (!strcmp(argv[i], "-w") && i + 1 < argc)
            w = (Window)strtoul(argv[++i], NULL, 0);
        else
            break;
    }
    long rect[4] = {0, 0, -1, -1};
    if (argc - i == 4) {
        for (int k = 0; k < 4; k++)
            if (!number(argv[i + k], &rect[k]))
                return 2;
    } else if (argc != i) {
        fprintf(stderr, "usage: x11_look [-s] [-w WINDOW-ID] [X Y W H]\n");
        return 2;
    }

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "x11_look: no display\n");
        return 1;
    }
    XSetErrorHandler(on_error);
    if (!w)
        w = DefaultRootWindow(d);
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(d, w, &attrs) || failed_request) {
        fprintf(stderr, "x11_look: no window 0x%lx\n", (unsigned long)w);
        XCloseDisplay(d);
        return 1;
    }
    long x = rect[0], y = rect[1];
    long width = rect[2] < 0 ? attrs.width : rect[2];
    long height = rect[3] < 0 ? attrs.height : rect[3];
    if (x + width > attrs.width)
        width = attrs.width - x;
    if (y + height > attrs.height)
        height = attrs.height - y;
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "x11_look: the rectangle lies outside the window\n");
        XCloseDisplay(d);
        return 1;
    }
    XImage* img = XGetImage(d, w, (int)x, (int)y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!img || failed_request) {
        fprintf(stderr, "x11_look: the window 0x%lx cannot be read\n", (unsigned long)w);
        XCloseDisplay(d);
        return 1;
    }
    unsigned long rmask = attrs.visual->red_mask, gmask = attrs.visual->green_mask,
                  bmask = attrs.visual->blue_mask;
    /* FNV-1a over the 8-bit channels, row by row. */
    uint64_t hash = 14695981039346656037ull;
    for (long row = 0; row < height; row++) {
        for (long col = 0; col < width; col++) {
            unsigned long p = XGetPixel(img, (int)col, (int)row);
            unsigned rgb[3] = {channel(p, rmask), channel(p, gmask), channel(p, bmask)};
            if (!sum) {
                printf("#%02X%02X%02X\n", rgb[0], rgb[1], rgb[2]);
                continue;
            }
            for (int c = 0; c < 3; c++) {
                hash ^= rgb[c];
                hash *= 1099511628211ull;
            }
        }
    }
    if (sum)
        printf("%016llx\n", (unsigned long long)hash);
    XDestroyImage(img);
    XCloseDisplay(d);
    return 0;
}
