// Screen and window metrics by keyword, and the system colours that seed the colour
// scheme. Colours in the platform's order (0x00BBGGRR) are "platform colours".
#pragma once

// "screenxs", "screenys", "windowbordersize", "windowcaptionheight", "maxwindowxs",
// "maxwindowys", "desktopy"; any other name prints "get setting: %s\n" and gives 0.
int vxllgui_getsetting(const char* name);
// Bits per pixel of the screen, asked once.
int vxllgui_screenbits();
// Platform colour to 0x00RRGGBB (red and blue swapped).
int vxllgui_colorref2rgb(int color);
// Platform colour to 0x00RRGGBB with amount added to each channel, clamped to 0..255.
int vxllgui_colorshift(int color, int amount);
// A named system colour as 0x00RRGGBB, or -1 (the colour scheme keeps its default).
int vxllgui_systemcolor(const char* name);
