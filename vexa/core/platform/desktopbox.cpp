// The desktop's own message box, and the video driver SDL is to take and took.
#include "vexa/core/platform/desktopbox.h"
#include "vexa/core/platform/endsignal.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"

#include <SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// The text with its lines broken at blanks to at most width characters (UTF-8): the
// desktop's box does not wrap.
std::string wrapped(const std::string& text, size_t width)
{
    std::string out;
    size_t column = 0, lastBlank = std::string::npos;
    for (char c : text) {
        if (c == '\n') {
            column = 0;
            lastBlank = std::string::npos;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            if (c == ' ')
                lastBlank = out.size();
            if (++column > width && lastBlank != std::string::npos) {
                out[lastBlank] = '\n';
                column = 0;
                for (size_t i = lastBlank + 1; i < out.size(); i++)
                    column += (static_cast<unsigned char>(out[i]) & 0xC0) != 0x80;
                column++;
                lastBlank = std::string::npos;
            }
        }
        out += c;
    }
    return out;
}

// Shows the box and waits for its answer; false when it could not be shown. The box runs
// in a process of its own, in a process group of its own (SDL shows it from a child of
// that process): an end signal, which the program's handler only notes, then ends the box
// as well, by the group's end, and the program goes on to its own end.
bool showAndWait(const SDL_MessageBoxData& box)
{
    int pressed = -1;
    pid_t child = fork();
    if (child < 0)
        return SDL_ShowMessageBox(&box, &pressed) == 0;
    if (child == 0) {
        setpgid(0, 0);
        _exit(SDL_ShowMessageBox(&box, &pressed) == 0 ? 0 : 1);
    }
    setpgid(child, child);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(child, &status, WNOHANG);
        if (r == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (vxplat_end_signal() != 0) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            return true;
        }
        struct timespec step = {0, 50 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
}

} // namespace

bool vxplat_desktopmessage(const char* title, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text ? text : "");
    std::fflush(stderr);
    if (vxplat_backend() != vxplat_sdl)
        return false;
    SDL_MessageBoxButtonData ok = {};
    ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    ok.buttonid = 0;
    ok.text = "OK";
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.title = title ? title : "";
    std::string lines = wrapped(text ? text : "", 72);
    box.message = lines.c_str();
    box.numbuttons = 1;
    box.buttons = &ok;
    return showAndWait(box);
}

void vxplat_internal::sdl_driver_for_display()
{
    // Where only an X display is named, only the X driver is tried: one that is not there
    // ends the program with one line (another driver would say more, or show nothing).
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if ((!wayland || !*wayland) && (!named || !*named))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

std::string vxplat_internal::sdl_driver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}
