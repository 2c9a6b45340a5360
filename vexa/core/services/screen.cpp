// Metrics and system colours.
#include "vexa/core/services/screen.h"

#include "vexa/core/platform/window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// -1 means the depth has not been read yet. The first call of vxllgui_screenbits stores it. Two
// threads racing may both ask the platform, and each stores the same field.
std::atomic<int> g_screenbits{-1};

// The desktop's colours of buttons and texts, as platform colours (0x00BBGGRR).
constexpr int k_buttonface = 0xC0C0C0;
constexpr int k_buttonshadow = 0x808080;
constexpr int k_buttontext = 0x000000;
constexpr int k_graytext = 0x808080;

} // namespace

int vxllgui_getsetting(const char* name)
{
    // The display is read on every call, also for names that match nothing.
    vxplat_display d;
    vxplat_display_get(&d);
    // A null name is compared as an empty string. It matches no keyword, so it prints and gives 0.
    if (!name)
        name = "";
    if (!std::strcmp(name, "screenxs"))
        return d.width;
    if (!std::strcmp(name, "screenys"))
        return d.height;
    if (!std::strcmp(name, "windowbordersize"))
        return d.frame;
    if (!std::strcmp(name, "windowcaptionheight"))
        return d.caption;
    // The work area loses one frame on each side. For example, a work width of 1280 with a frame
    // of 4 gives 1272.
    if (!std::strcmp(name, "maxwindowxs"))
        return d.work.w - 2 * d.frame;
    // The height loses the caption and only one frame.
    if (!std::strcmp(name, "maxwindowys"))
        return d.work.h - d.caption - d.frame;
    if (!std::strcmp(name, "desktopy"))
        return d.work.y;
    std::printf("get setting: %s\n", name);
    return 0;
}

int vxllgui_screenbits()
{
    int b = g_screenbits.load();
    if (b < 0) {
        vxplat_display d;
        vxplat_display_get(&d);
        b = d.bits;
        g_screenbits.store(b);
    }
    return b;
}

int vxllgui_colorref2rgb(int color)
{
    // Swaps the lowest and third bytes and drops the top byte: 0x00112233 becomes 0x00332211.
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

int vxllgui_colorshift(int color, int amount)
{
    // The input is read in platform order (red in the low byte), and the result is written as
    // 0x00RRGGBB. For example, 0xC0C0C0 shifted by 16 gives 0xD0D0D0, and shifted by -32 gives
    // 0xA0A0A0.
    int r = std::clamp((color & 0xFF) + amount, 0, 255);
    int g = std::clamp(((color >> 8) & 0xFF) + amount, 0, 255);
    int b = std::clamp(((color >> 16) & 0xFF) + amount, 0, 255);
    return (r << 16) | (g << 8) | b;
}

int vxllgui_systemcolor(const char* name)
{
    if (!name)
        return -1;
    if (!std::strcmp(name, "grey"))
        return vxllgui_colorref2rgb(k_buttonface);
    if (!std::strcmp(name, "light"))
        return vxllgui_colorshift(k_buttonface, 16);
    if (!std::strcmp(name, "verylight"))
        return vxllgui_colorshift(k_buttonface, 32);
    if (!std::strcmp(name, "darkc0c0c0"))
        return vxllgui_colorshift(k_buttonface, -32);
    if (!std::strcmp(name, "dark"))
        return vxllgui_colorref2rgb(k_buttonshadow);
    if (!std::strcmp(name, "text"))
        return vxllgui_colorref2rgb(k_buttontext);
    if (!std::strcmp(name, "textgrey"))
        return vxllgui_colorref2rgb(k_graytext);
    // Only screens of 8 bits or fewer get a fixed colour. Deeper screens give -1 and keep the
    // scheme's default.
    if (!std::strcmp(name, "textsel"))
        return vxllgui_screenbits() <= 8 ? 0xFFFFFF : -1;
    if (!std::strcmp(name, "blue"))
        return vxllgui_screenbits() <= 8 ? 0x000080 : -1;
    return -1;
}
