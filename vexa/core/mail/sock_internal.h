// What the connection's files share (not for use outside the mail module).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace vxsock_internal {

using Clock = std::chrono::steady_clock;

struct Conn {
    int fd = -1;
    uint32_t peer = 0;        // the peer's IPv4 address, network order
    SSL_CTX* ctx = nullptr;   // set while TLS runs
    SSL* ssl = nullptr;
    short want = 0;           // what the last I/O call that could not go on waits for
    std::string in;           // received, not yet read as lines (from inpos on)
    size_t inpos = 0;
    bool failed = false;      // the reader met the end, an error or an overlong line
    std::string reason;       // why, for the log
    std::string out;          // queued to send (from outpos on)
    size_t outpos = 0;
    int sendtimeout = 100000; // ms for one line or one batch of queued lines
    bool sendslimited = false;    // a run of sends must end by sendsend
    Clock::time_point sendsend;
};
Conn& conn();

// A point on the monotonic clock ms from now.
Clock::time_point deadline(int ms);
// One step of a wait: pumps the program's messages and timers, then sleeps until fd is
// ready for events, at most 10 ms and not past the deadline. The poll result flags
// (0 when none), -1 once the deadline has passed or the caller gave up (gaveup()).
int waitstep(int fd, short events, Clock::time_point deadline);
// The caller's give-up question (vxsock_setgiveup) answered yes during the present mail.
bool gaveup();

// Reads or writes on the connection, through TLS once it runs: the byte count; 0 when
// it cannot go on now (conn().want says for what); -1 at the end or on an error
// (conn().reason says which).
int io_read(char* buffer, int room);
int io_write(const char* data, int n);

// TLS I/O in the same terms, and its end (a close_notify, then everything freed).
int tls_read(char* buffer, int room);
int tls_write(const char* data, int n);
void tls_end();

// The first IPv4 address of host within timeout_ms (a numeric address at once).
bool resolve(const char* host, uint32_t* address, int timeout_ms);

} // namespace vxsock_internal
