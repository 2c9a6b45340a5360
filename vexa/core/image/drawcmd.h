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
