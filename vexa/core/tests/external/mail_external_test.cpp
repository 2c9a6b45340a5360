// The mail client against Debian's aiosmtpd on 127.0.0.1: the mail as it arrives, the
// server's refusals, and STARTTLS with certificates made by openssl.
#include "vexa/core/app/timers.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/spawn.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/smtp_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string peerscript = VEXA_SOURCE_DIR "/vexa/core/tests/helpers/smtp_peer.py";
// Path of the helper script that SmtpPeer runs as the server; VEXA_SOURCE_DIR is joined to the
// literal at compile time.
const char* const user = "lehrer.schmidt";
const char* const password = "Kreide-2024!";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The value of "key=" in the peer's envelope file.
std::string field(const std::string& envelope, const std::string& key)
{
    // Takes the first "key=" anywhere in the text, and the value runs to the next newline. For
    // "helo=schulpc-3\nfrom=…", the key "helo" gives at = 0 + 5 and the value "schulpc-3". On the
    // last line with no newline, find gives npos and substr takes the rest.
    size_t at = envelope.find(key + "=");
    if (at == std::string::npos)
        return "(none)";
    at += key.size() + 1;
    return envelope.substr(at, envelope.find('\n', at) - at);
}

// Runs a program to its end; true when it exits with 0.
bool run(const std::vector<std::string>& args)
{
    // True only when the spawn gave a pid, waitpid reaped that same child, and it exited normally
    // with status 0. A child killed by a signal counts as a failure.
    pid_t pid = vxplat_spawn(args, nullptr);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A self-signed certificate for 127.0.0.1 and its key, made by openssl.
bool makecertificate(const std::string& cert, const std::string& key)
{
    // -nodes leaves the key unencrypted, so the peer can load it without a passphrase. The IP
    // subjectAltName lets the certificate match a connection to 127.0.0.1.
    return run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
}

class MailExternal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts with SIGPIPE at its default action, whatever was set before.
        std::signal(SIGPIPE, SIG_DFL);
        vxplat_start();
        vxtimer_install();
        // The scratch folder becomes the module's current folder, and log() reads socket.log from
        // there.
        ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
        vxheadless_set_computername("schulpc-3");
        // 30 s, which the refusal test measures its 25 s limit against.
        vxmail_setreplytimeout(30000);
        vxmail_settrustfile("");
    }
    // Hands the process's working folder back to the module before the fixture's ScratchDir is
    // destroyed. TearDown runs ahead of member destruction.
    void TearDown() override { vxdir_setcurrent(std::filesystem::current_path().c_str()); }

    // Starts the peer (it keeps what arrives in the scratch folder) and names it to the
    // mail module.
    void startpeer(std::vector<std::string> options, const char* host = "127.0.0.1")
    {
        // The fixed options go after the caller's, so every peer writes into the scratch folder
        // and accepts the test credentials.
        options.insert(options.end(), {"--out", dir.path(), "--user", user, "--password", password});
        ASSERT_TRUE(peer.start(peerscript, options));
        // The host name given here can differ from the address the peer listens on. The first test
        // passes "localhost".
        vxmail_setserver(host, peer.port(), user, password);
    }
    std::string log() const { return ScratchDir::read(dir / "socket.log"); }
    std::string kept(const char* name) const { return ScratchDir::read(dir / name); }

    // The credentials in no form in the log.
    void expectnocredentials()
    {
        std::string l = log();
        for (const std::string& secret :
             {std::string(user), std::string(password), vxbase64_encode(user), vxbase64_encode(password)})
            EXPECT_FALSE(contains(l, secret)) << secret << " in\n" << l;
    }

    // Declared before peer, so peer is destroyed first and stops while the folder it writes into
    // still exists.
    ScratchDir dir;
    SmtpPeer peer;
};

} // namespace

TEST_F(MailExternal, MailArrivesByteForByteAfterAuthLogin)
{
    startpeer({}, "localhost");
    vxdate_setnow(1772546709);   // a fixed moment for the Date header
    // 2000 characters force splitting: the expected text below cuts them into 998, 998 and 4
    // characters.
    std::string longline(2000, 'w');
    longline[998] = '.';   // the second piece begins with a dot
    // Mixes CRLF and bare LF, lines holding only a dot or starting with one, 8-bit windows-1252
    // bytes including 0x80, and a last line without an end. The expected body ends every line with
    // CRLF, including the last.
    std::string body = "Hallo,\r\n.\r\n.x\r\n\r\nGr\xfc\xdf"
                       "e aus M\xfcnchen: \xe4\xf6\xfc \x80\r\n" +
                       longline + "\nletzte Zeile ohne Ende";
    // The CR and LF in the subject come out as two spaces (see the expected "subject:" line), so
    // no Bcc header line arises.
    bool sent = vxmail_send("quorbel@example.org", "support@example.org", "Bericht\r\nBcc: x@example.org",
                            body.c_str());
    // Set back before the ASSERT below, which would leave the test early if the send failed.
    vxdate_setnow(0);
    ASSERT_TRUE(sent) << log();

    std::string mail = kept("mail-1.eml");
    size_t split = mail.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos) << mail;
    // Keeps the header's last CRLF, so each expected line can be matched together with its CRLF.
    std::string header = mail.substr(0, split + 2);
    for (const char* line : {"from:quorbel@example.org\r\n", "to:support@example.org\r\n",
                             "subject:Bericht  Bcc: x@example.org\r\n", "MIME-Version: 1.0\r\n",
                             "Content-Type: text/plain; charset=windows-1252\r\n",
                             "Content-Transfer-Encoding: 8bit\r\n"})
        EXPECT_TRUE(contains(header, line)) << line << " not in\n" << header;
    // The pieces of longline at 0–997, 998–1995 and 1996–1999, each ending in CRLF. The second
    // piece begins with the dot placed at 998, and the kept mail holds that dot only once.
    std::string wrapped = longline.substr(0, 998) + "\r\n" + longline.substr(998, 998) + "\r\n" +
                          longline.substr(1996) + "\r\n";
    EXPECT_EQ(mail.substr(split + 4), "Hallo,\r\n.\r\n.x\r\n\r\nGr\xfc\xdf"
                                      "e aus M\xfcnchen: \xe4\xf6\xfc \x80\r\n" +
                                          wrapped + "letzte Zeile ohne Ende\r\n");

    // Python's mail parser reads the header as we meant it.
    std::string envelope = kept("envelope-1.txt");
    EXPECT_EQ(field(envelope, "helo"), "schulpc-3");
    EXPECT_EQ(field(envelope, "from"), "quorbel@example.org");
    EXPECT_EQ(field(envelope, "rcpt"), "support@example.org");
    // BODY=8BITMIME is announced because the body carries bytes above 0x7F.
    EXPECT_EQ(field(envelope, "options"), "BODY=8BITMIME");
    EXPECT_EQ(field(envelope, "date"), "1772546709");
    EXPECT_EQ(field(envelope, "charset"), "windows-1252");
    // Decoded by the charset it names, the text reads right (0x80 is the euro sign).
    EXPECT_TRUE(contains(kept("text-1.txt"), "Gr\xc3\xbc\xc3\x9f"
                                             "e aus M\xc3\xbcnchen: \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac\r\n"))
        << kept("text-1.txt");

    std::string auth = kept("auth.txt");
    // The peer noted AUTH LOGIN outside TLS and a successful LOGIN.
    EXPECT_TRUE(contains(auth, "AUTH LOGIN tls=0\n")) << auth;
    EXPECT_TRUE(contains(auth, "login mechanism=LOGIN tls=0 ok=1")) << auth;
    EXPECT_TRUE(contains(log(), " OK.\n")) << log();
    expectnocredentials();
}

TEST_F(MailExternal, RefusalsFailAtOnceWithTheServersReplyLogged)
{
    // Each case gives the peer options, the password the client uses, the log line expected from
    // the server's reply, and the cause vxmail_lastcause must report.
    struct Case {
        std::vector<std::string> options;
        const char* password;
        const char* reply;
        vxmail_cause cause;
    };
    // A wrong password is refused at login (535). The peer is told to refuse RCPT with a 451 and
    // DATA with a 554, and both of these are reported as refused.
    const Case cases[] = {
        {{}, "falsch", "--> 535 5.7.8 Authentication credentials invalid", vxmail_cause_login},
        {{"--rcpt-reply", "451 4.3.0 Try again later"}, password, "--> 451 4.3.0 Try again later",
         vxmail_cause_refused},
        {{"--data-reply", "554 5.6.0 Message refused"}, password, "--> 554 5.6.0 Message refused",
         vxmail_cause_refused},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh peer, started with its own options.
        peer.stop();
        startpeer(c.options);
        // Replaces the credentials startpeer set with the case's password, keeping the new peer's
        // port.
        vxmail_setserver("127.0.0.1", peer.port(), user, c.password);
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(vxmail_send("quorbel@example.org", "support@example.org", "s", "Text\n")) << c.reply;
        // The reply timeout is 30 s: a refusal must not wait for it.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25)) << c.reply;
        std::string l = log();
        // The log keeps earlier cases' lines, so rfind finds this case's reply, and only the text
        // after it is checked for Error and OK.
        size_t at = l.rfind(c.reply);
        ASSERT_NE(at, std::string::npos) << c.reply << " not in\n" << l;
        EXPECT_TRUE(contains(l.substr(at), " Error.\n")) << l;
        EXPECT_FALSE(contains(l.substr(at), " OK.\n")) << l;
        EXPECT_EQ(vxmail_lastcause(), c.cause);
        // vxmail_lastreply holds the reply without the log's "--> " prefix.
        EXPECT_EQ("--> " + vxmail_lastreply(), c.reply);
        EXPECT_FALSE(vxmail_maybedelivered());
    }
    EXPECT_FALSE(contains(log(), "falsch"));
    EXPECT_FALSE(contains(log(), vxbase64_encode("falsch")));
    expectnocredentials();
}

TEST_F(MailExternal, StartTlsIsNegotiatedBeforeAuth)
{
    std::string cert = dir / "cert.pem", key = dir / "key.pem";
    // The peer serves this certificate, and the client trusts that same file below, so
    // verification succeeds.
    ASSERT_TRUE(makecertificate(cert, key));
    startpeer({"--cert", cert, "--key", key});
    vxmail_settrustfile(cert.c_str());
    ASSERT_TRUE(vxmail_send("quorbel@example.org", "support@example.org", "TLS", "Hallo\n")) << log();
    std::string auth = kept("auth.txt");
    EXPECT_TRUE(contains(auth, "AUTH LOGIN tls=1\n")) << auth;
    // No tls=0 entry means no AUTH was seen before TLS started.
    EXPECT_FALSE(contains(auth, "tls=0")) << auth;
    EXPECT_EQ(field(kept("envelope-1.txt"), "tls"), "1");
    EXPECT_TRUE(contains(log(), "TLS started")) << log();
    expectnocredentials();
}

TEST_F(MailExternal, UntrustedCertificateFailsWithoutSendingCredentials)
{
    std::string cert = dir / "cert.pem", key = dir / "key.pem";
    std::string other = dir / "other.pem", otherkey = dir / "otherkey.pem";
    ASSERT_TRUE(makecertificate(cert, key));
    // A second, unrelated self-signed certificate. Trusting only it leaves the server's
    // certificate unverifiable.
    ASSERT_TRUE(makecertificate(other, otherkey));
    startpeer({"--cert", cert, "--key", key});
    vxmail_settrustfile(other.c_str());
    EXPECT_FALSE(vxmail_send("quorbel@example.org", "support@example.org", "TLS", "Hallo\n"));
    // The peer noted no AUTH at all.
    EXPECT_EQ(kept("auth.txt"), "") << "no AUTH reached the server";
    std::string l = log();
    EXPECT_TRUE(contains(l, "TLS error: certificate not accepted")) << l;
    EXPECT_EQ(vxmail_lastcause(), vxmail_cause_tls);
    EXPECT_FALSE(contains(l, "AUTH")) << l;
    EXPECT_TRUE(contains(l, " Error.\n"));
    expectnocredentials();
}

TEST_F(MailExternal, CrashReportSizedBodyArrivesWhole)
{
    // 5 MB, far more than the socket takes at once: sends go on where they stopped.
    std::string body, expected;
    // Adds lines until the body holds 5 MiB. Every line is 78 characters plus LF, and for each i
    // not divisible by 7 it holds the 8-bit byte 0xFC. The expected body has the same lines with
    // CRLF.
    for (int i = 0; body.size() < 5 * 1024 * 1024; i++) {
        std::string line = "+++ Zeile " + std::to_string(i) + (i % 7 ? " Spielstand \xfc" : "");
        // Each line is shorter than 78, so resize pads it with '-'.
        line.resize(78, '-');
        body += line + "\n";
        expected += line + "\r\n";
    }
    startpeer({});
    ASSERT_TRUE(vxmail_send("quorbel@example.org", "support@example.org", "gross", body.c_str()))
        << log().substr(0, 2000);
    std::string mail = kept("mail-1.eml");
    size_t split = mail.find("\r\n\r\n");
    ASSERT_NE(split, std::string::npos);
    // compare is used instead of EXPECT_EQ so a mismatch prints two sizes rather than megabytes of
    // text.
    EXPECT_TRUE(mail.compare(split + 4, std::string::npos, expected) == 0) << "got " << mail.size() - split - 4
                                                                            << " bytes of " << expected.size();
}
