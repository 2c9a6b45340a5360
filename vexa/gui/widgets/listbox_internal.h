// Inside the list box: its event handler.
#pragma once

#include "vexa/gui/widgets/listbox.h"

intptr_t vxlistbox_event(vxElementHeader* h, int code, const vxEventArgs& a);
