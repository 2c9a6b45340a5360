// Inside the combo box: its event handler.
#pragma once

#include "vexa/gui/widgets/combobox.h"

intptr_t vxcombobox_event(vxElementHeader* h, int code, const vxEventArgs& a);
