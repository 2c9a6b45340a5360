// The pop-up menu: a small borderless window with a column of text items and separators
// that opens at a position (or centred under the mouse), highlights the item under the
// pointer and answers the number of the item on which a mouse button is released.
//
//   char chosen[100];
//   int n = vxpopupmenu(nullptr, nullptr, chosen, sizeof chosen, -1, -1,
//                       "entries=Ausschneiden|Kopieren|Einfügen|-|Alles markieren");
//   if (n == 2) ...                        // 1-based, separators counted; 0: nothing chosen
//
// Option words: "entries=" or "menus=" with the items separated by '|'; an item that
// begins with '-' is a separator; "font=" or "fontid=" (default: the library's element
// font); vxpopupmenuf also takes "x=" and "y=". At most vxpopupmenu_items items are shown.
//
// The callback (may be null) is asked with code 2053 (vxev_outsidepopup) and the pointer's
// screen position whenever the pointer is outside the menu; 0 closes the menu with nothing
// chosen. Escape, a press inside and release outside, closing the menu's window and the end
// of the program's run close it with nothing chosen.
#pragma once

#include "vexa/core/app/codes.h"

#include <cstddef>
#include <string>

constexpr int vxpopupmenu_items = 100;
// Room of out in the forms without a size (the terminating zero included).
constexpr size_t vxpopupmenu_outroom = 1000;

// The menu from ready option text (not formatted again: a '%' is a '%'); the chosen
// item's text goes to out (emptied first; null: not returned). x or y of -1: under the mouse.
int vxpopupmenu_text(vxElementCallback callback, void* owner, std::string* out, int x, int y, const char* options);

// Formats the option text once. out receives at most room bytes (terminator included).
int vxpopupmenu(vxElementCallback callback, void* owner, char* out, size_t room, int x, int y, const char* fmt, ...)
    __attribute__((format(printf, 7, 8)));
// The same, writing at most vxpopupmenu_outroom bytes into out.
int vxpopupmenu(vxElementCallback callback, void* owner, char* out, int x, int y, const char* fmt, ...)
    __attribute__((format(printf, 6, 7)));
int vxpopupmenucb(vxElementCallback callback, void* owner, char* out, size_t room, int x, int y, const char* fmt,
                  ...) __attribute__((format(printf, 7, 8)));
int vxpopupmenucb(vxElementCallback callback, void* owner, char* out, int x, int y, const char* fmt, ...)
    __attribute__((format(printf, 6, 7)));
// The position from the words "x=" and "y=", otherwise under the mouse; no text returned.
int vxpopupmenuf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
