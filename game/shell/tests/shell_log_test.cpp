// The game's log: the line format, rotation, several threads and programs sharing the
// log, and the fatal-error end.
#include "game/shell/boxes.h"
#include "game/shell/fatal.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/platform/spawn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

class Log : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        SetUpFolders();
    }
    void TearDown() override
    {
        vxdate_setnow(0);
        ShellFolders::TearDown();
    }
    std::string log() const { return readFile(logFile()); }
};

// The log's lines without their CR LF; a last piece without a line end is dropped.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(text.substr(at, end - at));
    return out;
}

// Checks that the lines "TAG nnnnn xxx..." of each tag are all there, once each and
// whole; other lines are skipped. Returns the number of tagged lines found.
int check_tagged_lines(const std::vector<std::string>& lines, const std::vector<std::string>& tags, int count)
{
    static const std::regex shape(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d ([A-Z]) (\d{5}) x{40})");
    std::vector<std::vector<int>> seen(tags.size(), std::vector<int>(count, 0));
    int found = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, shape)) {
            for (const std::string& tag : tags)
                EXPECT_EQ(line.find(" " + tag + " "), std::string::npos) << "torn line: " << line;
            continue;
        }
        for (size_t t = 0; t < tags.size(); t++)
            if (m[1] == tags[t]) {
                int n = std::stoi(m[2]);
                if (n < count)
                    seen[t][n]++;
                found++;
            }
    }
    for (size_t t = 0; t < tags.size(); t++)
        for (int n = 0; n < count; n++)
            if (seen[t][n] == 0)
                ADD_FAILURE() << "missing line " << tags[t] << " " << n;
    return found;
}

pid_t start_helper(const std::string& folder, const char* tag, int count)
{
    return vxplat_spawn({SHELL_LOGHELPER, folder, tag, std::to_string(count)}, nullptr);
}

int wait_for(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(Log, LineFormatWithFixedTimeAndZone)
{
    EnvVar tz("TZ");
    const char* cet = "CET-1CEST,M3.5.0,M10.5.0/3";
    struct Case {
        int64_t now;
        const char* zone;
        const char* prefix;
    } cases[] = {
        {1709622489, "UTC0", "05.03.2024 07:08:09 "},
        {1709622489, cet, "05.03.2024 08:08:09 "},
        {1719835200, cet, "01.07.2024 14:00:00 "},   // summer time
        {1704065400, cet, "01.01.2024 00:30:00 "},   // the new year begins in the zone
    };
    std::string expected;
    for (const Case& c : cases) {
        tz.set(c.zone);
        tzset();
        vxdate_setnow(c.now);
        LogPrintf("Start %d", 7);
        expected += std::string(c.prefix) + "Start 7\r\n";
    }
    // An argument's '%' is text; a text of more than 999 bytes is cut.
    LogPrintf("%s", "100%d %s");
    expected += std::string(cases[3].prefix) + "100%d %s\r\n";
    std::string longtext(1500, 'a');
    LogPrintf("%s", longtext.c_str());
    expected += std::string(cases[3].prefix) + std::string(999, 'a') + "\r\n";
    tz.unset();
    tzset();
    EXPECT_EQ(log(), expected);
}

TEST_F(Log, RotationKeepsTheOldLogAndTheTail)
{
    // Bytes of every value, NULs among them, and a line of 300,000 bytes.
    std::string content;
    for (int i = 0; content.size() < 3000000; i++) {
        content += std::string(1, (char)(i % 256)) + "line " + std::to_string(i) + "\r\n";
        if (i == 1000)
            content += std::string(300000, 'L');
    }
    struct Case {
        size_t size;
        bool rotated;
    } cases[] = {{1000, false}, {1048576, false}, {1048577, true}, {3000000, true}};
    for (const Case& c : cases) {
        std::string before = content.substr(0, c.size);
        scratch.put("xdg/quorbel4/log/quorbel_log.txt", before);
        std::string oldjunk(4000000, 'j');   // an older rotation, longer than any copy
        scratch.put("xdg/quorbel4/log/quorbel_log_old.txt", oldjunk);
        RotateLog();
        if (!c.rotated) {
            EXPECT_EQ(log(), before) << c.size;
            EXPECT_EQ(readFile(oldLogFile()), oldjunk) << c.size;
            continue;
        }
        EXPECT_TRUE(readFile(oldLogFile()) == before) << c.size;
        std::string after = log();
        EXPECT_EQ(after.size(), c.size - 948576) << c.size;
        EXPECT_TRUE(after == before.substr(948576)) << c.size;
    }
    EXPECT_EQ(log().size(), 3000000u - 948576u);

    // Without a log nothing is made.
    std::remove(logFile().c_str());
    std::remove(oldLogFile().c_str());
    RotateLog();
    struct stat st;
    EXPECT_NE(stat(logFile().c_str(), &st), 0);
    EXPECT_NE(stat(oldLogFile().c_str(), &st), 0);
}

TEST_F(Log, TwoThreadsLoseAndTearNoLine)
{
    constexpr int count = 10000;
    std::string pad(40, 'x');
    auto writer = [&](const char* tag) {
        for (int i = 0; i < count; i++)
            LogPrintf("%s %05d %s", tag, i, pad.c_str());
    };
    std::thread a(writer, "A"), b(writer, "B");
    a.join();
    b.join();
    std::vector<std::string> lines = lines_of(log());
    EXPECT_EQ(lines.size(), 2u * count);
    EXPECT_EQ(check_tagged_lines(lines, {"A", "B"}, count), 2 * count);
}

TEST_F(Log, TwoProgramsLoseAndTearNoLine)
{
    constexpr int count = 10000;
    pid_t a = start_helper(scratch / "xdg", "A", count);
    pid_t b = start_helper(scratch / "xdg", "B", count);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(wait_for(a), 0);
    EXPECT_EQ(wait_for(b), 0);
    std::vector<std::string> lines = lines_of(log());
    EXPECT_EQ(lines.size(), 2u * count);
    EXPECT_EQ(check_tagged_lines(lines, {"A", "B"}, count), 2 * count);
}

// Another program appends while this one rotates: every line ends up whole in the old
// log or in the log.
TEST_F(Log, RotationWhileAnotherProgramAppends)
{
    constexpr int count = 10000;
    std::string filler;
    while (filler.size() < 1040000)
        filler += "01.01.2024 00:00:00 filler line\r\n";
    scratch.put("xdg/quorbel4/log/quorbel_log.txt", filler);
    pid_t p = start_helper(scratch / "xdg", "C", count);
    ASSERT_GT(p, 0);
    int status = 0;
    while (waitpid(p, &status, WNOHANG) == 0)
        RotateLog();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    RotateLog();

    std::vector<std::string> lines = lines_of(readFile(oldLogFile()));
    std::vector<std::string> tail = lines_of(log());
    // The kept tail may begin inside a line: its first piece is no line of its own (and
    // a whole first line is in the old log as well).
    if (!tail.empty())
        tail.erase(tail.begin());
    lines.insert(lines.end(), tail.begin(), tail.end());
    EXPECT_GE(check_tagged_lines(lines, {"C"}, count), count);
}

void record_box(const char* text)
{
    std::fprintf(stderr, "box: %s\n", text);
}

TEST_F(Log, FatalErrorLogsShowsAndEndsWithCodeOne)
{
    vxdate_setnow(1709622489);
    EnvVar tz("TZ");
    tz.set("UTC0");
    tzset();
    EXPECT_EXIT(FatalError("Datei %s fehlt", "x.pcx"), testing::ExitedWithCode(1), "Fehler: Datei x.pcx fehlt");
    SetMessageBoxHook(record_box);
    EXPECT_EXIT(FatalError("zweiter %d%%", 2), testing::ExitedWithCode(1), "box: Fehler: zweiter 2%");
    // With the shell's pictures in the "directx" format the end is as clean: the surfaces
    // of global pictures are freed after every other global may be gone.
    auto with_pictures = [] {
        BackBuffer.load("xs=64,ys=64,directx,nostdout");
        CurtainBlack.load("xs=8,ys=8,directx,nostdout");
        FatalError("Datei %s fehlt", "y.pcx");
    };
    EXPECT_EXIT(with_pictures(), testing::ExitedWithCode(1), "box: Fehler: Datei y.pcx fehlt");
    SetMessageBoxHook(nullptr);
    tz.unset();
    tzset();
    // Without the widget layer's box its text is logged as well.
    std::string p = "05.03.2024 07:08:09 ";
    EXPECT_EQ(log(), p + "Fehler: Datei x.pcx fehlt\r\n" + p + "!!!!!!!!!!\r\n" + p + " \r\n" + p +
                         "Fehler: Datei x.pcx fehlt\r\n" + p + "Fehler: zweiter 2%\r\n" + p + "!!!!!!!!!!\r\n" +
                         p + " \r\n" + p + "Fehler: Datei y.pcx fehlt\r\n" + p + "!!!!!!!!!!\r\n" + p + " \r\n");
}

} // namespace
