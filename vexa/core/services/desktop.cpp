// Cursor, clipboard, computer name and the dialogs that answer "none".
#include "vexa/core/services/desktop.h"

#include "vexa/core/platform/services.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>

namespace {

// g_lock guards both buffers below. vxllgui_clipboardget and vxllgui_computername return pointers
// into them, so a later call from any thread replaces the text an earlier caller was given.
std::mutex g_lock;
std::string g_clipboard;
// snprintf cuts a longer name to 999 characters plus the terminating NUL.
char g_computername[1000];

} // namespace

void vxllgui_setcursor(const char* name)
{
    if (!name)
        return;
    if (!strcasecmp(name, "hand"))
        vxplat_cursor_set(vxcursor_hand);
    else if (!strcasecmp(name, "standard"))
        vxplat_cursor_set(vxcursor_arrow);
}

void vxllgui_clipboardput(const char* text)
{
    if (!text)
        return;
    std::string s;
    // A text holding any CR is taken as already using CR LF and passed on unchanged. Otherwise
    // each LF gets a CR before it, so "a\nb" becomes "a\r\nb".
    if (std::strchr(text, '\r')) {
        s = text;
    } else {
        for (const char* p = text; *p; p++) {
            if (*p == '\n')
                s += '\r';
            s += *p;
        }
    }
    vxplat_clipboard_set(s.c_str());
}

const char* vxllgui_clipboardget()
{
    std::string t;
    // The platform is asked outside the lock. Only the copy into the shared string is guarded.
    if (!vxplat_clipboard_get(&t))
        return nullptr;
    std::lock_guard<std::mutex> g(g_lock);
    g_clipboard = t;
    return g_clipboard.c_str();
}

const char* vxllgui_computername(char* out, int outsize)
{
    std::string n = vxplat_computername();
    std::lock_guard<std::mutex> g(g_lock);
    std::snprintf(g_computername, sizeof g_computername, "%s", n.c_str());
    // out gets the stored name, which may already be cut. If outsize is smaller than the name's
    // length plus one, the name is cut further. A null out or an outsize of zero or less leaves
    // out untouched.
    if (out && outsize > 0)
        std::snprintf(out, (size_t)outsize, "%s", g_computername);
    return g_computername;
}

bool vxllgui_fileopendialog(char* out, const char* const*, const char* const*, const char*, const char*,
                            const char*, bool, const char*)
{
    // out is emptied, so a caller that reads it after the false result finds no path.
    if (out)
        out[0] = 0;
    return false;
}

bool vxllgui_filesavedialog(char*, const char* const*, const char* const*, const char*, const char*, const char*,
                            const char*)
{
    return false;
}

int vxllgui_choosecolor(int color)
{
    return color;
}
