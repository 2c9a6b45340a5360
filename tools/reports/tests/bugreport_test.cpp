// The bug report's text and the log's tail.
#include "tools/reports/bug/bugreport.h"

#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

constexpr int64_t Moment = 1797244267;   // 14.12.2026 10:31:07 UTC

// A log of n bytes: lines of dots, a start line wherever starts name an offset.
std::string logWithStarts(size_t n, std::vector<size_t> starts)
{
    std::string log;
    while (log.size() < n) {
        bool start = !starts.empty() && log.size() == starts.front();
        if (start)
            starts.erase(starts.begin());
        std::string line = start ? "##### Start ######\r\n" : "..................\r\n";   // 20 bytes each
        log += line;
    }
    return log;
}

} // namespace

TEST(BugReport, TheLogsTail)
{
    struct Case {
        const char* what;
        std::string log;
        size_t from;   // the tail is the log from this byte
    } cases[] = {
        {"no '#': the whole log", std::string(5000, 'x'), 0},
        {"empty", "", 0},
        {"one run from 0", logWithStarts(4000, {0}), 0},
        {"starts at 3000 and 5000", logWithStarts(8000, {3000, 5000}), 3000},
        {"the last start within 1000 bytes", logWithStarts(3000, {0, 1000}), 1000},
        {"the last start past 1000 bytes, none before", logWithStarts(3000, {1020}), 0},
        {"three runs: the last two", logWithStarts(9000, {0, 2000, 4000}), 2000},
        {"'#' at the very start of a line after LF", "a\n#b", 2},
        {"'#' inside a line", "xxxxxxxxxx\nerster # zweiter\nrest", 11},
    };
    for (const Case& c : cases) {
        std::string tail = BugReportLogTail(c.log);
        EXPECT_EQ(c.log.size() - tail.size(), c.from) << c.what;
        EXPECT_TRUE(tail == c.log.substr(c.from)) << c.what;
    }
    // With the last start more than 1000 bytes in, the tail reaches back to the run
    // before it, so a crash right after a start still shows the run that crashed.
    std::string log = logWithStarts(8000, {3000, 5000});
    EXPECT_EQ(BugReportLogTail(log).substr(0, 20), "##### Start ######\r\n");
}

TEST(BugReport, TheReportsText)
{
    setenv("TZ", "UTC", 1);
    tzset();
    BugReportFields f{"Anna %s%n", "anna@example.org", "a\nb\r\nc\rd%s%n\n"};
    EXPECT_EQ(BugReportText(f, "##### Start #####\r\nLog\r\n", Moment),
              "Quorbel Fehlerbericht\r\n"
              "Erstellt 14.12.2026 10:31:07\r\n\r\n"
              "Name: Anna %s%n\r\n"
              "E-Mail: anna@example.org\r\n\r\n"
              "Fehlerbeschreibung:\r\n"
              "a\r\nb\r\nc\r\nd%s%n\r\n\r\n\r\n"
              "Logdatei:\r\n"
              "##### Start #####\r\nLog\r\n");
}
