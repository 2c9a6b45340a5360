// The event queue and the waits on it.
#include "vexa/core/app/events.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/endcheck.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/hooks.h"
#include "vexa/core/window/llwindow.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <mutex>

namespace {

// What a code came from (vxevent_setinput).
struct Input {
    uint64_t serial = 0;
    int key = 0;
    int kind = vxinput_other;
};

struct Entry {
    int code = 0;
    Input input;
};

struct Queue {
    std::mutex lock;
    Entry ring[vxevent_queuesize] = {};
    int count = 0;
    int readidx = 0;
    int writeidx = 0;
    Input taken;   // the latest input of the codes taken so far
    Input last;    // the input of the code taken last
};

Queue& queue()
{
    static Queue q;
    return q;
}

std::atomic<int> g_f12count{0};
std::atomic<bool> g_modalwait{false};
std::atomic<bool> g_screenoutput{false};
std::atomic<uint64_t> g_inputs{0};
thread_local Input t_input;

// Takes the oldest code; 0 when none is queued.
int take()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> g(q.lock);
    if (q.count == 0)
        return 0;
    const Entry& e = q.ring[q.readidx];
    if (e.input.serial > q.taken.serial)
        q.taken = e.input;
    q.last = e.input;
    int code = e.code;
    q.readidx = (q.readidx + 1) % vxevent_queuesize;
    q.count--;
    return code;
}

// The queue is set up by its first use; setting it up switches screen output on
// (without the repaint hook).
void setup()
{
    g_screenoutput.store(true);
}

} // namespace

void vxevent_post(int code)
{
    setup();
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> g(q.lock);
        if (q.count >= vxevent_queuesize)
            return;   // full: dropped, the F12 count left as it is
        q.ring[q.writeidx] = Entry{code, t_input};
        q.writeidx = (q.writeidx + 1) % vxevent_queuesize;
        q.count++;
    }
    if (code < vxkey_f12) {
        g_f12count.store(0);
    } else if (code == vxkey_f12) {
        if (g_f12count.fetch_add(1) + 1 >= 5) {
            g_f12count.store(0);
            vxhook_about();
        }
    }
}

uint64_t vxevent_newinput()
{
    return g_inputs.fetch_add(1) + 1;
}

void vxevent_setinput(uint64_t serial, int key, int kind)
{
    t_input = serial ? Input{serial, key, kind} : Input{};
}

namespace {

// What is left of the input taken last: with all, every code of it and of earlier input;
// else only the repeats and the release of its key.
void dropActed(bool all)
{
    Input acted;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> g(q.lock);
        acted = q.taken;
        if (acted.serial == 0 || (!all && acted.kind != vxinput_press))
            return;
        // The key's repeats and release are dropped up to its next press.
        bool keyHeld = acted.kind == vxinput_press;
        Entry kept[vxevent_queuesize];
        int n = 0;
        for (int i = 0; i < q.count; i++) {
            const Entry& e = q.ring[(q.readidx + i) % vxevent_queuesize];
            bool earlier = e.input.serial != 0 && e.input.serial <= acted.serial;
            bool sameKey = keyHeld && !earlier && e.input.serial != 0 && e.input.key == acted.key;
            if (sameKey && e.input.kind == vxinput_press)
                keyHeld = false;   // pressed again: from here on it is new input
            bool repeatOrRelease = e.input.kind == vxinput_repeat || e.input.kind == vxinput_release;
            bool drop = (all && earlier) || (sameKey && repeatOrRelease);
            if (sameKey && e.input.kind == vxinput_release)
                keyHeld = false;
            if (!drop)
                kept[n++] = e;
        }
        for (int i = 0; i < n; i++)
            q.ring[i] = kept[i];
        q.count = n;
        q.readidx = 0;
        q.writeidx = n % vxevent_queuesize;
    }
    // Still held: what the key sends later is not handed on.
    if (acted.kind == vxinput_press)
        vxllgui_spendkey(acted.key, acted.serial);
}

} // namespace

void vxevent_dropactedinput()
{
    dropActed(true);
}

void vxevent_spendactedkey()
{
    dropActed(false);
}

int vxevent_takenkind()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> g(q.lock);
    return q.last.kind;
}

bool vxevent_pending()
{
    return vxevent_count() > 0;
}

bool vxevent_hasroom()
{
    return vxevent_count() <= 32;
}

int vxevent_count()
{
    Queue& q = queue();
    std::lock_guard<std::mutex> g(q.lock);
    return q.count;
}

bool vxevent_modalwait()
{
    return g_modalwait.load();
}

void vxevent_setmodalwait(bool on)
{
    g_modalwait.store(on);
}

bool vxevent_screenoutput()
{
    return g_screenoutput.load();
}

void vxevent_setscreenoutput(bool on)
{
    g_screenoutput.store(on);
}

void vxevent_screenoutputstep()
{
    if (!g_screenoutput.exchange(true))
        vxhook_repaintall();
}

int vxevent_wait()
{
    vxevent_screenoutputstep();
    setup();
    vxsethaswaited(true);
    vxendcheck_step();
    while (!vxevent_pending()) {
        if (!vxrunning())
            return 0;
        vxllgui_waitstep();
    }
    if (!vxrunning())
        return 0;
    return take();
}

int vxevent_poll()
{
    vxevent_screenoutputstep();
    setup();
    vxsethaswaited(true);
    vxllgui_pumpmessages();
    return take();
}

int vxevent_waitfor_list(int n, const int* codes)
{
    // The caller's modal-wait flag is put back afterwards, so that a wait inside a
    // file dialog or a pop-up menu does not end their modal state.
    bool was_modal = g_modalwait.exchange(true);
    setup();
    n = std::clamp(n, 0, vxevent_waitfor_max);
    int result = 0;
    while (vxrunning() && result == 0) {
        if (vxendcheck_step())
            break;
        if (vxevent_pending()) {
            int code = take();
            for (int i = 0; i < n; i++)
                if (codes[i] == code && code != 0)
                    result = code;
        } else {
            vxllgui_waitstep();
        }
    }
    g_modalwait.store(was_modal);
    return result;
}

int vxevent_waitfor(int n, ...)
{
    n = std::clamp(n, 0, vxevent_waitfor_max);
    int codes[vxevent_waitfor_max];
    va_list ap;
    va_start(ap, n);
    for (int i = 0; i < n; i++)
        codes[i] = va_arg(ap, int);
    va_end(ap);
    return vxevent_waitfor_list(n, codes);
}
