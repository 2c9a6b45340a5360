// Desktop services of the platform layer: cursor, clipboard, the computer's name,
// sound output, and programs or documents started without pipes. The headless backend
// records them for tests (headless.h) instead of reaching the desktop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum vxplat_cursor { vxcursor_arrow = 0, vxcursor_hand = 1 };
void vxplat_cursor_set(int cursor);
int vxplat_cursor_get();

// The clipboard holds Windows-1252 text (converted to UTF-8 at the desktop's edge).
bool vxplat_clipboard_set(const char* text);
// False when the clipboard holds no text.
bool vxplat_clipboard_get(std::string* out);

// The computer's name (gethostname; settable in headless mode).
std::string vxplat_computername();

// PCM sound: interleaved samples, 8-bit unsigned or 16-bit signed little-endian.
struct vxplat_pcm {
    const uint8_t* data = nullptr;
    size_t bytes = 0;
    int rate = 0;
    int channels = 0;
    int bits = 0;
};
// Stops what plays and plays the sound asynchronously (the data is copied); tag names
// the sound in the headless record (a slot number, or -1). False when it cannot play.
bool vxplat_sound_play(const vxplat_pcm& pcm, int tag);
void vxplat_sound_stop();

// Starts a program with an argument vector (argv[0] the program, looked up in PATH when
// it holds no '/'), detached, without a shell; the ended process is reaped later by
// vxplat_reap. kind names the start in the headless record ("program", "document",
// "url"); headless records instead of starting. False when it could not be started.
bool vxplat_start_detached(const char* kind, const std::vector<std::string>& argv);
// Reaps detached children that ended (called from the pump).
void vxplat_reap();
