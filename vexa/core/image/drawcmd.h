// The draw commands: the one drawing protocol that images, views, terminals and windows
// answer. Arguments a1 ... a8 in the order given; those not listed are 0.
#pragma once

enum vxDrawCommand {
    vxdc_setpixel = 1001,     // x, y, colour
    vxdc_circle = 1002,       // x, y, r, colour
    vxdc_fillcircle = 1003,   // x, y, r, colour
    vxdc_rect = 1004,         // x, y, w, h, colour
    vxdc_frame = 1005,        // x, y, w, h, colour1 (top, left), colour2 (right, bottom)
    vxdc_fillrect = 1006,     // x, y, w, h, colour
    vxdc_filledframe = 1007,  // x, y, w, h, fill, colour1, colour2
    vxdc_shadowrect = 1008,   // x, y, w, h, colour: a rectangle with a shadow two pixels wide
    vxdc_line = 1009,         // x1, y1, x2, y2, colour
    vxdc_lineto = 1010,       // x, y, colour (from the pen position; the pen moves)
    vxdc_moveto = 1011,       // x, y
    vxdc_dashedlineto = 1012, // x, y, colour (3 pixels on, 3 off)
    vxdc_floodfill = 1013,    // x, y, colour
    vxdc_arc = 1014,          // x, y, rx, ry, from, to (degrees), colour
    vxdc_ellipse = 1015,      // x, y, rx, ry, colour
    vxdc_fillellipse = 1016,  // x, y, rx, ry, colour
    vxdc_refresh = 1017,      // none
    vxdc_clear = 1018,        // colour
    vxdc_text = 1019,         // x, y, colour, text
    vxdc_wrappedtext = 1020,  // x, y, width, height, colour, text; answers the height used
    vxdc_centertext = 1021,   // y, colour, text
    vxdc_save = 1022,         // file name with option words; answers true on success
    vxdc_load = 1023,         // x, y, file name with option words; answers true on success
    vxdc_putxpm = 1024,       // x, y, XPM lines, option text (may be 0); answers true on success
    vxdc_palette = 1025,      // index, colour
    vxdc_getpixel = 1026,     // x, y; answers the value
    vxdc_font = 1027,         // font number
    vxdc_fontlines = 1028,    // text-font lines
    vxdc_systemfont = 1029,   // font description
    vxdc_putelement = 1034,   // object holding a pixel map first, x, y, w, h, srcx, srcy
    vxdc_transparent = 1035,  // colour
    vxdc_textwidth = 1036,    // text; answers the width
    vxdc_fontheight = 1037,   // answers the height
    vxdc_charwidth = 1038,    // character; answers the width
    vxdc_repaintrect = 1039,  // x, y, w, h
    vxdc_pxmap = 1041,        // answers the pixel map in use
    vxdc_view = 1042,         // answers the view (0 for an image)
    vxdc_width = 1043,
    vxdc_height = 1044,
    vxdc_putpxmap = 1045,     // x, y, pixel map
    vxdc_putxpmcolors = 1046, // x, y, XPM lines, 256-entry colour table; answers true on success
    vxdc_dashedline = 1047,   // x1, y1, x2, y2, colour, on, off
    vxdc_char = 1048,         // x, y, colour, character (low 8 bits)
    vxdc_mousex = 1049,
    vxdc_mousey = 1050,
};

#include <cstdint>

struct vxpxmap;

// Runs a draw command on a pixel map, with *font as the font of its text commands: what
// every target (image, view, terminal) answers alike. A target answers its own
// differences first and hands every other code here. Texts, file names and option texts
// are used as they stand, never as a format. Codes that only a view or terminal answers
// (refresh, repaint rectangle, view) and codes that are no draw command answer 0.
intptr_t vxdrawcmd_run(vxpxmap* pm, int* font, int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                       intptr_t a4 = 0, intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0);
// The command changes the pixel map's pixels or state (a view schedules its redraw after
// it): 1001-1016, 1018-1025, 1034, 1035, 1045-1048.
bool vxdrawcmd_draws(int code);
