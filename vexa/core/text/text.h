// Drawing the library's bitmap fonts into pixel maps: single glyphs (plain, on a background
// box, underlined, engraved), strings with an optional width limit that ends them with "...",
// word-wrapped text, and the anti-aliased half-size mode.
//
// Colours are pixel values of the target map: palette indexes for formats 1 and 2, else
// 0x00RRGGBB. A bgcolour of -1 means no background; engraving colours of -1 take the scheme's
// white (upper) and dark (lower) colour.
#pragma once

struct vxpxmap;

// The half-size mode: every string is drawn at half size, blended against bgcolour.
void vxtext_sethalfsize(bool on, int bgcolour);
bool vxtext_halfsize();

// One glyph with its top-left corner at (x, y); nothing for codes below 32 or without a glyph.
// Engraved: the cell filled with bgcolour (unless -1), the ink at (+1, +1) in colourA and then
// at (0, 0) in colourB; colour and underline are not used.
void vxtext_drawchar(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underline, int bgcolour,
                     int code, int colourA = -1, int colourB = -1);
// The same for editors and terminal cells: a background fills the cell first.
void vxtext_drawcharplain(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underline,
                          int bgcolour, int code);
// One glyph at half size, its whole half-size cell blended against the half-size mode's
// background colour; engraved glyphs and codes below 32 draw nothing.
void vxtext_drawcharblend(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, int code);
// A string; a line feed starts a new line at x. With maxwidth > 0 a string wider than it is cut
// and ended with "...". The character at underlineindex (counted over all characters), or every
// character with underlineall, is underlined.
void vxtext_draw(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underlineall, int bgcolour,
                 int maxwidth, int underlineindex, const char* text, int colourA = -1, int colourB = -1);
// Word-wrapped text in the box (x, y, width, height); returns the height used (the font height
// plus the last line's offset). Draws nothing with measureonly.
int vxtext_drawwrapped(vxpxmap* pm, int font, int x, int y, int width, int height, int colour, const char* text,
                       bool measureonly);
// The height that wrapped text takes in a box of that width.
int vxtext_wrappedheight(int width, const char* text, int font);

// The default engraving colours: the scheme's white and dark (through the widget layer's hook;
// FFFFFF and 808080 until it is registered).
int vxtext_engraveupper();
int vxtext_engravelower();
