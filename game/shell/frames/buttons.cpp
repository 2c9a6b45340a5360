// The pointer's buttons between the main loop and the frame timer: releases wait for a
// tick of each kind.
#include "game/shell/frames/buttons.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

// The kinds of tick whose code looks at the held flags.
constexpr int Kinds = 3;

int kindOf(int event)
{
    switch (event) {
    case RetracerLogicTick: return 0;
    case RetracerFrameStepEvent: return 1;
    case RetracerDrawEvent: return 2;
    default: return -1;
    }
}

// Ticks of each kind begun, and the number of the last one ended (the count at its
// beginning). Counters that may wrap; only differences are compared.
std::atomic<uint32_t> g_begun[Kinds];
std::atomic<uint32_t> g_ended[Kinds];

struct Button {
    bool waiting = false;      // released, the release not yet taken
    uint32_t mark[Kinds] = {}; // the ticks begun when it was pressed
};
// The buttons by vxbutton_* (1 to 3), under the lock: the main thread presses and
// releases, the frame timer's thread takes waiting releases.
std::mutex g_lock;
Button g_buttons[4];
std::atomic<bool> g_anyWaiting{false};

bool valid(int button)
{
    return button >= vxbutton_left && button <= vxbutton_right;
}

// A tick of each kind began after the press and has ended.
bool seenByEveryKind(const Button& b)
{
    for (int k = 0; k < Kinds; k++)
        if (int32_t(g_ended[k].load() - b.mark[k]) <= 0)
            return false;
    return true;
}

// The main loop's release rows (lock held).
void release(int button)
{
    switch (button) {
    case vxbutton_left:
        if (LeftDown.load())
            LeftClicked = true;
        LeftDown = false;
        LeftHeld = false;
        LeftDoubleClick = false;
        break;
    case vxbutton_right:
        RightDown = false;
        break;
    default:
        MiddleDown = false;
        break;
    }
    g_buttons[button].waiting = false;
}

} // namespace

void ButtonPressed(int button, bool doubleClick)
{
    if (!valid(button))
        return;
    std::lock_guard<std::mutex> g(g_lock);
    Button& b = g_buttons[button];
    if (b.waiting)
        release(button);
    switch (button) {
    case vxbutton_left:
        if (doubleClick)
            LeftDoubleClick = true;
        LeftHeld = true;
        LeftDown = true;
        break;
    case vxbutton_right:
        RightDown = true;
        break;
    default:
        MiddleDown = true;
        break;
    }
    // Read after the flags are set: a tick that begins later sees them.
    for (int k = 0; k < Kinds; k++)
        b.mark[k] = g_begun[k].load();
}

void ButtonReleased(int button)
{
    if (!valid(button))
        return;
    std::lock_guard<std::mutex> g(g_lock);
    Button& b = g_buttons[button];
    if (!RetracerTimerRunning() || seenByEveryKind(b)) {
        release(button);
        return;
    }
    b.waiting = true;
    g_anyWaiting = true;
}

void ButtonsTickBegin(int event)
{
    int k = kindOf(event);
    if (k >= 0)
        g_begun[k].fetch_add(1);
}

void ButtonsTickEnd(int event)
{
    int k = kindOf(event);
    if (k < 0)
        return;
    g_ended[k] = g_begun[k].load();
    if (!g_anyWaiting.load())
        return;
    std::lock_guard<std::mutex> g(g_lock);
    bool still = false;
    for (int button = vxbutton_left; button <= vxbutton_right; button++) {
        Button& b = g_buttons[button];
        if (b.waiting && seenByEveryKind(b))
            release(button);
        still = still || b.waiting;
    }
    g_anyWaiting = still;
}

void ButtonsFlush()
{
    std::lock_guard<std::mutex> g(g_lock);
    for (int button = vxbutton_left; button <= vxbutton_right; button++)
        if (g_buttons[button].waiting)
            release(button);
    g_anyWaiting = false;
}

void DropActedInput()
{
    vxevent_dropactedinput();
    std::lock_guard<std::mutex> g(g_lock);
    for (Button& b : g_buttons)
        b.waiting = false;
    g_anyWaiting = false;
    LeftDown = false;
    LeftHeld = false;
    LeftDoubleClick = false;
    RightDown = false;
    MiddleDown = false;
}
