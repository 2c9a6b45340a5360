// The crash hook and its async-signal-safe pieces.
#include "game/shell/startup/crash.h"

#include "game/shell/startup/control.h"
#include "game/shell/state.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Installs handlers for the five fatal signals that, once CrashHookSetFolders has filled the plan,
// append a dated line to the log, delete the "running" files this program holds, start the crash
// reporter with the signal and address as arguments, print "crashed", pause and exit with 128 plus
// the signal. The main thread builds every path and the argument vector ahead of time in fixed
// buffers. The handler then only formats numbers by hand, writes, forks and execs, with no
// allocation.
extern char** environ;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// With a sanitizer build, CrashHookAvailable reports false and InstallCrashHook installs nothing.
#define QUORBEL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUORBEL_SANITIZED 1
#endif
#endif

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The handler runs on this alternate stack (SA_ONSTACK), so it still has room when the fault came
// from an exhausted thread stack.
constexpr size_t AltStackSize = 65536;
// copyName refuses a path of 4096 bytes or more, which leaves the plan not ready.
constexpr int PathRoomBytes = 4096;

// Everything the handler reads, prepared on the main thread. ready is set once the
// names are complete; before that the handler only ends the process.
struct CrashPlan {
    char logPath[PathRoomBytes];
    char runningPath[PathRoomBytes];
    char ownRunningPath[PathRoomBytes];   // network mode: this computer's own, else ""
    char reporterPath[PathRoomBytes];
    char codeArg[32];
    // Room for "-adr=" and the longest int64 in decimal: 5 + 20 + the terminator = 26 bytes.
    char adrArg[48];
    char* argv[4];
    // Seconds east of UTC, added to time() in the handler so that it needs no localtime call
    // there.
    int64_t utcOffset;
    int pauseMs;
    std::atomic<bool> ready{false};
};
CrashPlan g_plan;
alignas(16) char g_altStack[AltStackSize];

bool copyName(char* to, const std::string& name)
{
    if (name.size() >= (size_t)PathRoomBytes)
        return false;
    std::memcpy(to, name.c_str(), name.size() + 1);
    return true;
}

void writeAll(int fd, const char* text, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, text, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return;
        text += w;
        n -= (size_t)w;
    }
}

// Returns the index of the new terminator so calls chain; the caller's buffer must have room.
int append(char* out, int at, const char* text)
{
    while (*text)
        out[at++] = *text++;
    out[at] = 0;
    return at;
}

// Writes only the last two digits: 7 gives "07", 123 gives "23".
int twoDigits(char* out, int at, int value)
{
    out[at++] = char('0' + value / 10 % 10);
    out[at++] = char('0' + value % 10);
    out[at] = 0;
    return at;
}

pid_t forkForReporter()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    return _Fork();   // no fork handlers: safe in a signal handler
#else
    return (pid_t)syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
#endif
}

// The parent, or a failed fork (-1), returns at once; the child exits with 127 when execve fails.
void startReporter()
{
    pid_t pid = forkForReporter();
    if (pid != 0)
        return;
    // The child: the handled signal is blocked and SIGPIPE may be ignored; neither is
    // the reporter's business.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &dfl, nullptr);
    execve(g_plan.reporterPath, g_plan.argv, environ);
    _exit(127);
}

} // namespace

// Negates through unsigned arithmetic so INT64_MIN needs no signed overflow. For example, -45
// collects "54", then writes "-45" and returns 3.
int CrashFormatDecimal(char* out, int64_t value)
{
    char digits[24];
    int n = 0;
    uint64_t u = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    do {
        digits[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    int at = 0;
    if (value < 0)
        out[at++] = '-';
    while (n)
        out[at++] = digits[--n];
    out[at] = 0;
    return at;
}

// The do-while makes 0 give "0"; 255 gives "ff".
int CrashFormatHex(char* out, uint64_t value)
{
    char digits[20];
    int n = 0;
    do {
        digits[n++] = "0123456789abcdef"[value & 15];
        value >>= 4;
    } while (value);
    int at = 0;
    while (n)
        out[at++] = digits[--n];
    out[at] = 0;
    return at;
}

int CrashLogLine(char* out, int64_t localSeconds, int signal, uint64_t address)
{
    // The civil date of a day count since 1970-01-01 (proleptic Gregorian).
    int64_t days = localSeconds / 86400, secs = localSeconds % 86400;
    if (secs < 0) {
        secs += 86400;
        days--;
    }
    int64_t z = days + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int day = int(doy - (153 * mp + 2) / 5 + 1);
    // The year is counted from March, so January and February belong to the next year; hence the
    // +1 for months up to 2.
    int month = int(mp < 10 ? mp + 3 : mp - 9);
    int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

    int at = twoDigits(out, 0, day);
    at = append(out, at, ".");
    at = twoDigits(out, at, month);
    at = append(out, at, ".");
    at += CrashFormatDecimal(out + at, year);
    at = append(out, at, " ");
    at = twoDigits(out, at, int(secs / 3600));
    at = append(out, at, ":");
    at = twoDigits(out, at, int(secs / 60 % 60));
    at = append(out, at, ":");
    at = twoDigits(out, at, int(secs % 60));
    at = append(out, at, " !!!EXCEPTION: ");
    at += CrashFormatHex(out + at, uint64_t(signal));
    at = append(out, at, " @ ");
    at += CrashFormatHex(out + at, address);
    return append(out, at, "\r\n");
}

bool CrashHookAvailable()
{
#ifdef QUORBEL_SANITIZED
    return false;
#else
    return true;
#endif
}

void InstallCrashHook()
{
    if (!CrashHookAvailable())
        return;
    stack_t ss = {};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction sa = {};
    sa.sa_sigaction = TopLevelExceptionFilter;
    // SA_RESETHAND restores the default action, so a fault inside the handler ends the process.
    // The mask keeps the other fatal signals out while the handler runs.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int s : FatalSignals)
        sigaddset(&sa.sa_mask, s);
    for (int s : FatalSignals)
        sigaction(s, &sa, nullptr);
}

void CrashHookSetFolders()
{
    // Cleared while the buffers are rewritten, so a fault in between only exits.
    g_plan.ready = false;
    time_t now = time(nullptr);
    struct tm t = {};
    localtime_r(&now, &t);
    g_plan.utcOffset = t.tm_gmtoff;
    // On the headless backend time is virtual: the pause would only hold up a test.
    g_plan.pauseMs = vxplat_is_headless() ? 0 : 2000;
    // && stops at the first name that is too long, and ready then stays false.
    bool ok = copyName(g_plan.logPath, vxplat_cp1252_to_utf8((std::string(SettingsDir) + "/log/quorbel_log.txt").c_str())) &&
              copyName(g_plan.runningPath, vxplat_cp1252_to_utf8((std::string(DataDir) + "/running").c_str())) &&
              copyName(g_plan.ownRunningPath, OwnRunningFile()) &&
              copyName(g_plan.reporterPath,
                       vxplat_cp1252_to_utf8((std::string(ProgramDir) + "/quorbel_crashreport").c_str()));
    g_plan.argv[0] = g_plan.reporterPath;
    g_plan.argv[1] = g_plan.codeArg;
    g_plan.argv[2] = g_plan.adrArg;
    g_plan.argv[3] = nullptr;
    g_plan.ready = ok;
}

void TopLevelExceptionFilter(int signal, siginfo_t* info, void*)
{
    // SIGSEGV (11) exits with 139.
    int code = 128 + signal;
    if (!g_plan.ready.load())
        _exit(code);
    // info may be null, and then the address is logged as 0.
    uint64_t address = info ? uint64_t(uintptr_t(info->si_addr)) : 0;

    char line[160];
    int n = CrashLogLine(line, int64_t(time(nullptr)) + g_plan.utcOffset, signal, address);
    int fd = open(g_plan.logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) {
        writeAll(fd, line, (size_t)n);
        close(fd);
    }
    // Deletes only a file this process holds the lock on; an empty ownRunningPath fails the stat
    // and is skipped.
    RemoveRunningFileIfHeld(g_plan.runningPath);
    RemoveRunningFileIfHeld(g_plan.ownRunningPath);

    // Filled before the fork, so the child's copy of memory has the arguments.
    int at = append(g_plan.codeArg, 0, "-code=");
    CrashFormatDecimal(g_plan.codeArg + at, signal);
    at = append(g_plan.adrArg, 0, "-adr=");
    // Passed as int64, so an address at or above 2^63 shows as negative.
    CrashFormatDecimal(g_plan.adrArg + at, int64_t(address));
    startReporter();

    writeAll(1, "crashed\n", 8);
    if (g_plan.pauseMs > 0) {
        // Only whole seconds: 2000 ms gives 2 s. On EINTR, nanosleep leaves the remaining time in
        // pause.
        struct timespec pause = {g_plan.pauseMs / 1000, 0};
        while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
    _exit(code);
}
