// The one place where the editor opens its context menu.
#include "vexa/gui/editor/edit_internal.h"

int vxedit_popup(const char* options)
{
    (void)options;
    return 0;   // no pop-up menu in this build yet: nothing is chosen
}
