// The font that shows a character format of the rich-text control.
#pragma once

#include "vexa/core/richtext/rtdoc.h"

// The font number for a format: "Arial" is the built-in Arial family nearest points x 96/72
// pixels (italic from the system's Arial where it can be made); other faces come from the
// system's fonts, fixed-pitch ones falling back to the 6x13 family and the rest to the
// nearest built-in Arial. Fonts made from the system are kept for later calls.
int vxrt_fontfor(const vxrt_format& f);
// True for faces of fixed pitch ("Courier New", "Consolas", names with "mono", ...).
bool vxrt_fixedpitch(const char* face);
