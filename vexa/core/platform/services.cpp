// Cursor, clipboard, computer name, detached starts, and the headless records of them.
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/spawn.h"

#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/text.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// g_lock guards every record below except g_sdl_cursors, which is only read and written outside
// it.
std::mutex g_lock;
int g_cursor = vxcursor_arrow;
// Each accepted cursor change is appended here in order, on the desktop as well as headless, until
// services_clear_records empties it; vxheadless_cursors returns a copy.
std::vector<int> g_cursors;
std::string g_clipboard;
// The flag tells an empty clipboard text apart from no text at all: a headless get fails until the
// first set, even after an empty string was set.
bool g_clipboard_set = false;
std::vector<vxheadless_start> g_starts;
// This is what a headless start returns. services_clear_records resets it to true.
bool g_start_result = true;
std::string g_computername;
std::vector<pid_t> g_detached;
// The array is indexed by the cursor value, 0 or 1. Each cursor is made at its first use and kept
// for reuse.
SDL_Cursor* g_sdl_cursors[2] = {nullptr, nullptr};

bool headless()
{
    return vxplat_is_headless();
}

} // namespace

void vxplat_cursor_set(int cursor)
{
    // Only the two known cursors are accepted; any other value changes neither the state nor the
    // record.
    if (cursor != vxcursor_arrow && cursor != vxcursor_hand)
        return;
    {
        std::lock_guard<std::mutex> g(g_lock);
        g_cursor = cursor;
        g_cursors.push_back(cursor);
    }
    if (!headless()) {
        // If creation fails, the shown cursor stays as it was, and the next call tries to create
        // it again.
        if (!g_sdl_cursors[cursor])
            g_sdl_cursors[cursor] =
                SDL_CreateSystemCursor(cursor == vxcursor_hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
        if (g_sdl_cursors[cursor])
            SDL_SetCursor(g_sdl_cursors[cursor]);
    }
}

int vxplat_cursor_get()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_cursor;
}

bool vxplat_clipboard_set(const char* text)
{
    if (!text)
        return false;
    // On the desktop the text goes to SDL as UTF-8, and the headless record is not touched.
    if (!headless()) {
        std::string u = vxplat_cp1252_to_utf8(text);
        return SDL_SetClipboardText(u.c_str()) == 0;
    }
    std::lock_guard<std::mutex> g(g_lock);
    g_clipboard = text;
    g_clipboard_set = true;
    return true;
}

bool vxplat_clipboard_get(std::string* out)
{
    if (!headless()) {
        std::string x11;
        // A nonzero result from the X11 reader settles the answer (text when positive, no text
        // when negative); only zero falls through to SDL's clipboard.
        int read = vxplat_internal::x11_clipboard_read(&x11);
        if (read != 0) {
            if (read > 0 && out)
                *out = vxplat_utf8_to_cp1252(x11.c_str());
            return read > 0;
        }
        if (!SDL_HasClipboardText())
            return false;
        char* u = SDL_GetClipboardText();
        if (!u)
            return false;
        if (out)
            *out = vxplat_childtext_to_cp1252(u, nullptr);   // '?' for what Windows-1252 lacks
        SDL_free(u);
        return true;
    }
    std::lock_guard<std::mutex> g(g_lock);
    if (!g_clipboard_set)
        return false;
    if (out)
        *out = g_clipboard;
    return true;
}

std::string vxplat_computername()
{
    {
        std::lock_guard<std::mutex> g(g_lock);
        // Headless mode returns the set name only when it is non-empty; otherwise the real host
        // name is used even headless.
        if (headless() && !g_computername.empty())
            return g_computername;
    }
    // Passing one byte less than the buffer's size keeps a terminating zero even when the name is
    // truncated.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return std::string();
    return buf;
}

bool vxplat_start_detached(const char* kind, const std::vector<std::string>& argv)
{
    // An empty vector or an empty program name is rejected before anything is recorded or started.
    if (argv.empty() || argv[0].empty())
        return false;
    if (headless()) {
        std::lock_guard<std::mutex> g(g_lock);
        g_starts.push_back(vxheadless_start{kind ? kind : "", argv});
        return g_start_result;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // The child's standard input is /dev/null, so it never reads the parent's input.
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = vxplat_spawn(argv, &fa);
    posix_spawn_file_actions_destroy(&fa);
    if (pid < 0)
        return false;
    std::lock_guard<std::mutex> g(g_lock);
    // The pid is kept so that vxplat_reap can collect the child once it ends.
    g_detached.push_back(pid);
    return true;
}

void vxplat_reap()
{
    std::lock_guard<std::mutex> g(g_lock);
    // i advances only when the entry stays, since erase moves the next pid into slot i.
    for (size_t i = 0; i < g_detached.size();) {
        int st;
        pid_t r = waitpid(g_detached[i], &st, WNOHANG);
        // An entry is dropped when its child has ended (waitpid returns its pid) or is no longer
        // our child (ECHILD); a result of 0 means it still runs, so it is kept.
        if (r == g_detached[i] || (r < 0 && errno == ECHILD))
            g_detached.erase(g_detached.begin() + (long)i);
        else
            i++;
    }
}

// ---- headless records ----

std::vector<int> vxheadless_cursors()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_cursors;
}

std::vector<vxheadless_start> vxheadless_starts()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_starts;
}

void vxheadless_set_start_result(bool ok)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_start_result = ok;
}

void vxheadless_set_computername(const char* name)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_computername = name ? name : "";
}

// The computer name and the detached pids survive this; everything else returns to its starting
// state.
void vxplat_internal::services_clear_records()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_cursors.clear();
    g_starts.clear();
    g_clipboard.clear();
    g_clipboard_set = false;
    g_start_result = true;
}
