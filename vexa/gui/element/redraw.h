// The deferred-redraw registry: elements that want a repaint a little later. A library
// timer of 200 ms sends each waiting element event 2028 once, however often it asked.
#pragma once

#include "vexa/core/app/codes.h"

constexpr int vxredraw_slots = 25;
constexpr int vxredraw_interval = 200;   // ms

// Sets the registry up on first use (its timer starts). Nothing when the object waits
// already; when all 25 slots are taken the request is dropped.
void vxredraw_register(vxElementCallback handler, void* object);
// Frees every slot of the object (every element leaves when it is destroyed).
void vxredraw_unregister(void* object);
// Frees all slots (tests).
void vxredraw_clear();
// Each waiting object receives 2028 now and leaves: a window copying its whole pixel map
// to the screen first paints what waits, so a change made since (lines added to a list, a
// colour drawn on a page) is in the copy instead of being forgotten.
void vxredraw_paintwaiting();
// The timer's handler: each waiting object receives 2028 and leaves.
intptr_t vxredraw_idle(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                       intptr_t a6, intptr_t a7, intptr_t a8);
// Number of waiting objects (tests).
int vxredraw_waiting();
