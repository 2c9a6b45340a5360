// What the rich-text editor element's files share (not for use outside this folder).
#pragma once

#include "vexa/gui/richtext/rtfedit.h"

// The class's event handler and paint.
extern const vxelem_ops vxrtfedit_ops;

// Where the control and the bars lie in the element's rectangle.
void vxrtfedit_place(vxRTFEdit* e, int* x, int* y, int* w, int* h);

// Runs a command on the control for the user (keys, mouse, bars): its changes paint at
// once. False when the element was closed or freed meanwhile: touch nothing of it then.
template <typename F> bool vxrtfedit_byuser(vxRTFEdit* e, F command)
{
    vxelem_guard g(&e->head);
    bool was = e->userInput;
    e->userInput = true;
    command();
    if (!g.alive())
        return false;
    e->userInput = was;
    return true;
}
