// Start of the widget layer.
#pragma once

// Registers the widget layer's hooks with the core (the scheme colour for engraved text,
// the repaint of every window at the first wait, the number of open windows, the about
// box).
// Idempotent; programs that link the widget layer call it once at start, before drawing.
void vxgui_init();
