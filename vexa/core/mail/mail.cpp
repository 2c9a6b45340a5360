// One mail over SMTP: connect, greeting, EHLO, STARTTLS when offered, AUTH LOGIN,
// envelope, header, body, end of data, quit.
#include "vexa/core/mail/mail.h"
#include "vexa/core/mail/mail_internal.h"
#include "vexa/core/mail/sock.h"

#include "vexa/core/files/dates.h"
#include "vexa/core/services/desktop.h"

#include <string>
#include <vector>

using namespace vxmail_internal;

namespace {

struct Server {
    std::string host;
    int port = 25;
    std::string user64;       // base64, as sent
    std::string password64;
};
Server g_server;

int g_replytimeout = 30000;
int g_datareplytimeout = 600000;
bool (*g_giveup)(void*) = nullptr;
void* g_giveupdata = nullptr;
bool g_maybedelivered = false;
int g_connecttimeout = 30000;
int g_sendtimeout = 100000;
bool g_allowplainauth = false;
std::string g_trustfile;
std::string g_ehlo;   // the lines of the last EHLO reply
vxmail_cause g_cause = vxmail_cause_none;

// A reply with the code; another code is the server's refusal (a login's when login),
// unless the connection or the time limit failed first.
bool expect(int code, int timeout, std::string* lines = nullptr, bool login = false)
{
    if (vxsock_expectreply(code, timeout, lines))
        return true;
    setcause(login ? vxmail_cause_login : vxmail_cause_refused);
    return false;
}

bool ehlo()
{
    std::string name = ehloname(vxllgui_computername(), vxsock_localaddress());
    return vxsock_sendline("EHLO %s", name.c_str()) && expect(250, g_replytimeout, &g_ehlo);
}

bool command(int code, const char* line, bool login = false)
{
    return vxsock_sendline("%s", line) && expect(code, g_replytimeout, nullptr, login);
}

// The header, the body and the end of data, after the server's 354.
bool transferdata(const char* from, const char* to, const char* subject, const char* body)
{
    std::string header[] = {
        std::string("from:") + from,
        std::string("to:") + to,
        "subject:" + cleansubject(subject),
        "Date: " + datevalue(vxdate_now()),
        "MIME-Version: 1.0",
        "Content-Type: text/plain; charset=windows-1252",
        "Content-Transfer-Encoding: 8bit",
        "",
    };
    for (const std::string& h : header)
        if (!vxsock_queueline(h))
            return false;
    vxstr_resetnextline();
    std::string line;
    std::string stuffed;
    std::vector<std::string_view> pieces;
    while (vxstr_nextline(line, body)) {
        bodypieces(line, pieces);
        for (std::string_view p : pieces) {
            if (!p.empty() && p[0] == '.') {
                stuffed.assign(1, '.');
                stuffed += p;
                p = stuffed;
            }
            if (!vxsock_queueline(p))
                return false;
        }
    }
    // The server may take its time over a whole mail: the mail standard gives it ten
    // minutes for this reply. Without one the mail may have arrived.
    if (!vxsock_sendline("."))
        return false;
    bool accepted = expect(250, g_datareplytimeout);
    // Silence: the server may have kept it. A refusal is an answer, and so is a connection
    // it ended: without its word the mail was not taken.
    g_maybedelivered = !accepted && (g_cause == vxmail_cause_timeout || g_cause == vxmail_cause_givenup);
    return accepted;
}

} // namespace

namespace vxmail_internal {

void setcause(vxmail_cause cause)
{
    if (g_cause == vxmail_cause_none)
        g_cause = cause;
}

void resetcause()
{
    g_cause = vxmail_cause_none;
    setlastreply(std::string());
}

} // namespace vxmail_internal

vxmail_cause vxmail_lastcause()
{
    return g_cause;
}

bool vxmail_addressok(const char* address)
{
    return addressok(address);
}

void vxmail_setserver(const char* host, int port, const char* user, const char* password)
{
    g_server.host = host ? host : "";
    g_server.port = port;
    std::string u = user ? user : "";
    std::string p = password ? password : "";
    g_server.user64 = vxbase64_encode(u);
    g_server.password64 = vxbase64_encode(p);
    log_setsecrets({u, p, g_server.user64, g_server.password64});
}

bool vxmail_send(const char* from, const char* to, const char* subject, const char* body)
{
    log_hold(true);
    g_maybedelivered = false;
    resetcause();
    vxsock_setgiveup(g_giveup, g_giveupdata);
    vxmail_log("send mail \"%s\" %s -> %s", cleansubject(subject).c_str(), from ? from : "", to ? to : "");
    bool ok = false;
    if (!addressok(from) || !addressok(to)) {
        vxmail_log("address refused");
        setcause(vxmail_cause_address);
    } else {
        vxsock_readline(nullptr);
        if (vxmail_connect())
            ok = vxmail_login(g_server.user64.c_str(), g_server.password64.c_str()) &&
                 vxmail_transfer(from, to, subject, body);
        vxmail_disconnect();
    }
    if (ok)
        resetcause();   // a failed "QUIT" after the server took the mail does not count
    else if (g_cause == vxmail_cause_none)
        setcause(vxmail_cause_closed);
    vxmail_log(ok ? "OK." : g_maybedelivered ? "Error (the mail may have arrived)." : "Error.");
    vxsock_setgiveup(nullptr, nullptr);
    log_hold(false);
    return ok;
}

bool vxmail_connect()
{
    vxsock_setsendtimeout(g_sendtimeout);
    vxsock_limitsends(0);
    return vxsock_create() && vxsock_connect(g_server.host.c_str(), g_server.port, g_connecttimeout);
}

bool vxmail_login(const char* user64, const char* password64)
{
    g_ehlo.clear();
    if (!expect(220, g_replytimeout))
        return false;
    vxmail_log("auth:");
    if (!ehlo())
        return false;
    if (offers(g_ehlo, "STARTTLS")) {
        // Once offered, TLS is a must: no way back to AUTH in the clear.
        if (!command(220, "STARTTLS"))
            return false;
        if (!vxsock_starttls(g_server.host.c_str(), g_trustfile.c_str(), g_replytimeout)) {
            setcause(vxmail_cause_tls);
            return false;
        }
        if (!ehlo())
            return false;
    } else if (!vxsock_peerisloopback() && !g_allowplainauth) {
        vxmail_log("no STARTTLS offered: AUTH in the clear is not allowed");
        setcause(vxmail_cause_plainauth);
        return false;
    }
    if (!command(334, "AUTH LOGIN", true))
        return false;
    // Neither the secret lines nor the replies to them reach the log.
    vxmail_suppresslog(true);
    bool sent = vxsock_sendline("%s", user64 ? user64 : "") && expect(334, g_replytimeout, nullptr, true) &&
                vxsock_sendline("%s", password64 ? password64 : "");
    vxmail_suppresslog(false);
    return sent && expect(235, g_replytimeout, nullptr, true);
}

bool vxmail_transfer(const char* from, const char* to, const char* subject, const char* body)
{
    if (!addressok(from) || !addressok(to)) {
        vxmail_log("address refused");
        setcause(vxmail_cause_address);
        return false;
    }
    // The envelope's addresses in angle brackets: strict servers refuse them bare.
    if (!vxsock_sendline("MAIL FROM:<%s>%s", from, offers(g_ehlo, "8BITMIME") ? " BODY=8BITMIME" : "") ||
        !expect(250, g_replytimeout))
        return false;
    if (!vxsock_sendline("RCPT TO:<%s>", to) || !expect(250, g_replytimeout))
        return false;
    if (!command(354, "DATA"))
        return false;
    // The header, the body and the end of data are sent within one send limit.
    vxsock_limitsends(g_sendtimeout);
    bool sent = transferdata(from, to, subject, body);
    vxsock_limitsends(0);
    if (!sent)
        return false;
    command(221, "QUIT");   // the mail is accepted whatever the answer
    return true;
}

void vxmail_disconnect()
{
    vxsock_close();
}

void vxmail_setreplytimeout(int ms)
{
    g_replytimeout = ms > 0 ? ms : 1;
}

int vxmail_replytimeout()
{
    return g_replytimeout;
}

void vxmail_setdatareplytimeout(int ms)
{
    g_datareplytimeout = ms > 0 ? ms : 1;
}

int vxmail_datareplytimeout()
{
    return g_datareplytimeout;
}

void vxmail_setgiveup(bool (*ask)(void* data), void* data)
{
    g_giveup = ask;
    g_giveupdata = data;
}

bool vxmail_maybedelivered()
{
    return g_maybedelivered;
}

void vxmail_setconnecttimeout(int ms)
{
    g_connecttimeout = ms > 0 ? ms : 1;
}

int vxmail_connecttimeout()
{
    return g_connecttimeout;
}

void vxmail_setsendtimeout(int ms)
{
    g_sendtimeout = ms > 0 ? ms : 1;
}

int vxmail_sendtimeout()
{
    return g_sendtimeout;
}

void vxmail_setallowplainauth(bool on)
{
    g_allowplainauth = on;
}

bool vxmail_allowplainauth()
{
    return g_allowplainauth;
}

void vxmail_settrustfile(const char* path)
{
    g_trustfile = path ? path : "";
}
