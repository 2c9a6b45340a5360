// vxProcess and the commands whose output is collected while the caller waits.
#include "vexa/core/process/process.h"
#include "vexa/core/files/strings.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Starting size in bytes of each vxProcess ring buffer. putChar doubles it when full, so unread
// output is never dropped.
constexpr int k_ring = 8192;

// What a run-and-wait collects: the first (or the last) max bytes of the output, and the
// end.
struct RunWait {
    std::string* output;
    // Byte cap on the collected output; 0 keeps nothing in either mode.
    size_t max;
    // When set, the newest max bytes are kept instead of the first ones.
    bool last = false;
    // Cleared on vxev_childexit; the wait loop in runwait ends on it.
    bool running = true;
    int exitcode = -1;
};

// Example with max 5 and the chunks "abc" then "defg": keeping the first bytes gives "abcde",
// since the second chunk is cut to the 2 bytes left and later chunks are ignored. Keeping the last
// bytes gives "abcdefg", trimmed from the front to "cdefg".
intptr_t runwait_event(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t, intptr_t)
{
    RunWait& r = *static_cast<RunWait*>(data);
    if (code == vxev_childtext && r.output && r.last) {
        r.output->append((const char*)a1);
        if (r.output->size() > r.max)
            r.output->erase(0, r.output->size() - r.max);
    } else if (code == vxev_childtext && r.output && r.output->size() < r.max) {
        const char* text = (const char*)a1;
        r.output->append(text, std::min(std::strlen(text), r.max - r.output->size()));
    } else if (code == vxev_childexit) {
        r.exitcode = (int)a1;
        r.running = false;
    }
    return 0;
}

// The output is capped at max bytes and copied with its NUL, so out must have room for max + 1
// bytes. A negative max collects nothing and writes nothing to out. Returns the exit code, or -1
// when the program could not start or the application stopped first.
int run(char* out, int max, const std::string& line)
{
    std::string output;
    int code = vxrunwait(vxllgui_commandargs(line.c_str()), &output, max > 0 ? (size_t)max : 0);
    if (out && max >= 0)
        std::memcpy(out, output.c_str(), output.size() + 1);
    return code;
}

} // namespace

vxProcess::vxProcess()
{
    init();
}

vxProcess::vxProcess(const char* format, ...)
{
    init();
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    startline(line.c_str());
}

// A child still running when the object goes away is killed.
vxProcess::~vxProcess()
{
    if (running)
        kill();
}

void vxProcess::init()
{
    slot = -1;
    running = false;
    count = readidx = writeidx = 0;
    // The ring starts at k_ring bytes, all free.
    ring.assign(k_ring, 0);
    exitcode = -1;
    // A fresh event id. It is posted after each piece of output and at the exit, so the owner can
    // wake.
    eventCode = vxnewid();
}

bool vxProcess::start(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    return startline(line.c_str());
}

bool vxProcess::startline(const char* commandline)
{
    // Starting again kills the previous child. Bytes that child left in the ring are not cleared,
    // and they come before the new child's output.
    if (running)
        kill();
    // this is the data handed back to eventCallback.
    slot = vxllgui_processstart(eventCallback, this, commandline);
    if (slot < 0)
        return false;
    running = true;
    exitcode = -1;
    return true;
}

void vxProcess::kill()
{
    if (running && slot >= 0)
        vxllgui_processkill(slot);
    // running is cleared without waiting for the exit event, so exitCode reports -1 until that
    // event sets a code.
    running = false;
}

bool vxProcess::isRunning() const
{
    return running;
}

int vxProcess::exitCode() const
{
    return running ? -1 : exitcode;
}

int vxProcess::getChar()
{
    if (count == 0)
        return -1;
    // Bytes come back as 0 to 255 because the ring holds uint8_t, so -1 only ever means empty.
    int c = ring[(size_t)readidx];
    readidx = (readidx + 1) % (int)ring.size();
    count--;
    return c;
}

int vxProcess::read(char* out, int n)
{
    int k = 0;
    int c;
    while (k < n && (c = getChar()) >= 0)
        out[k++] = (char)c;
    // out[k] gets a NUL, so out needs n + 1 bytes.
    if (out && n >= 0)
        out[k] = 0;
    return k;
}

void vxProcess::putChar(int ch)
{
    // Example: size 4, readidx 2, count 4 gives a new size of 8. Old slots 2, 3, 0, 1 are copied
    // to 0 through 3, readidx becomes 0 and writeidx becomes 4.
    if (count == (int)ring.size()) {
        // Full: grow, keeping the order of what waits.
        std::vector<uint8_t> n(ring.size() * 2);
        for (int i = 0; i < count; i++)
            n[(size_t)i] = ring[(size_t)((readidx + i) % (int)ring.size())];
        ring.swap(n);
        readidx = 0;
        writeidx = count;
    }
    ring[(size_t)writeidx] = (uint8_t)ch;
    writeidx = (writeidx + 1) % (int)ring.size();
    count++;
}

intptr_t vxProcess::onEvent(int code, intptr_t a1)
{
    if (code == vxev_childtext) {
        // a1 is the child's NUL-terminated text; each byte is queued before the wake-up is posted.
        for (const char* p = (const char*)a1; p && *p; p++)
            putChar((unsigned char)*p);
        vxevent_post(eventCode);
    } else if (code == vxev_childexit) {
        exitcode = (int)a1;
        running = false;
        // The slot is given up so that a later kill does not send to it.
        slot = -1;
        vxevent_post(eventCode);
    }
    return 0;
}

// Static trampoline: data is the vxProcess passed to vxllgui_processstart.
intptr_t vxProcess::eventCallback(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t,
                                  intptr_t, intptr_t, intptr_t)
{
    return static_cast<vxProcess*>(data)->onEvent(code, a1);
}

namespace {

int runwait(const std::vector<std::string>& args, std::string* output, size_t max, bool last)
{
    if (output)
        output->clear();
    // Aggregate init fills output, max and last; running starts true and exitcode starts at -1.
    RunWait r{output, max, last};
    int slot = vxllgui_processstartargs(runwait_event, &r, args);
    if (slot < 0)
        return -1;
    // Woken by the child's output and end, the timers and messages: no polling while a
    // long program runs.
    for (;;) {
        vxllgui_pumpmessages();
        // Stops when the child has exited or the application is no longer running.
        if (!vxrunning() || !r.running)
            break;
        vxllgui_idlewait();
    }
    // The application stopped first, so the child is killed and no exit code is reported.
    if (r.running) {
        vxllgui_processkill(slot);
        return -1;
    }
    return r.exitcode;
}

} // namespace

int vxrunwait(const std::vector<std::string>& args, std::string* output, size_t max)
{
    return runwait(args, output, max, false);
}

int vxrunwait_last(const std::vector<std::string>& args, std::string* output, size_t max)
{
    return runwait(args, output, max, true);
}

int vxrunoutput(char* out, int max, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    return run(out, max, line);
}

int vxrunoutputf(char* out, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    // vxrunoutput_max is the cap, so out must hold that many bytes plus the NUL.
    return run(out, vxrunoutput_max, line);
}

bool vxstartprogram(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    // The formatted line goes through the shell open. It may start a program with parameters or
    // open a document; it is not run as a command line.
    return vxllgui_shellopen(line.c_str());
}
