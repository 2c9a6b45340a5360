// One mail to aiosmtpd on 127.0.0.1 through vxmail_send and, side by side, through
// Python's smtplib: the crash reporter's 5 MB body and a short one (the time per
// mail). Real time per mail; the work is shared with the server's process.
#include "vexa/core/files/curdir.h"
#include "vexa/core/mail/mail.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/scratch_dir.h"
#include "vexa/core/tests/support/smtp_peer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

const char* const user = "bench";
const char* const password = "Bench-Passwort";

// Report-like text: lines of 79 characters and an LF, German letters among them.
std::string makebody(size_t size)
{
    const std::string line = "+++ quorbel_log.txt 12.03.2026 10:15:42 Spielstand gespeichert, Gr\xfc\xdf"
                             "e an alle \xe4\xf6\xfc";
    std::string body;
    body.reserve(size);
    while (body.size() < size) {
        std::string l = line;
        l.resize(79, '.');
        body += l;
        body += '\n';
    }
    body.resize(size);
    return body;
}

// The same header as ours and the body with CR LF, for smtplib, which sends a message
// given as bytes as it is (it only doubles leading dots).
std::string smtplibmessage(const std::string& body)
{
    std::string m = "from:quorbel@example.org\nto:support@example.org\nsubject:QUORBEL crash report\n"
                    "Date: Thu, 12 Mar 2026 10:15:42 +0100\nMIME-Version: 1.0\n"
                    "Content-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: 8bit\n\n" +
                    body;
    std::string crlf;
    crlf.reserve(m.size() + m.size() / 40);
    for (char c : m) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return crlf;
}

struct Setup {
    ScratchDir dir;
    SmtpPeer peer;
    PipedProcess smtplib;
    std::string bodies[2];   // 0: short, 1: the crash reporter's 5 MB
    bool ok = false;

    Setup()
    {
        vxplat_start();
        bodies[0] = makebody(1000);
        bodies[1] = makebody(5 * 1024 * 1024);
        if (!peer.start(VEXA_SOURCE_DIR "/vexa/core/tests/helpers/smtp_peer.py",
                        {"--user", user, "--password", password}))
            return;
        std::string small = dir.put("small.txt", smtplibmessage(bodies[0]));
        std::string big = dir.put("big.txt", smtplibmessage(bodies[1]));
        if (!smtplib.start({"/usr/bin/python3", VEXA_SOURCE_DIR "/bench/smtplib_client.py",
                            std::to_string(peer.port()), user, password, small, big}))
            return;
        // socket.log goes to the scratch folder.
        vxdir_setcurrent(dir.path().c_str());
        vxmail_setserver("127.0.0.1", peer.port(), user, password);
        ok = true;
    }
};

Setup& setup()
{
    static Setup s;
    return s;
}

bool ours(Setup& s, int which)
{
    return vxmail_send("quorbel@example.org", "support@example.org", "QUORBEL crash report",
                       s.bodies[which].c_str());
}

bool theirs(Setup& s, int which, std::string& answer)
{
    return s.smtplib.writeline(std::to_string(which)) && s.smtplib.readline(answer) && answer == "ok";
}

void BM_vxmail_send(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("aiosmtpd or smtplib did not start");
        return;
    }
    for (auto _ : state)
        if (!ours(s, (int)state.range(0))) {
            state.SkipWithError("send failed (see socket.log)");
            break;
        }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.bodies[state.range(0)].size());
}

void BM_smtplib_send(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("aiosmtpd or smtplib did not start");
        return;
    }
    std::string answer;
    for (auto _ : state)
        if (!theirs(s, (int)state.range(0), answer)) {
            state.SkipWithError(("smtplib: " + answer).c_str());
            break;
        }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.bodies[state.range(0)].size());
}

// Both clients in turn within each iteration, in changing order, so that a machine
// whose load changes weighs on both alike: the mean time of each per mail and
// smtplib's time over ours.
void BM_side_by_side(benchmark::State& state)
{
    Setup& s = setup();
    if (!s.ok) {
        state.SkipWithError("aiosmtpd or smtplib did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration oursum{}, theirsum{};
    std::string answer;
    int which = (int)state.range(0);
    bool oursfirst = true;   // the order changes each time: neither follows the other always
    for (auto _ : state) {
        bool a = true, b = true;
        for (int turn = 0; turn < 2; turn++) {
            Clock::time_point t0 = Clock::now();
            if ((turn == 0) == oursfirst) {
                a = ours(s, which);
                oursum += Clock::now() - t0;
            } else {
                b = theirs(s, which, answer);
                theirsum += Clock::now() - t0;
            }
        }
        oursfirst = !oursfirst;
        if (!a || !b) {
            state.SkipWithError("a send failed");
            break;
        }
    }
    double n = (double)state.iterations();
    double o = std::chrono::duration<double, std::milli>(oursum).count() / n;
    double t = std::chrono::duration<double, std::milli>(theirsum).count() / n;
    state.counters["vxmail_ms"] = o;
    state.counters["smtplib_ms"] = t;
    state.counters["smtplib/vxmail"] = o > 0 ? t / o : 0;
}

} // namespace

// Argument 0: the short body (the time per mail); 1: the crash reporter's 5 MB body.
BENCHMARK(BM_vxmail_send)->Arg(0)->Arg(1)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_smtplib_send)->Arg(0)->Arg(1)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_side_by_side)->Arg(0)->Arg(1)->MinTime(5)->Unit(benchmark::kMillisecond)->UseRealTime();
