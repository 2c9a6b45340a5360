// Inside the view: the pieces its files share.
#pragma once

#include "vexa/gui/view/view.h"

// The view's handler: draw commands, events, requests of its children, scroll codes.
intptr_t vxview_event(vxElementHeader* h, int code, const vxEventArgs& a);
// The requests 8001-8028 of its children.
intptr_t vxview_request(vxView* v, int code, const vxEventArgs& a);
// The draw commands 1001-1050 on its content.
intptr_t vxview_drawcommand(vxView* v, int code, const vxEventArgs& a);
// The scroll codes 3008-3017 of its scroll bar.
void vxview_scrollcode(vxView* v, int code, int value);

// An event to the child of that index when it is in use (its answer in *answer). False
// when the view was closed or freed meanwhile: the caller touches nothing of it then.
bool vxview_send(vxView* v, int index, int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t* answer = nullptr);
// An event to every child in use, in table order; false as above.
bool vxview_sendall(vxView* v, int code, intptr_t a1 = 0, intptr_t a2 = 0);
// The bar position of an offset over a content larger than the view (per cent).
int vxview_barpos(int offset, int contentSize, int viewSize);
