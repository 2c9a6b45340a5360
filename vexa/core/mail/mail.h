// The mail module: one mail at a time to an SMTP server with AUTH LOGIN, the
// conversation logged to "socket.log" in the current folder.
//
// Every wait of the module pumps the program's messages and timers and sleeps through
// the platform; its time limits run on the real monotonic clock.
//
// Credentials: when the server offers STARTTLS, TLS is started (certificate checked
// against the system's store or the trust file set below) before AUTH; a failed TLS
// start or check fails the send. Without STARTTLS on offer, AUTH goes in the clear only
// to a loopback address, or anywhere when plain AUTH is allowed. The user name, the
// password and their base64 forms are never logged.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

// Remembers the server for the program's run; keeps its own base64 copies of user and
// password (the caller's texts are left as they are).
void vxmail_setserver(const char* host, int port, const char* user, const char* password);

// Sends one mail (its own connection, closed again); true on success. The body's lines
// end with LF or CR LF. The envelope carries the addresses in the standard's form
// ("MAIL FROM:<a@b>"). Logs "OK." or "Error." at the end ("Error (the mail may have
// arrived)." when vxmail_maybedelivered); why it failed: vxmail_lastcause.
bool vxmail_send(const char* from, const char* to, const char* subject, const char* body);

// Why the last send failed: the first cause met (the later steps it broke do not count).
enum vxmail_cause {
    vxmail_cause_none,
    vxmail_cause_address,       // a sender or recipient that cannot go into the envelope
    vxmail_cause_nohost,        // no server set
    vxmail_cause_hostunknown,   // the server's name was not found
    vxmail_cause_connect,       // the server took no connection (refused, unreachable, time limit)
    vxmail_cause_tls,           // TLS on offer, but not started or the certificate not trusted
    vxmail_cause_plainauth,     // no TLS on offer, and the login may not go in the clear
    vxmail_cause_login,         // the server refused the login (vxmail_lastreply)
    vxmail_cause_refused,       // the server refused a step of the mail (vxmail_lastreply)
    vxmail_cause_closed,        // the server ended the connection before it took the mail
    vxmail_cause_timeout,       // no reply, or no room to send, within the time limit
    vxmail_cause_givenup,       // the caller gave the send up
};
vxmail_cause vxmail_lastcause();
// The server's last reply line of the last send ("" when none came).
std::string vxmail_lastreply();
// An address the envelope and the header can carry: 1 to 254 bytes, none of them a
// control character, a blank, '<', '>' or DEL.
bool vxmail_addressok(const char* address);

// The steps of vxmail_send.
bool vxmail_connect();
// The login dialogue: the greeting, EHLO, STARTTLS when offered, then AUTH LOGIN with
// the base64 user and password.
bool vxmail_login(const char* user64, const char* password64);
// The mail dialogue: envelope, header, body, end of data, quit.
bool vxmail_transfer(const char* from, const char* to, const char* subject, const char* body);
void vxmail_disconnect();

// One line of "socket.log" (nothing while the log is suppressed).
void vxmail_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// While suppressed, vxmail_log writes nothing.
void vxmail_suppresslog(bool on);

// ---- settings of the mail module ----

// Each expected reply waits at most this long (30 s unless set)...
void vxmail_setreplytimeout(int ms);
int vxmail_replytimeout();
// ...but the reply to the end of a mail's data, which the mail standard gives ten minutes
// (600 s unless set): a server that is slow to accept a mail it keeps is waited for.
void vxmail_setdatareplytimeout(int ms);
int vxmail_datareplytimeout();
// Asked at every step of every wait of a send (the program's messages pumped first, so a
// window answers): true gives up the send. Null (the default): never given up. The
// setting stays for later sends.
void vxmail_setgiveup(bool (*ask)(void* data), void* data);
// The last send failed after the mail's whole data went out and the server stayed silent
// (no reply to its end within the time limit, or given up while waiting): the server may
// have kept it and delivered it, so a second send could make a duplicate. A connection
// the server ended, or a refusal, is an answer: the mail was not taken.
bool vxmail_maybedelivered();
// Name look-up and connect each wait at most this long (30 s unless set).
void vxmail_setconnecttimeout(int ms);
int vxmail_connecttimeout();
// Each line sent, and the whole of a mail's data (header, body and its end), is sent
// within this limit (100 s unless set): a server that stops reading does not hold the
// caller longer.
void vxmail_setsendtimeout(int ms);
int vxmail_sendtimeout();
// Allows AUTH in the clear to a server that is not on this machine and offers no
// STARTTLS (off unless set; for an operator's old server).
void vxmail_setallowplainauth(bool on);
bool vxmail_allowplainauth();
// A PEM file of certificates that the server's certificate is checked against; empty
// (the default) takes the system's store.
void vxmail_settrustfile(const char* path);

// ---- helpers ----

// Standard base64 with '=' padding.
std::string vxbase64_encode(std::string_view bytes);

// The next line of an in-memory text into out: up to the next LF, without it and
// without any CR. A text other than the remembered one starts at its beginning; the
// text must stay unchanged between calls (vxstr_resetnextline starts anew). True also
// for an empty line and for a last line without LF; false at the end and for null.
bool vxstr_nextline(std::string& out, const char* text);
void vxstr_resetnextline();
