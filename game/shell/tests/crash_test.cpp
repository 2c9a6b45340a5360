// The crash hook: a fault in its own process, and the log line it writes without the
// C library's time functions.
#include "game/shell/startup/crash.h"
#include "game/shell/tests/support/game_run.h"
#include "game/shell/tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Adds nothing to ShellFolders; the tests here run in its scratch folders.
class Crash : public ShellFolders {};

TEST_F(Crash, AFaultIsLoggedReportedAndEndsWith128PlusTheSignal)
{
    // When CrashHookAvailable() is false the sanitizer's handlers stay installed, so the crash
    // path cannot be observed and the test is skipped.
    if (!CrashHookAvailable())
        GTEST_SKIP() << "the sanitizer's own handlers stay in this build";
    GameRun run(scratch, SHELL_GAMEHELPER);
    run.program.addStandIn("quorbel_crashreport", SHELL_STANDIN);
    run.at(100, "crash");
    EXPECT_EQ(run.run(), 128 + SIGSEGV);
    EXPECT_NE(run.output().find("crashed\n"), std::string::npos) << run.output();
    // The log line has the signal and the address in hex ("b", "10"), while the report helper gets
    // them in decimal below ("-code=11", "-adr=16").
    EXPECT_NE(run.log().find(" !!!EXCEPTION: b @ 10\r\n"), std::string::npos) << run.log();
    // The "running" marker in the data folder is removed on the crash path too.
    EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/running"));
    std::vector<std::string> args;
    ASSERT_TRUE(run.program.recordedArgs("quorbel_crashreport", &args));
    EXPECT_EQ(args, (std::vector<std::string>{"-code=11", "-adr=16"}));
}

// The line as LogPrintf would write it at that local time.
std::string expectedLine(int64_t t, const char* rest)
{
    time_t tt = time_t(t);
    struct tm tm = {};
    // The expected text comes from the C library's gmtime_r, so CrashLogLine's own date arithmetic
    // is checked against it.
    gmtime_r(&tt, &tm);
    char line[100];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900; t=0 gives "01.01.1970
    // 00:00:00".
    std::snprintf(line, sizeof line, "%02d.%02d.%02d %02d:%02d:%02d %s\r\n", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, rest);
    return line;
}

TEST(CrashPieces, LogLineAtAnyTime)
{
    struct Case {
        int64_t t;
        int signal;
        uint64_t address;
        const char* rest;
    };
    // The times cover the epoch, two leap days, the last second of 2099 and a negative time before
    // 1970. The addresses run up to all 64 bits set.
    const Case cases[] = {
        {0, 11, 16, "!!!EXCEPTION: b @ 10"},
        {951782400, 6, 0, "!!!EXCEPTION: 6 @ 0"},                       // 29.02.2000
        {1709211909, 7, 0x7ffc1234abcdULL, "!!!EXCEPTION: 7 @ 7ffc1234abcd"},   // 29.02.2024
        {4102444799, 8, 0xffffffffffffffffULL, "!!!EXCEPTION: 8 @ ffffffffffffffff"},   // 31.12.2099
        {-86401, 4, 1, "!!!EXCEPTION: 4 @ 1"},                          // before 1970
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        char line[160];
        // CrashLogLine returns the length it wrote, so only those n characters are compared.
        int n = CrashLogLine(line, c.t, c.signal, c.address);
        EXPECT_EQ(std::string(line, size_t(n)), expectedLine(c.t, c.rest));
    }
    char out[32];
    struct Number {
        int64_t value;
        const char* text;
    };
    // INT64_MIN is the one value whose magnitude has no positive int64_t.
    for (Number d : {Number{0, "0"}, Number{16, "16"}, Number{-1, "-1"}, Number{INT64_MIN, "-9223372036854775808"},
                     Number{INT64_MAX, "9223372036854775807"}}) {
        CrashFormatDecimal(out, d.value);
        EXPECT_STREQ(out, d.text);
    }
}

} // namespace
