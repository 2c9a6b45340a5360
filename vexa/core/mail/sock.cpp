// The mail module's TCP connection: a non-blocking socket, waits that pump the program's
// messages, whole reply lines and sends that finish what they start.
#include "vexa/core/mail/sock.h"
#include "vexa/core/mail/sock_internal.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/mail/mail_internal.h"
#include "vexa/core/platform/plat.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vxsock_internal {

namespace {

// vxsock_queueline only sends once the unsent part of the queue reaches this many bytes (65536).
// Below that, lines just collect until the next vxsock_sendline.
constexpr size_t queuelimit = 64 * 1024;    // queued lines are sent from this size on
// When more than this many bytes are buffered with no line feed among them, vxsock_readline stops
// reading, sets failed and gives the cause refused. The check runs before each recv of up to 4096
// bytes, so the buffer can grow a little past this limit first.
constexpr size_t maxreplyline = 64 * 1024;  // a longer reply line breaks the reader

} // namespace

// The one connection state, shared by every function here and by the TLS code. As a function-local
// static, it is built on the first call.
Conn& conn()
{
    static Conn c;
    return c;
}

namespace {

// The give-up question set by vxsock_setgiveup. g_gaveup latches once the question answers true,
// so every later waitstep returns -1 until vxsock_setgiveup resets it.
bool (*g_giveup)(void*) = nullptr;
void* g_giveupdata = nullptr;
bool g_gaveup = false;

} // namespace

bool gaveup()
{
    return g_gaveup;
}

// A negative ms counts as 0: the deadline is then now, and the first waitstep on it returns -1 at
// once.
Clock::time_point deadline(int ms)
{
    return Clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
}

int waitstep(int fd, short events, Clock::time_point deadline)
{
    Clock::time_point now = Clock::now();
    // The deadline is checked before pumping, so an expired wait ends without one more round of
    // messages.
    if (now >= deadline)
        return -1;
    vxevent_screenoutputstep();
    vxllgui_pumpmessages();
    // The question is asked only while no give-up is latched and a question is set, so the give-up
    // is logged once.
    if (!g_gaveup && g_giveup && g_giveup(g_giveupdata)) {
        g_gaveup = true;
        vxmail_log("given up");
    }
    // The program was asked to end (a logout): the mail is given up, as at its time limit.
    if (g_gaveup || !vxrunning())
        return -1;
    // duration_cast truncates, and the +1 rounds up. With 0.4 ms left, count is 0, left becomes 1,
    // and the wait sleeps 1 ms instead of spinning. Sleeps are capped at 10 ms so messages keep
    // being pumped.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    int r = vxplat_waitfd(fd, events, left < 10 ? (int)left : 10);
    // A failed wait counts as nothing ready, and the caller's loop goes on until the deadline.
    return r < 0 ? 0 : r;
}

int io_read(char* buffer, int room)
{
    Conn& c = conn();
    if (c.ssl)
        return tls_read(buffer, room);
    for (;;) {
        ssize_t n = recv(c.fd, buffer, (size_t)room, MSG_DONTWAIT);
        if (n > 0)
            return (int)n;
        // recv returning 0 means the peer closed its side, which is reported as an end (-1), not
        // as "nothing ready".
        if (n == 0) {
            c.reason = "connection closed";
            return -1;
        }
        if (errno == EINTR)
            continue;
        // Nothing to read now: want tells the caller's waitstep to wait for readability.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            c.want = POLLIN;
            return 0;
        }
        c.reason = std::string("receive error: ") + std::strerror(errno);
        return -1;
    }
}

int io_write(const char* data, int n)
{
    Conn& c = conn();
    if (c.ssl)
        return tls_write(data, n);
    for (;;) {
        // MSG_NOSIGNAL: a peer that is gone gives an error here, never SIGPIPE.
        ssize_t w = send(c.fd, data, (size_t)n, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w >= 0)
            return (int)w;
        if (errno == EINTR)
            continue;
        // The socket's send buffer is full: 0 with want POLLOUT, so flush waits before writing the
        // rest.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            c.want = POLLOUT;
            return 0;
        }
        c.reason = std::string("send error: ") + std::strerror(errno);
        return -1;
    }
}

namespace {

// Sends everything queued, waiting while the socket is full: within the send time limit,
// and while a run of sends is limited, not past its end.
bool flush()
{
    Conn& c = conn();
    Clock::time_point end = deadline(c.sendtimeout);
    // The earlier of the two limits wins. With sendtimeout 100000 ms and vxsock_limitsends(30000)
    // called 25 s ago, the flush must end within about 5 s.
    if (c.sendslimited && c.sendsend < end)
        end = c.sendsend;
    while (c.outpos < c.out.size()) {
        size_t left = c.out.size() - c.outpos;
        // io_write takes an int count, so a larger remainder is sent in INT_MAX pieces.
        int n = io_write(c.out.data() + c.outpos, left > INT_MAX ? INT_MAX : (int)left);
        if (n > 0) {
            c.outpos += (size_t)n;
            continue;
        }
        // An error (n < 0) fails at once without waiting. A short write (0) waits one step and
        // then writes again, all against the same end for the whole queue.
        if (n < 0 || waitstep(c.fd, c.want, end) < 0) {
            if (n < 0 || !gaveup())   // (a give-up is logged where it came)
                vxmail_log("%s", n < 0 ? c.reason.c_str() : "send timeout");
            vxmail_internal::setcause(n < 0     ? vxmail_cause_closed
                                      : gaveup() ? vxmail_cause_givenup
                                                 : vxmail_cause_timeout);
            // On failure the unsent rest is dropped, so a later send starts from an empty queue.
            c.out.clear();
            c.outpos = 0;
            return false;
        }
    }
    c.out.clear();
    c.outpos = 0;
    return true;
}

// The number a reply line begins with (0 when none) and whether it is a continuation
// line of a multi-line reply ("250-...").
int replycode(const std::string& line, bool* more)
{
    int code = 0;
    size_t i = 0;
    // At most 9 digits are read, so the code stays below INT_MAX. "250-SIZE" gives 250 with more
    // true, "250 OK" gives 250 with more false, and "abc" gives 0 with more false.
    while (i < line.size() && i < 9 && line[i] >= '0' && line[i] <= '9')
        code = code * 10 + (line[i++] - '0');
    *more = i > 0 && i < line.size() && line[i] == '-';
    return code;
}

} // namespace

} // namespace vxsock_internal

using namespace vxsock_internal;

bool vxsock_startup()
{
    static bool started = false;
    if (!started) {
        started = true;
        vxmail_log("winsock initialized");
    }
    return true;
}

bool vxsock_create()
{
    Conn& c = conn();
    // Any earlier socket is closed first (TLS ended, queue emptied). The reader's buffer is not
    // touched here.
    vxsock_close();
    c.peer = 0;
    vxsock_startup();
    c.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    vxmail_log("socket=%d", c.fd);
    return c.fd >= 0;
}

bool vxsock_connect(const char* host, int port, int timeout_ms)
{
    Conn& c = conn();
    if (c.fd < 0)
        return false;
    if (!host || !*host) {
        vxmail_log("no server set");
        vxmail_internal::setcause(vxmail_cause_nohost);
        return false;
    }
    if (port < 1 || port > 65535) {
        vxmail_log("port %d is no port", port);
        vxmail_log("connect error");
        vxmail_internal::setcause(vxmail_cause_connect);
        return false;
    }
    // The end is fixed before the look-up, so the connect wait only gets the time the look-up
    // left.
    Clock::time_point end = deadline(timeout_ms);
    uint32_t address = 0;
    if (!resolve(host, &address, timeout_ms)) {
        if (!gaveup())
            vxmail_log("host not found: %s", host);
        vxmail_internal::setcause(gaveup() ? vxmail_cause_givenup : vxmail_cause_hostunknown);
        return false;
    }
    vxmail_log("IP=%s port=%d", vxsock_ipstring(address).c_str(), port);
    sockaddr_in sa = {};
    sa.sin_family = AF_INET;
    sa.sin_port = htons((uint16_t)port);
    sa.sin_addr.s_addr = address;
    int err = 0;
    if (connect(c.fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        err = errno;
        // A non-blocking connect normally reports EINPROGRESS and goes on in the background. err
        // is preset to ETIMEDOUT, so a wait ended by its deadline or a give-up fails with that.
        if (err == EINPROGRESS || err == EINTR) {
            err = ETIMEDOUT;
            for (;;) {
                int r = waitstep(c.fd, POLLOUT, end);
                if (r < 0)
                    break;
                if (r & (POLLOUT | POLLERR | POLLHUP)) {
                    socklen_t len = sizeof err;
                    // Once the socket is writable or flagged, SO_ERROR holds the connect's own
                    // result: 0 when it succeeded.
                    if (getsockopt(c.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
                        err = errno;
                    break;
                }
            }
        }
    }
    if (err) {
        vxmail_log("connect: %s", std::strerror(err));
        vxmail_log("connect error");
        vxmail_internal::setcause(gaveup() ? vxmail_cause_givenup : vxmail_cause_connect);
        return false;
    }
    // The peer is recorded only after success. vxsock_peerisloopback reads it.
    c.peer = address;
    vxmail_log("connect ok");
    return true;
}

void vxsock_close()
{
    Conn& c = conn();
    if (c.fd < 0)
        return;
    vxmail_log("close socket");
    // TLS is ended while the socket is still open, so its shutdown can still be written.
    tls_end();
    close(c.fd);
    c.fd = -1;
    c.peer = 0;
    c.out.clear();
    c.outpos = 0;
}

bool vxsock_isopen()
{
    return conn().fd >= 0;
}

bool vxsock_peerisloopback()
{
    Conn& c = conn();
    return c.fd >= 0 && c.peer && (ntohl(c.peer) >> 24) == 127;
}

std::string vxsock_localaddress()
{
    sockaddr_in sa = {};
    socklen_t len = sizeof sa;
    if (conn().fd < 0 || getsockname(conn().fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0 ||
        sa.sin_family != AF_INET)
        return "";
    return vxsock_ipstring(sa.sin_addr.s_addr);
}

void vxsock_setsendtimeout(int ms)
{
    // A value of 0 or less becomes 1 ms, not "no limit".
    conn().sendtimeout = ms > 0 ? ms : 1;
}

void vxsock_limitsends(int ms)
{
    Conn& c = conn();
    c.sendslimited = ms > 0;
    // The deadline is stored even when ms is 0, but flush reads it only while sendslimited is set.
    c.sendsend = deadline(ms);
}

bool vxsock_sendline(const char* format, ...)
{
    Conn& c = conn();
    if (c.fd < 0)
        return false;
    va_list ap;
    va_start(ap, format);
    std::string line = vxstr_vformat(format, ap);
    va_end(ap);
    vxmail_log("%s", line.c_str());
    // The line goes behind anything queued, and one flush sends the queued lines first.
    c.out += line;
    c.out += "\r\n";
    return flush();
}

bool vxsock_queueline(std::string_view line)
{
    Conn& c = conn();
    if (c.fd < 0)
        return false;
    vxmail_log("%.*s", (int)line.size(), line.data());
    c.out += line;
    c.out += "\r\n";
    // The || short-circuits. With 1000 bytes unsent, the call returns true and sends nothing.
    return c.out.size() - c.outpos < queuelimit || flush();
}

int vxsock_recv(char* buffer, int room)
{
    if (conn().fd < 0 || room <= 0)
        return -1;
    return io_read(buffer, room);
}

bool vxsock_readline(std::string* line)
{
    Conn& c = conn();
    // A null line resets the reader: buffered bytes, the failed flag and the reason are cleared.
    if (!line) {
        c.in.clear();
        c.inpos = 0;
        c.failed = false;
        c.reason.clear();
        return false;
    }
    for (;;) {
        // Lines are scanned from inpos. Consumed bytes are erased only once no whole line is left,
        // so several lines in one buffer do not shift the rest each time.
        size_t lf = c.in.find('\n', c.inpos);
        if (lf != std::string::npos) {
            std::string_view text(c.in.data() + c.inpos, lf - c.inpos);
            c.inpos = lf + 1;
            // A line ends at its first CR (or NUL); empty lines are skipped.
            size_t cut = text.find_first_of(std::string_view("\r\0", 2));
            if (cut != std::string_view::npos)
                text = text.substr(0, cut);
            if (text.empty())
                continue;
            line->assign(text);
            return true;
        }
        if (c.inpos) {
            c.in.erase(0, c.inpos);
            c.inpos = 0;
        }
        // After a failure or a close, only lines already buffered are still handed out.
        if (c.failed || c.fd < 0)
            return false;
        if (c.in.size() > maxreplyline) {
            c.failed = true;
            c.reason = "reply line too long";
            vxmail_internal::setcause(vxmail_cause_refused);   // no server that keeps to the standard
            return false;
        }
        char buffer[4096];
        int n = vxsock_recv(buffer, sizeof buffer);
        // 0 (nothing ready) returns false without setting failed, so the caller can wait and call
        // again. Only -1 marks the reader failed.
        if (n <= 0) {
            c.failed = n < 0;
            return false;
        }
        c.in.append(buffer, (size_t)n);
    }
}

bool vxsock_readfailed()
{
    return conn().failed;
}

bool vxsock_readpending()
{
    Conn& c = conn();
    return c.inpos < c.in.size();
}

void vxsock_drainreplies()
{
    std::string line;
    // readline never waits, so this ends as soon as no whole line is buffered.
    while (vxsock_readline(&line))
        vxmail_log("--> %s", line.c_str());
}

void vxsock_setgiveup(bool (*ask)(void* data), void* data)
{
    vxsock_internal::g_giveup = ask;
    vxsock_internal::g_giveupdata = data;
    // Setting a question also clears a latched give-up.
    vxsock_internal::g_gaveup = false;
}

bool vxsock_expectreply(int code, int timeout_ms, std::string* lines)
{
    Conn& c = conn();
    Clock::time_point end = deadline(timeout_ms);
    if (lines)
        lines->clear();
    std::string line;
    size_t count = 0, bytes = 0;
    for (;;) {
        // The limit holds while lines keep coming, not only while none does.
        if (gaveup()) {
            vxmail_internal::setcause(vxmail_cause_givenup);
            return false;
        }
        // Checked before each line, so a server trickling continuation lines still meets the
        // limit.
        if (Clock::now() >= end) {
            vxmail_log("no reply within %d ms", timeout_ms);
            vxmail_internal::setcause(vxmail_cause_timeout);
            return false;
        }
        while (!vxsock_readline(&line)) {
            if (c.fd < 0) {
                vxmail_internal::setcause(vxmail_cause_closed);
                return false;
            }
            if (c.failed) {
                vxmail_log("%s", c.reason.c_str());
                vxmail_internal::setcause(vxmail_cause_closed);
                return false;
            }
            // The last I/O call's want is used, which may be POLLOUT when TLS needs to write. With
            // no want yet, it waits for input.
            if (waitstep(c.fd, c.want ? c.want : POLLIN, end) < 0) {
                if (!gaveup())
                    vxmail_log("no reply within %d ms", timeout_ms);
                vxmail_internal::setcause(gaveup() ? vxmail_cause_givenup : vxmail_cause_timeout);
                return false;
            }
        }
        // Each line counts with one byte for its line feed. The 1001st line, or the byte that
        // passes 65536, fails the reply. Once the count alone fails, the bytes are not added.
        if (++count > vxsock_replylines || (bytes += line.size() + 1) > vxsock_replybytes) {
            vxmail_log("reply too long");
            vxmail_internal::setcause(vxmail_cause_refused);
            return false;
        }
        vxmail_log("--> %s", line.c_str());
        vxmail_internal::setlastreply(line);
        if (lines) {
            *lines += line;
            *lines += '\n';
        }
        bool more = false;
        int got = replycode(line, &more);
        // The first line without '-' ends the reply. A line with no leading digits gives 0 and
        // also ends it.
        if (!more)
            return got == code;
    }
}

std::string vxsock_ipstring(uint32_t address)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&address);
    char out[16];
    std::snprintf(out, sizeof out, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    return out;
}
