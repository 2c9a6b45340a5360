// The colour chooser's layout, its colour tables and its hex text, shared by its window
// and its tests.
#pragma once

#include <string>

// Swatch grids: 8 columns; cells of 24 x 20 pixels holding a 20 x 16 swatch at their top
// left, framed one pixel outside.
constexpr int vxcolorchooser_columns = 8;
constexpr int vxcolorchooser_basicrows = 6;
constexpr int vxcolorchooser_customcount = 16;
constexpr int vxcolorchooser_cellw = 24, vxcolorchooser_cellh = 20;
constexpr int vxcolorchooser_swatchw = 20, vxcolorchooser_swatchh = 16;
constexpr int vxcolorchooser_basicx = 12, vxcolorchooser_basicy = 28;
constexpr int vxcolorchooser_customx = 12, vxcolorchooser_customy = 176;
// The previews: the new colour left, the start colour right.
constexpr int vxcolorchooser_previewx = 232, vxcolorchooser_previewy = 28;
constexpr int vxcolorchooser_previeww = 84, vxcolorchooser_previewh = 44;
constexpr int vxcolorchooser_startx = vxcolorchooser_previewx + vxcolorchooser_previeww;
// Red, green and blue up-downs one under the other, then the hex line.
constexpr int vxcolorchooser_fieldx = 282, vxcolorchooser_fieldy = 88, vxcolorchooser_fieldstep = 30;
constexpr int vxcolorchooser_fieldw = 70;
constexpr int vxcolorchooser_hexy = vxcolorchooser_fieldy + 3 * vxcolorchooser_fieldstep;
// The buttons: "add" under the custom colours, OK and Cancel at the bottom right.
constexpr int vxcolorchooser_addx = 12, vxcolorchooser_addy = 228, vxcolorchooser_addw = 190;
constexpr int vxcolorchooser_buttony = 250, vxcolorchooser_buttonh = 26, vxcolorchooser_buttonw = 80;
constexpr int vxcolorchooser_okx = 232, vxcolorchooser_cancelx = 320;
constexpr int vxcolorchooser_width = 420, vxcolorchooser_height = 290;

// The basic colours, row by row: eight hues light, full and darker in three steps, then
// eight greys from black to white.
extern const int vxcolorchooser_basic[vxcolorchooser_columns * vxcolorchooser_basicrows];

// The custom colours and the slot the next "add" writes; white and slot 0 at start.
struct vxColorCustoms {
    int colours[vxcolorchooser_customcount];
    int next;
};
vxColorCustoms& vxcolorchooser_customs();

// The swatch of a grid at (x, y) of the page: its index, or -1 outside its swatches
// (the gaps between them included).
int vxcolorchooser_hit(int gridx, int gridy, int rows, int x, int y);
// Six hex digits, either case, with an optional leading '#' and blanks around; true and
// the colour in out, false (out unchanged) for anything else.
bool vxcolorchooser_parsehex(const std::string& text, int* out);
// "RRGGBB" in upper case.
std::string vxcolorchooser_hex(int colour);
