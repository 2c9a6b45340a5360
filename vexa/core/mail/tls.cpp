// TLS on the mail connection (OpenSSL), started after STARTTLS: the server's certificate
// is checked against the trust file or the system's store, and must name the host.
#include "vexa/core/mail/sock.h"
#include "vexa/core/mail/sock_internal.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"

#include <arpa/inet.h>
#include <csignal>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <string>

namespace vxsock_internal {

namespace {

// OpenSSL writes to the socket without MSG_NOSIGNAL: while it runs, SIGPIPE is held
// back for this thread, and one that a dead peer raised is taken away unseen.
class NoSigpipe {
public:
    NoSigpipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigpending(&pending);
        before_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~NoSigpipe()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!before_ && sigismember(&pending, SIGPIPE) == 1) {
            timespec none = {0, 0};
            sigtimedwait(&pipe_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    NoSigpipe(const NoSigpipe&) = delete;
    NoSigpipe& operator=(const NoSigpipe&) = delete;

private:
    sigset_t pipe_;
    sigset_t old_;
    bool before_ = false;
};

// Maps an SSL call's result: the count, 0 to wait (conn().want), -1 with a reason.
int outcome(int r, const char* what)
{
    Conn& c = conn();
    if (r > 0)
        return r;
    switch (SSL_get_error(c.ssl, r)) {
    case SSL_ERROR_WANT_READ:
        c.want = POLLIN;
        return 0;
    case SSL_ERROR_WANT_WRITE:
        c.want = POLLOUT;
        return 0;
    case SSL_ERROR_ZERO_RETURN:
        c.reason = "connection closed";
        return -1;
    default: {
        unsigned long e = ERR_get_error();
        c.reason = std::string("TLS ") + what + " error";
        if (e) {
            char text[256];
            ERR_error_string_n(e, text, sizeof text);
            c.reason += std::string(": ") + text;
        } else if (r == 0) {
            c.reason = "connection closed";
        }
        return -1;
    }
    }
}

void freetls()
{
    Conn& c = conn();
    if (c.ssl)
        SSL_free(c.ssl);
    if (c.ctx)
        SSL_CTX_free(c.ctx);
    c.ssl = nullptr;
    c.ctx = nullptr;
}

bool fail(const std::string& why)
{
    vxmail_log("TLS error: %s", why.c_str());
    freetls();
    return false;
}

} // namespace

int tls_read(char* buffer, int room)
{
    NoSigpipe guard;
    ERR_clear_error();
    return outcome(SSL_read(conn().ssl, buffer, room), "read");
}

int tls_write(const char* data, int n)
{
    NoSigpipe guard;
    ERR_clear_error();
    return outcome(SSL_write(conn().ssl, data, n), "write");
}

void tls_end()
{
    Conn& c = conn();
    if (!c.ssl)
        return;
    {
        NoSigpipe guard;
        ERR_clear_error();
        SSL_shutdown(c.ssl);   // one try: the socket closes right after
    }
    freetls();
}

} // namespace vxsock_internal

using namespace vxsock_internal;

bool vxsock_starttls(const char* host, const char* trustfile, int timeout_ms)
{
    Conn& c = conn();
    if (c.fd < 0 || c.ssl || !host)
        return false;
    // Bytes that came after the server's go-ahead were sent before TLS: never read
    // them as if they came through it.
    if (vxsock_readpending())
        return fail("data before the handshake");
    c.ctx = SSL_CTX_new(TLS_client_method());
    if (!c.ctx)
        return fail("no context");
    SSL_CTX_set_min_proto_version(c.ctx, TLS1_2_VERSION);
    SSL_CTX_set_verify(c.ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_mode(c.ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (trustfile && *trustfile) {
        std::string path = vxpath_resolve(trustfile);
        if (SSL_CTX_load_verify_locations(c.ctx, path.c_str(), nullptr) != 1)
            return fail(std::string("trust file not read: ") + trustfile);
    } else if (SSL_CTX_set_default_verify_paths(c.ctx) != 1) {
        return fail("no certificate store");
    }
    c.ssl = SSL_new(c.ctx);
    if (!c.ssl || SSL_set_fd(c.ssl, c.fd) != 1)
        return fail("no connection object");
    // The certificate must name the host: its address, or its name (also sent as SNI).
    in_addr v4;
    in6_addr v6;
    if (inet_pton(AF_INET, host, &v4) == 1 || inet_pton(AF_INET6, host, &v6) == 1) {
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(c.ssl), host) != 1)
            return fail("bad address");
    } else if (SSL_set_tlsext_host_name(c.ssl, host) != 1 || SSL_set1_host(c.ssl, host) != 1) {
        return fail("bad host name");
    }
    Clock::time_point end = deadline(timeout_ms);
    for (;;) {
        int r;
        {
            NoSigpipe guard;
            ERR_clear_error();
            r = SSL_connect(c.ssl);
        }
        if (r == 1)
            break;
        r = outcome(r, "handshake");
        if (r < 0) {
            long verify = SSL_get_verify_result(c.ssl);
            if (verify != X509_V_OK)
                return fail(std::string("certificate not accepted: ") + X509_verify_cert_error_string(verify));
            return fail(c.reason);
        }
        if (waitstep(c.fd, c.want, end) < 0)
            return fail("no handshake within the time limit");
    }
    vxmail_log("TLS started (%s)", SSL_get_version(c.ssl));
    return true;
}

bool vxsock_tlsactive()
{
    return conn().ssl != nullptr;
}
