// The console and its handler.
#include "vexa/core/console/console.h"
#include "vexa/core/files/strings.h"

#include "vexa/core/app/events.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

// A handler and the object it is called with; while the handler is null, output goes to standard
// output.
struct Pair {
    vxElementCallback handler = nullptr;
    void* object = nullptr;
};

// Only one level is saved: each sethandler overwrites the earlier saved pair.
Pair g_current, g_saved;

// Only the low byte is sent; standard output is flushed at each newline.
void put(int ch)
{
    if (g_current.handler) {
        vxcall(g_current.handler, g_current.object, vxterm_putc, ch & 0xFF);
        return;
    }
    std::putchar(ch & 0xFF);
    if ((ch & 0xFF) == '\n')
        std::fflush(stdout);
}

} // namespace

void vxconsole_sethandler(vxElementCallback handler, void* object)
{
    g_saved = g_current;
    g_current = Pair{handler, object};
}

void vxconsole_removehandler(void* object)
{
    // A null object matches only while a handler is installed, so removing null with none
    // installed changes nothing.
    if (g_current.object == object && (object || g_current.handler)) {
        g_current = g_saved;
        g_saved = Pair{};
    } else if (object && g_saved.object == object) {
        g_saved = Pair{};   // a closed handler is never handed the console again
    }
}

void vxconsole_putc(int ch)
{
    vxevent_screenoutputstep();
    put(ch);
}

void vxconsole_puts(const char* text)
{
    if (!text)
        return;
    vxevent_screenoutputstep();
    // Copied first so that resume reaches the same handler that was suspended, even if output
    // replaces the current pair.
    Pair h = g_current;
    if (h.handler)
        vxcall(h.handler, h.object, vxterm_suspend);
    for (const char* p = text; *p; p++)
        vxconsole_putc((unsigned char)*p);
    if (h.handler)
        vxcall(h.handler, h.object, vxterm_resume);
}

void vxconsole_printf(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string s = vxstr_vformat(format, ap);
    va_end(ap);
    vxconsole_puts(s.c_str());
}

void vxconsole_log(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    std::fflush(stdout);
}
