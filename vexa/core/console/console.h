// The library console: characters go to standard output unless a handler (a terminal
// element) has installed itself.
#pragma once

#include "vexa/core/app/codes.h"

// Terminal commands the console sends to its handler.
enum { vxterm_putc = 4001, vxterm_suspend = 4009, vxterm_resume = 4010 };

// The current pair becomes the saved pair and the new pair the current one.
void vxconsole_sethandler(vxElementCallback handler, void* object);
// When object is the current one, the saved pair becomes current again; when it is the
// saved one, the saved pair is forgotten.
void vxconsole_removehandler(void* object);
void vxconsole_putc(int ch);
void vxconsole_puts(const char* text);
void vxconsole_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// To standard output and flushed, never to a handler.
void vxconsole_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
