// Painters shared by the widgets that draw the same thing: the tick of check boxes and
// list lines, and the face, caption and frame of push buttons and switch buttons.
#pragma once

struct vxpxmap;
struct vxElementHeader;

// ---- ticks ---------------------------------------------------------------------------

constexpr int vxtick_size = 9;   // the tick is 9 x 9 pixels

// The tick with its top-left corner at (x, y), in one colour.
void vxpaint_tick(vxpxmap* pm, int x, int y, int colour);
// The 13 x 13 sunken box of a check box at (x, y): its inside (x + 2, y + 2, 10, 10)
// filled, a pressed 3D frame in very light, dark, black and very light around it.
void vxpaint_sunkenbox(vxpxmap* pm, int x, int y, int fill, int veryLight, int dark, int black);

// ---- push buttons and switch buttons ---------------------------------------------------

// The palette of a button-like element, set when it opens.
struct vxButtonColours {
    int labelColor = 0, greyTextColor = 0, highlightColor = 0, activeColor = 0, hoverColor = 0;
    int faceColor = 0, whiteColor = 0, darkColor = 0, blackColor = 0, veryLightColor = 0;
};
// The palette from a header's copy of the scheme (vxes_* order): grey text, light hover
// face, white, dark, black, very light, link colours 0000FF and 8000FF; the label and
// face colours as given.
void vxbtncolours_init(vxButtonColours* c, const int* scheme, int label, int face);

// One paint of a button-like element: where it is and how it looks now.
struct vxButtonPaint {
    vxpxmap* pm = nullptr;
    int x = 0, y = 0, xs = 0, ys = 0;
    bool pressed = false, hover = false, flat = false, focused = false, greyed = false, thinBorder = false;
    const vxButtonColours* colours = nullptr;

    int shift() const { return pressed ? 1 : 0; }   // a pressed face moves one pixel down-right
};
// The paint of a button-like element as it stands: its rectangle in the parent's map, its
// flags and palette. A greyed element shows neither pressed nor hovered: the call clears
// both (*pressed and the header's hover) before it takes them.
vxButtonPaint vxbtnpaint_begin(vxElementHeader* h, bool* pressed, bool flat, bool thinBorder,
                               const vxButtonColours* colours);
// Fills the rectangle with the hover colour when the pointer is over an unpressed, raised
// button, else with the face colour; returns the colour used.
int vxbtnpaint_face(const vxButtonPaint& b);
// The caption at (x + labelX, y + labelY), moved while pressed, in colour (engraved in the
// palette's white and dark when greyed), at most xs - labelX - 4 wide.
void vxbtnpaint_caption(const vxButtonPaint& b, int font, const char* text, int labelX, int labelY, int colour);
// The frame when the button is pressed, under the pointer, raised or focused: thin
// two-colour, or 3D with colour1 on the light side; in the pressed state of the button.
// Then, when focused and not greyed, the dotted focus frame inside in focusColour.
void vxbtnpaint_frame(const vxButtonPaint& b, int colour1, int focusColour);
