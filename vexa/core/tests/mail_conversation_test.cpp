// The mail client against scripted peers on this machine: replies cut at odd places,
// wrong greetings, peers that drop the line or stay silent, closed ports and names
// that do not exist, and AUTH in the clear to an address that is not loopback.
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A scripted SMTP server on a thread: listens on the address (port chosen by the
// system), accepts one connection and plays its steps; every line it reads is kept.
class FakePeer {
public:
    enum Kind {
        Send,     // writes the text
        Expect,   // reads one line (kept)
        Data,     // reads lines up to the lone "."
        Pause,    // sleeps 100 ms, so that what was sent arrives on its own
        Drop,     // closes the connection
        Flood,    // writes the text again and again until the client goes
        Trickle,  // writes the text every 10 ms until the client goes
        SlowRead, // reads 16 KB every 20 ms until the client goes
        Signal,   // sets signalled
    };
    static inline std::atomic<bool> signalled{false};
    struct Step {
        Kind kind;
        std::string text;
    };

    explicit FakePeer(std::vector<Step> steps, uint32_t address = INADDR_LOOPBACK, bool serve = true)
        : steps_(std::move(steps))
    {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int small = 4096;   // what the client sends is held up soon when this peer does not read
        setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in sa = {};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(address);
        socklen_t len = sizeof sa;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(listen_, 4) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
            return;
        port_ = ntohs(sa.sin_port);
        if (serve)
            thread_ = std::thread([this] { run(); });
    }
    ~FakePeer()
    {
        finish();
        close(listen_);
    }
    FakePeer(const FakePeer&) = delete;
    FakePeer& operator=(const FakePeer&) = delete;

    int port() const { return port_; }
    // Waits for the script's end; then the lines read are there.
    const std::vector<std::string>& finish()
    {
        if (thread_.joinable())
            thread_.join();
        return lines_;
    }

private:
    // Reads one line (without CR LF); false at the end or after 30 s.
    bool readline(int fd, std::string& line)
    {
        line.clear();
        auto end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end) {
            size_t lf = buffer_.find('\n');
            if (lf != std::string::npos) {
                line = buffer_.substr(0, lf);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                buffer_.erase(0, lf + 1);
                return true;
            }
            pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            char b[4096];
            ssize_t n = recv(fd, b, sizeof b, 0);
            if (n <= 0)
                return false;
            buffer_.append(b, (size_t)n);
        }
        return false;
    }

    void run()
    {
        pollfd p = {listen_, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0)
            return;
        int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        std::string line;
        for (const Step& s : steps_) {
            bool ok = true;
            switch (s.kind) {
            case Send:
                ok = send(fd, s.text.data(), s.text.size(), MSG_NOSIGNAL) == (ssize_t)s.text.size();
                break;
            case Expect:
                ok = readline(fd, line);
                if (ok)
                    lines_.push_back(line);
                break;
            case Data:
                while ((ok = readline(fd, line)) && line != ".")
                    ;
                break;
            case Pause:
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                break;
            case Drop:
                close(fd);
                return;
            case Signal:
                signalled = true;
                break;
            case Flood:
            case Trickle:
                // Until the client closes (or a minute at most); then a send fails.
                for (auto end = Clock::now() + std::chrono::seconds(60); ok && Clock::now() < end;) {
                    ok = send(fd, s.text.data(), s.text.size(), MSG_NOSIGNAL) == (ssize_t)s.text.size();
                    if (s.kind == Trickle)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                break;
            case SlowRead:
                for (auto end = Clock::now() + std::chrono::seconds(60); ok && Clock::now() < end;) {
                    char b[16384];
                    ok = recv(fd, b, sizeof b, 0) > 0;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                break;
            }
            if (!ok)
                break;
        }
        // Keeps the line until the client closes it (or the script dropped it).
        while (readline(fd, line))
            lines_.push_back(line);
        close(fd);
    }

    std::vector<Step> steps_;
    int listen_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string buffer_;
    std::vector<std::string> lines_;
};

using S = FakePeer::Step;
constexpr auto Send = FakePeer::Send;
constexpr auto Expect = FakePeer::Expect;

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool anystarts(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& l : lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

class MailConversation : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_DFL);   // a SIGPIPE would end the test program
        vxplat_start();
        vxtimer_install();
        ASSERT_TRUE(vxdir_setcurrent(dir.path().c_str()));
        vxheadless_set_computername("testpc");
        vxmail_setserver("127.0.0.1", 0, "lehrer", "Tafel-99");
        vxmail_setreplytimeout(30000);
        vxmail_setconnecttimeout(30000);
        vxmail_setallowplainauth(false);
    }
    void TearDown() override { vxdir_setcurrent(std::filesystem::current_path().c_str()); }

    bool send(int port, const char* host = "127.0.0.1")
    {
        vxmail_setserver(host, port, "lehrer", "Tafel-99");
        return vxmail_send("quorbel@example.org", "support@example.org", "Test", "Zeile\n");
    }
    std::string log() const { return ScratchDir::read(dir / "socket.log"); }

    ScratchDir dir;
};

// The whole conversation after the greeting, for a server offering 8BITMIME.
std::vector<S> conversation()
{
    return {
        {Expect, ""},   // ehlo
        {Send, "250-peer.test greets you\r\n250-8BIT"},
        {FakePeer::Pause, ""},
        {Send, "MIME\r"},
        {FakePeer::Pause, ""},
        {Send, "\n250 AUTH LOGIN\r\n"},
        {Expect, ""},   // AUTH LOGIN
        {Send, "334 VXNlcm5hbWU6\r\n"},
        {Expect, ""},   // user
        {Send, "334 UGFzc3dvcmQ6\r\n"},
        {Expect, ""},   // password
        {Send, "235 2.7.0 ok\r\n"},
        {Expect, ""},   // mail from
        {Send, "250 ok\r\n"},
        {Expect, ""},   // rcpt to
        {Send, "250 ok\r\n"},
        {Expect, ""},   // data
        {Send, "354 go ahead\r\n"},
        {FakePeer::Data, ""},
        {Send, "250 queued\r\n"},
        {Expect, ""},   // quit
        {Send, "221 bye\r\n"},
    };
}

} // namespace

TEST_F(MailConversation, RepliesCutAcrossReadsAndMultiLineRepliesAreReadWhole)
{
    std::vector<S> steps = {{Send, "22"}, {FakePeer::Pause, ""}, {Send, "0 peer.test ESMTP\r\n"}};
    for (const S& s : conversation())
        steps.push_back(s);
    FakePeer peer(steps);
    ASSERT_TRUE(send(peer.port()));
    const std::vector<std::string>& got = peer.finish();
    ASSERT_GE(got.size(), 7u);
    EXPECT_EQ(got[0], "EHLO testpc");
    EXPECT_EQ(got[1], "AUTH LOGIN");
    EXPECT_EQ(got[2], "bGVocmVy");       // "lehrer"
    EXPECT_EQ(got[3], "VGFmZWwtOTk=");   // "Tafel-99"
    EXPECT_EQ(got[4], "MAIL FROM:<quorbel@example.org> BODY=8BITMIME");
    EXPECT_EQ(got[5], "RCPT TO:<support@example.org>");
    EXPECT_EQ(got[6], "DATA");
    std::string l = log();
    EXPECT_TRUE(contains(l, "--> 250-8BITMIME\n")) << l;
    EXPECT_TRUE(contains(l, "--> 221 bye\n")) << l;
    EXPECT_TRUE(contains(l, " OK.\n")) << l;
}

TEST_F(MailConversation, AnythingButAGreetingOf220EndsBeforeEhlo)
{
    for (const char* greeting : {"554 no service here\r\n", "250 hello\r\n", "hello there\r\n"}) {
        FakePeer peer({{Send, greeting}});
        auto start = Clock::now();
        EXPECT_FALSE(send(peer.port())) << greeting;
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(25)) << "a wrong reply ends the wait at once";
        EXPECT_TRUE(peer.finish().empty()) << "nothing is sent after " << greeting;
        EXPECT_TRUE(contains(log(), "--> " + std::string(greeting, 5))) << log();
        EXPECT_TRUE(contains(log(), " Error.\n"));
        EXPECT_EQ(vxmail_lastcause(), vxmail_cause_refused);
        EXPECT_EQ(vxmail_lastreply() + "\r\n", greeting);
    }
}

TEST_F(MailConversation, RefusedAuthSendsNoSecretLines)
{
    FakePeer peer({{Send, "220 peer.test\r\n"},
                   {Expect, ""},
                   {Send, "250 AUTH PLAIN\r\n"},
                   {Expect, ""},
                   {Send, "504 5.5.4 Unrecognized authentication type\r\n"}});
    EXPECT_FALSE(send(peer.port()));
    const std::vector<std::string>& got = peer.finish();
    EXPECT_EQ(got, (std::vector<std::string>{"EHLO testpc", "AUTH LOGIN"}));
    EXPECT_EQ(vxmail_lastcause(), vxmail_cause_login);
}

TEST_F(MailConversation, PeerThatDropsTheLineAfterTheGreetingFailsAtOnce)
{
    FakePeer peer({{Send, "220 peer.test\r\n"}, {FakePeer::Drop, ""}});
    auto start = Clock::now();
    EXPECT_FALSE(send(peer.port()));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(25));
    std::string l = log();
    EXPECT_TRUE(contains(l, "connection closed") || contains(l, "error:")) << l;
    EXPECT_TRUE(contains(l, " Error.\n"));
    EXPECT_EQ(vxmail_lastcause(), vxmail_cause_closed);
}

TEST_F(MailConversation, SilentPeerFailsByTheReplyTimeoutWhileTimersRun)
{
    FakePeer peer({}, INADDR_LOOPBACK, false);   // listens, never answers
    while (vxevent_pending())
        vxevent_poll();
    vxTimer timer;
    timer.start(50);
    vxmail_setreplytimeout(1500);
    EXPECT_FALSE(send(peer.port()));
    timer.stop();
    EXPECT_TRUE(contains(log(), "no reply within 1500 ms")) << log();
    EXPECT_EQ(vxmail_lastcause(), vxmail_cause_timeout);
    ASSERT_TRUE(vxevent_pending()) << "the timer fired during the wait";
    EXPECT_EQ(vxevent_poll(), timer.eventCode);
    while (vxevent_pending())
        vxevent_poll();
}

TEST_F(MailConversation, ClosedPortAndUnknownNameFailCleanly)
{
    int port;
    {
        FakePeer closed({}, INADDR_LOOPBACK, false);
        port = closed.port();
    }
    EXPECT_FALSE(send(port));
    EXPECT_TRUE(contains(log(), "connect error")) << log();
    EXPECT_EQ(vxmail_lastcause(), vxmail_cause_connect);

    // Each server that cannot be reached says why in the log and in its cause.
    struct Case {
        std::string host;
        const char* logged;
        vxmail_cause cause;
    } cases[] = {
        {"mail.quorbel.invalid", "host not found: mail.quorbel.invalid", vxmail_cause_hostunknown},
        {"", "no server set", vxmail_cause_nohost},
        {"127.0.0.1:" + std::to_string(port), "host not found: 127.0.0.1:", vxmail_cause_hostunknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        auto start = Clock::now();
        EXPECT_FALSE(send(25, c.host.c_str()));
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(25));
        std::string l = log();
        l = l.substr(l.rfind("send mail"));
        EXPECT_FALSE(contains(l, "IP=")) << l;
        EXPECT_TRUE(contains(l, c.logged)) << l;
        EXPECT_TRUE(contains(l, " Error.\n"));
        EXPECT_EQ(vxmail_lastcause(), c.cause);
    }
}

TEST_F(MailConversation, AddressesThatCouldInjectAreRefusedBeforeConnecting)
{
    FakePeer peer({}, INADDR_LOOPBACK, false);
    vxmail_setserver("127.0.0.1", peer.port(), "lehrer", "Tafel-99");
    const char* bad[] = {"a@b\r\nRCPT TO:<x@y>", "a@b>", "<a@b", "a@b BODY=7BIT", ""};
    for (const char* a : bad) {
        EXPECT_FALSE(vxmail_send(a, "support@example.org", "s", "b")) << a;
        EXPECT_FALSE(vxmail_send("quorbel@example.org", a, "s", "b")) << a;
    }
    std::string l = log();
    EXPECT_TRUE(contains(l, "address refused")) << l;
    EXPECT_FALSE(contains(l, "socket=")) << "no connection was opened";
}

TEST_F(MailConversation, EndlessRepliesEndByTheTimeLimitOrTheReplyCaps)
{
    struct Case {
        const char* name;
        FakePeer::Kind kind;
        std::string line;
        const char* reason;
    };
    const Case cases[] = {
        // Lines keep coming, each in time: the reply's own limit ends it.
        {"slow lines", FakePeer::Trickle, "220-still greeting\r\n", "no reply within 300 ms"},
        // As fast as they can: the caps on lines and bytes end it first.
        {"many short lines", FakePeer::Flood, "220-x\r\n", "reply too long"},
        {"long lines", FakePeer::Flood, "220-" + std::string(2000, 'y') + "\r\n", "reply too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "socket.log");
        vxmail_setreplytimeout(c.kind == FakePeer::Trickle ? 300 : 30000);
        FakePeer peer({{c.kind, c.line}});
        EXPECT_FALSE(send(peer.port()));
        peer.finish();
        std::string l = log();
        EXPECT_TRUE(contains(l, c.reason)) << l.substr(l.size() > 2000 ? l.size() - 2000 : 0);
        size_t shown = 0;
        for (size_t at = 0; (at = l.find("--> 220-", at)) != std::string::npos; at++)
            shown++;
        EXPECT_LE(shown, 1000u);
        EXPECT_LT(l.size(), size_t(128 * 1024)) << "one reply's log is bounded";
    }
}

TEST_F(MailConversation, TheSendLimitHoldsForTheWholeBody)
{
    // A server that reads, but slowly: every batch of the body goes out within the limit,
    // the whole body does not.
    std::vector<S> steps = {{Send, "220 peer.test\r\n"}};
    std::vector<S> rest = conversation();
    for (const S& s : rest) {
        if (s.kind == FakePeer::Data) {
            steps.push_back({FakePeer::SlowRead, ""});
            break;
        }
        steps.push_back(s);
    }
    FakePeer peer(steps);
    vxmail_setsendtimeout(300);
    EXPECT_EQ(vxmail_sendtimeout(), 300);
    std::string body;
    while (body.size() < 8 * 1024 * 1024)
        body += std::string(900, 'b') + "\n";
    vxmail_setserver("127.0.0.1", peer.port(), "lehrer", "Tafel-99");
    EXPECT_FALSE(vxmail_send("quorbel@example.org", "support@example.org", "Test", body.c_str()));
    vxmail_setsendtimeout(100000);
    peer.finish();
    std::string l = log();
    EXPECT_TRUE(contains(l, "send timeout")) << l.substr(l.size() > 2000 ? l.size() - 2000 : 0);
    EXPECT_TRUE(contains(l, " Error.\n"));
}

TEST_F(MailConversation, APortOutsideOneTo65535IsRefused)
{
    FakePeer peer({}, INADDR_LOOPBACK, false);   // listens, never answers
    vxmail_setreplytimeout(200);
    for (int port : {peer.port() + 65536, 0, -1, 65536}) {
        SCOPED_TRACE(port);
        std::filesystem::remove(dir / "socket.log");
        EXPECT_FALSE(send(port));
        std::string l = log();
        EXPECT_TRUE(contains(l, "connect error")) << l;
        EXPECT_FALSE(contains(l, "connect ok")) << l;
    }
}

// The machine's own IPv4 address that is not loopback; 0 when it has none.
static uint32_t ownaddress()
{
    ifaddrs* list = nullptr;
    uint32_t found = 0;
    if (getifaddrs(&list) != 0)
        return 0;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET) {
            uint32_t a = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
            if ((a >> 24) != 127)
                found = a;
        }
    freeifaddrs(list);
    return found;
}

TEST_F(MailConversation, AuthInTheClearGoesElsewhereThanLoopbackOnlyWhenAllowed)
{
    uint32_t own = ownaddress();
    if (!own)
        GTEST_SKIP() << "this machine has no address besides loopback";
    in_addr a = {htonl(own)};
    std::string host = inet_ntoa(a);
    {
        FakePeer peer({{Send, "220 peer.test\r\n"}, {Expect, ""}, {Send, "250 AUTH LOGIN\r\n"}}, own);
        EXPECT_FALSE(send(peer.port(), host.c_str()));
        EXPECT_FALSE(anystarts(peer.finish(), "AUTH")) << "no AUTH without STARTTLS to " << host;
        EXPECT_TRUE(contains(log(), "AUTH in the clear is not allowed")) << log();
    }
    vxmail_setallowplainauth(true);
    FakePeer peer({{Send, "220 peer.test\r\n"},
                   {Expect, ""},
                   {Send, "250 AUTH LOGIN\r\n"},
                   {Expect, ""},
                   {Send, "535 5.7.8 no\r\n"}},
                  own);
    EXPECT_FALSE(send(peer.port(), host.c_str()));
    EXPECT_TRUE(anystarts(peer.finish(), "AUTH LOGIN")) << "the operator allowed it";
}

namespace {

// The conversation up to the mail's data, which the peer reads whole; what it does
// after is the test's.
std::vector<S> upToTheData()
{
    std::vector<S> steps = {{Send, "220 peer.test ESMTP\r\n"}};
    for (const S& s : conversation()) {
        steps.push_back(s);
        if (s.kind == FakePeer::Data)
            break;
    }
    return steps;
}

} // namespace

// A server may take long to accept a whole mail (the mail standard gives it ten minutes):
// the answer to the data's end is waited for that long, longer than any other reply.
TEST_F(MailConversation, TheServersWordOnAWholeMailIsWaitedForLong)
{
    EXPECT_EQ(vxmail_datareplytimeout(), 600000);
    std::vector<S> steps = upToTheData();
    for (int i = 0; i < 10; i++)
        steps.push_back({FakePeer::Pause, ""});
    steps.push_back({Send, "250 queued at last\r\n"});
    steps.push_back({Expect, ""});
    steps.push_back({Send, "221 bye\r\n"});
    FakePeer peer(steps);
    vxmail_setreplytimeout(300);
    EXPECT_TRUE(send(peer.port())) << log();
    EXPECT_FALSE(vxmail_maybedelivered());
}

// The caller gives up the wait (the user's "Abbrechen"): the send fails at once. After the
// whole mail went out the mail may have arrived, and the module says so; a refusal is an
// answer, after which it has not.
TEST_F(MailConversation, AGivenUpWaitEndsTheSendAndSaysTheMailMayHaveArrived)
{
    struct Case {
        const char* what;
        std::vector<S> after;
        bool giveUp, maybe;
    } cases[] = {
        {"given up while the server keeps the mail", {{FakePeer::Signal, ""}}, true, true},
        {"refused", {{Send, "554 no\r\n"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<S> steps = upToTheData();
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        FakePeer::signalled = false;
        FakePeer peer(steps);
        static int asked;
        asked = 0;
        // The question comes at every step of every wait: yes once the peer has the data.
        vxmail_setgiveup([](void*) { return ++asked > 0 && FakePeer::signalled.load(); }, nullptr);
        EXPECT_FALSE(send(peer.port()));
        vxmail_setgiveup(nullptr, nullptr);
        EXPECT_GT(asked, 0);
        EXPECT_EQ(vxmail_maybedelivered(), c.maybe);
        EXPECT_EQ(vxmail_lastcause(), c.giveUp ? vxmail_cause_givenup : vxmail_cause_refused);
        std::string l = log();
        l = l.substr(l.rfind("send mail"));   // this send's lines
        EXPECT_EQ(contains(l, "given up"), c.giveUp) << l;
        EXPECT_EQ(contains(l, "Error (the mail may have arrived)."), c.maybe) << l;
    }
}

// A server that ends the connection in the middle of the body, or after its end without
// a word, has not taken the mail: the send fails plainly, it is no "may have arrived".
TEST_F(MailConversation, AConnectionEndedBeforeTheServersWordMeansTheMailDidNotArrive)
{
    struct Case {
        const char* what;
        std::vector<S> steps;
    };
    std::vector<S> threeLines = upToTheData();
    threeLines.pop_back();   // the data read whole
    for (int i = 0; i < 3; i++)
        threeLines.push_back({Expect, ""});
    threeLines.push_back({FakePeer::Drop, ""});
    std::vector<S> afterTheEnd = upToTheData();
    afterTheEnd.push_back({FakePeer::Drop, ""});
    const Case cases[] = {{"after 3 lines of the body", threeLines}, {"after the data's end", afterTheEnd}};
    std::string body;
    for (int i = 0; i < 40; i++)
        body += "Zeile " + std::to_string(i) + "\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePeer peer(c.steps);
        vxmail_setserver("127.0.0.1", peer.port(), "lehrer", "Tafel-99");
        EXPECT_FALSE(vxmail_send("quorbel@example.org", "support@example.org", "Test", body.c_str()));
        peer.finish();
        EXPECT_FALSE(vxmail_maybedelivered());
        EXPECT_EQ(vxmail_lastcause(), vxmail_cause_closed);
        std::string l = log();
        l = l.substr(l.rfind("send mail"));
        EXPECT_TRUE(contains(l, " Error.\n")) << l;
        EXPECT_FALSE(contains(l, "may have arrived")) << l;
    }
}
