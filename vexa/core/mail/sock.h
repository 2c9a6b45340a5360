// The mail module's one TCP connection: non-blocking socket, whole reply lines, sends
// that finish what they start, and TLS once it is started. Every wait pumps the
// program's messages and ends at its limit on the real monotonic clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Once per run: logs "winsock initialized".
bool vxsock_startup();
// Starts up and creates a TCP socket (IPv4); logs "socket=%d". Any handle from 0 up
// is valid.
bool vxsock_create();
// Looks the host up and connects, each within the connect time limit (a numeric
// address needs no look-up); logs "IP=%s port=%d", then "connect ok" or "connect error".
bool vxsock_connect(const char* host, int port, int timeout_ms);
// Logs "close socket" and closes the socket (ends TLS first); nothing when none is open.
void vxsock_close();
bool vxsock_isopen();
// The connected peer is on this machine (127.0.0.0/8).
bool vxsock_peerisloopback();
// The local address of the connection in dotted notation ("" when none).
std::string vxsock_localaddress();

// One line or one batch of queued lines is sent within this limit (100 s unless set).
void vxsock_setsendtimeout(int ms);
// From now on every send ends within ms from now as well: one limit for a run of sends
// (a mail's whole body); 0 lifts it.
void vxsock_limitsends(int ms);
// Formats a line, logs it, and sends it with CR LF together with every queued line;
// false when the connection fails or the send time limit passes.
bool vxsock_sendline(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs the line and queues it with CR LF; the queue is sent when it is large or with
// the next vxsock_sendline.
bool vxsock_queueline(std::string_view line);

// Receives what is there into buffer (room bytes): the count, 0 when nothing is ready,
// -1 at the end of the connection or on an error.
int vxsock_recv(char* buffer, int room);
// The next whole reply line without its CR LF, from what has arrived (empty lines are
// skipped); false when no whole line is there yet. Null empties the reader.
bool vxsock_readline(std::string* line);
// The reader failed: the connection ended, broke, or sent an overlong line.
bool vxsock_readfailed();
// The reader holds bytes that were not read as lines yet.
bool vxsock_readpending();
// Logs every reply line that has arrived ("--> %s"), without waiting.
void vxsock_drainreplies();
// Waits for the next whole reply (the lines of a multi-line reply "250-" ... "250 "),
// logging each line ("--> %s"); true when its final line's leading number is code.
// Another code, the end of the connection or the time limit fails at once, as does a
// reply of more than vxsock_replylines lines or vxsock_replybytes bytes (the time limit
// holds while lines keep arriving). With lines, the reply's lines are handed back.
constexpr size_t vxsock_replylines = 1000;
constexpr size_t vxsock_replybytes = 64 * 1024;
bool vxsock_expectreply(int code, int timeout_ms, std::string* lines = nullptr);

// Asked at every step of every wait (after the program's messages were pumped): true
// gives up the wait, and every later one, until the question is set again (null: never
// given up). The caller's way out of a slow server.
void vxsock_setgiveup(bool (*ask)(void* data), void* data);

// An IPv4 address (network order) in dotted notation.
std::string vxsock_ipstring(uint32_t address);

// ---- TLS on the open connection ----

// Starts TLS as client of host (the name or numeric address the certificate must
// carry), checking the certificate against the trust file or, when it is empty, the
// system's store; within timeout_ms. False (logged) on any failure.
bool vxsock_starttls(const char* host, const char* trustfile, int timeout_ms);
bool vxsock_tlsactive();
