// The 100 child slots: posix_spawn with an argument vector and three pipes, polled in
// every pump.
#include "vexa/core/process/process.h"
#include "vexa/core/platform/spawn.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/text.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Pipe {
    int fd = -1;
    std::string buf;   // bytes read from the pipe and not yet taken
    size_t pos = 0;
};

struct ChildSlot {
    bool inuse = false;
    pid_t pid = 0;
    unsigned serial = 0;      // tells a reused slot from the one a handler saw
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    int pidfd = -1;           // readable once the child has ended (-1: no such kernel call)
    int in = -1;              // the program's end of the child's standard input
    std::string pending;      // written later, when the pipe takes it
    Pipe out, err;
    std::string carry;        // output bytes that may begin a UTF-8 sequence not yet whole
};

ChildSlot g_slots[vxllgui_childslots];
bool g_childrenrunning = false;
bool g_initdone = false;
unsigned g_serial = 0;

void close_fd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

void free_slot(ChildSlot& s)
{
    close_fd(s.pidfd);
    close_fd(s.in);
    close_fd(s.out.fd);
    close_fd(s.err.fd);
    s = ChildSlot{};
}

// One byte of a pipe, reading more when its buffer is empty; -1 when none waits.
int take(Pipe& p)
{
    if (p.pos >= p.buf.size()) {
        p.buf.clear();
        p.pos = 0;
        if (p.fd < 0)
            return -1;
        char tmp[4096];
        ssize_t n = ::read(p.fd, tmp, sizeof tmp);
        if (n <= 0) {
            if (n == 0)
                close_fd(p.fd);   // end of file
            return -1;
        }
        p.buf.assign(tmp, (size_t)n);
    }
    return (unsigned char)p.buf[p.pos++];
}

void flush_pending(ChildSlot& s)
{
    while (!s.pending.empty() && s.in >= 0) {
        ssize_t n = ::write(s.in, s.pending.data(), s.pending.size());
        if (n > 0) {
            s.pending.erase(0, (size_t)n);
        } else {
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN)
                s.pending.clear();   // the child closed its input
            break;
        }
    }
}

// Gives the text to the slot's handler; false when the slot changed under the handler.
bool hand_over(int slot, const std::string& text)
{
    ChildSlot& s = g_slots[slot];
    if (text.empty())
        return true;
    unsigned serial = s.serial;
    vxcall(s.handler, s.object, vxev_childtext, (intptr_t)text.c_str());
    return s.inuse && s.serial == serial;
}

// Collects up to one chunk (and at most max bytes) of waiting output and gives it to the
// handler in Windows-1252: UTF-8 is converted at the pipe, and a sequence cut by the
// chunk's end is kept for the next one. The number of bytes taken from the pipe, 0 when
// nothing waited or the slot changed under the handler.
size_t deliver_chunk(int slot, size_t max = vxllgui_childchunk)
{
    ChildSlot& s = g_slots[slot];
    std::string raw;
    size_t room = std::min(max, (size_t)vxllgui_childchunk);
    int c;
    while (raw.size() < room && (c = vxllgui_processread(slot)) >= 0)
        raw += (char)c;
    if (raw.empty())
        return 0;
    return hand_over(slot, vxplat_childtext_to_cp1252(raw, &s.carry)) ? raw.size() : 0;
}

// At the child's end, kept bytes that no sequence completes pass as they stand.
bool deliver_rest(int slot)
{
    ChildSlot& s = g_slots[slot];
    std::string rest = std::move(s.carry);
    s.carry.clear();
    return hand_over(slot, vxplat_childtext_to_cp1252(rest, nullptr));
}

// Bytes of output that wait in a pipe and in its buffer.
size_t waiting(const Pipe& p)
{
    size_t n = p.buf.size() - std::min(p.pos, p.buf.size());
    int inpipe = 0;
    if (p.fd >= 0 && ioctl(p.fd, FIONREAD, &inpipe) == 0 && inpipe > 0)
        n += (size_t)inpipe;
    return n;
}

int exit_code_of(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// The file to run (UTF-8): a name with a '/' is taken from the thread's current folder;
// a bare name is looked for in the program folder, then on PATH, never in a data or work
// folder. "" when there is none.
std::string program_file(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return vxpath_resolve(name.c_str());
    return vxplat_findprogram(vxplat_cp1252_to_utf8(name.c_str()).c_str(),
                              vxplat_cp1252_to_utf8(vxgetprogramdir()).c_str());
}

} // namespace

std::vector<std::string> vxllgui_commandargs(const char* line)
{
    std::vector<std::string> args;
    if (!line)
        return args;
    std::string arg(vxarg_buffer, '\0');
    int len = (int)std::strlen(line);
    int pos = 0;
    for (;;) {
        pos = vxllgui_nextarg(line, arg.data(), (int)arg.size(), pos);
        if (pos == 0)
            break;
        args.emplace_back(arg.c_str());
        if (pos >= len)
            break;
    }
    return args;
}

void vxllgui_processinit()
{
    if (!g_initdone) {
        g_initdone = true;
        for (auto& s : g_slots)
            s = ChildSlot{};
        g_childrenrunning = false;
    }
}

int vxllgui_processcount()
{
    int n = 0;
    for (auto& s : g_slots)
        n += s.inuse ? 1 : 0;
    return n;
}

int vxllgui_processwaitfds(int* out, int max)
{
    int n = 0;
    for (auto& s : g_slots) {
        if (!s.inuse)
            continue;
        for (int fd : {s.out.fd, s.err.fd, s.pidfd})
            if (fd >= 0 && n < max)
                out[n++] = fd;
    }
    return n;
}

bool vxllgui_processendswatched()
{
    for (auto& s : g_slots)
        if (s.inuse && s.pidfd < 0)
            return false;
    return true;
}

int vxllgui_processstart(vxElementCallback handler, void* object, const char* commandline)
{
    return vxllgui_processstartargs(handler, object, vxllgui_commandargs(commandline));
}

int vxllgui_processstartargs(vxElementCallback handler, void* object, const std::vector<std::string>& args)
{
    int slot = -1;
    for (int i = 0; i < vxllgui_childslots; i++)
        if (!g_slots[i].inuse) {
            slot = i;
            break;
        }
    if (slot < 0)
        return -1;
    if (args.empty() || args[0].empty())
        return -1;
    std::string program = program_file(args[0]);
    if (program.empty())
        return -1;
    // A child that closes its input must not end us.
    static std::once_flag sigpipe;
    std::call_once(sigpipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    int pin[2], pout[2], perr[2];
    if (pipe2(pin, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(pout, O_CLOEXEC) != 0) {
        close(pin[0]); close(pin[1]);
        return -1;
    }
    if (pipe2(perr, O_CLOEXEC) != 0) {
        close(pin[0]); close(pin[1]); close(pout[0]); close(pout[1]);
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pin[0], 0);
    posix_spawn_file_actions_adddup2(&fa, pout[1], 1);
    posix_spawn_file_actions_adddup2(&fa, perr[1], 2);
    // The child starts in the calling thread's current folder.
    std::string folder = vxplat_cp1252_to_utf8(vxdir_current());
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&fa, folder.c_str());
    pid_t pid = vxplat_spawn(args, &fa, program.c_str());
    posix_spawn_file_actions_destroy(&fa);
    close(pin[0]);
    close(pout[1]);
    close(perr[1]);
    if (pid < 0) {
        close(pin[1]);
        close(pout[0]);
        close(perr[0]);
        return -1;
    }
    for (int fd : {pin[1], pout[0], perr[0]})
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    ChildSlot& s = g_slots[slot];
    s = ChildSlot{};
    s.inuse = true;
    s.pid = pid;
    // The child's end wakes an idle wait: a descriptor that becomes readable when it
    // ends (Linux 5.3 on; without it the wait looks again after a while).
    s.pidfd = (int)syscall(SYS_pidfd_open, pid, 0);
    if (s.pidfd >= 0)
        fcntl(s.pidfd, F_SETFD, FD_CLOEXEC);
    s.serial = ++g_serial;
    s.handler = handler;
    s.object = object;
    s.in = pin[1];
    s.out.fd = pout[0];
    s.err.fd = perr[0];
    g_childrenrunning = true;
    return slot;
}

int vxllgui_processread(int slot)
{
    if (slot < 0 || slot >= vxllgui_childslots || !g_slots[slot].inuse)
        return -1;
    ChildSlot& s = g_slots[slot];
    int c = take(s.out);
    if (c < 0)
        c = take(s.err);
    return c;
}

void vxllgui_processwrite(int slot, const char* text)
{
    if (slot < 0 || slot >= vxllgui_childslots || !g_slots[slot].inuse || !text)
        return;
    ChildSlot& s = g_slots[slot];
    if (s.in < 0)
        return;
    s.pending += text;
    flush_pending(s);
}

void vxllgui_processkill(int slot)
{
    if (slot < 0 || slot >= vxllgui_childslots || !g_slots[slot].inuse)
        return;
    ChildSlot& s = g_slots[slot];
    ::kill(s.pid, SIGKILL);
    int st;
    while (waitpid(s.pid, &st, 0) < 0 && errno == EINTR) {
    }
    free_slot(s);
}

void vxllgui_processkillall(vxElementCallback handler, void* object)
{
    for (int i = 0; i < vxllgui_childslots; i++)
        if (g_slots[i].inuse && g_slots[i].handler == handler && g_slots[i].object == object)
            vxllgui_processkill(i);
}

void vxllgui_processpoll()
{
    vxplat_reap();
    if (!g_childrenrunning)
        return;
    g_childrenrunning = false;
    for (int i = 0; i < vxllgui_childslots; i++) {
        ChildSlot& s = g_slots[i];
        if (!s.inuse)
            continue;
        g_childrenrunning = true;
        flush_pending(s);
        unsigned serial = s.serial;
        deliver_chunk(i);
        if (!s.inuse || s.serial != serial)
            continue;   // the handler killed it
        // Wait at most 1 ms for the process, unless its end wakes the idle wait anyway.
        int st = 0;
        pid_t r = waitpid(s.pid, &st, WNOHANG);
        if (r == 0 && s.pidfd < 0) {
            struct pollfd pf[2] = {{s.out.fd, POLLIN, 0}, {s.err.fd, POLLIN, 0}};
            poll(pf, 2, 1);
            r = waitpid(s.pid, &st, WNOHANG);
        }
        if (r == 0)
            continue;
        int code = r == s.pid ? exit_code_of(st) : -1;
        // Every byte the child left is delivered before its end; what a process it left
        // behind writes after that is not waited for.
        size_t left = waiting(s.out) + waiting(s.err);
        while (left > 0 && s.inuse && s.serial == serial) {
            size_t n = deliver_chunk(i, left);
            if (n == 0)
                break;
            left -= std::min(left, n);
        }
        if (!s.inuse || s.serial != serial || !deliver_rest(i))
            continue;
        vxElementCallback h = s.handler;
        void* o = s.object;
        free_slot(s);
        vxcall(h, o, vxev_childexit, code);
    }
}
