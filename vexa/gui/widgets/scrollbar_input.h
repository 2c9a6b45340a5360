// Inside the scroll bar: its event handler and the track lengths that layout and the
// thumb drag share.
#pragma once

#include "vexa/gui/widgets/scrollbar.h"

intptr_t vxscrollbar_event(vxElementHeader* h, int code, const vxEventArgs& a);
// The tracks between the arrows.
int vxscrollbar_vtrack(const vxScrollBar* s);
int vxscrollbar_htrack(const vxScrollBar* s);
