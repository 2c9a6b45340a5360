// The one place where the editor opens its context menu.
#include "vexa/gui/editor/edit_internal.h"

#include "vexa/gui/dialogs/popupmenu.h"

int vxedit_popup(const char* options)
{
    return vxpopupmenu_text(nullptr, nullptr, nullptr, -1, -1, options);   // under the mouse
}
