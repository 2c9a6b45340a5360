// The crash report built from a settings folder: the logs in name order, the extra
// folder and file and where they may lie, and broken log folders (what is readable is
// shown, nothing blocks or overruns).
#include "tools/reports/crash/crashreport.h"

#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fixed creation time. SetUp sets TZ to UTC, so the head shows exactly the date and time that
// Head expects.
constexpr int64_t Moment = 1797244267;   // 14.12.2026 10:31:07 UTC
// The head for code 11 and address 0x7fff12345678. The code appears in hex after the date, so 11
// shows as "b", then '@', the address in hex, a blank and CRLF.
constexpr const char* Head = "QUORBEL Crash Report 14.12.2026 10:31:07 b@7fff12345678 \r\n";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test gets a fresh settings folder with an empty log subfolder. report() passes the same
// code, address and time that Head was written for.
struct CrashReportFolder : testing::Test {
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        fs::create_directory(settings / "log");
    }
    std::string report() { return BuildCrashReport(settings.path(), 11, 0x7fff12345678, Moment); }
    // Writes a file into the log subfolder, replacing any earlier file of that name.
    void log(const std::string& name, const std::string& bytes) { settings.put("log/" + name, bytes); }
    ScratchDir settings;
};

} // namespace

TEST_F(CrashReportFolder, HeadAndLogsInNameOrder)
{
    log("quorbel_log_old.txt", "alt 1\r\nalt 2\r\n");
    log("quorbel_log.txt", "##### Start #####\r\nneu\r\n");
    log("notes.TXT", "ohne Zeilenende");
    log("other.dat", "not a log");
    log("game.log", "log line\r\n");
    // .txt names in any case come first in name order, then game.log, and other.dat is left out.
    // Each file is framed by "+++ name" and "+++ -----". A file with no final line end, like
    // notes.TXT, gets CRLF added.
    EXPECT_EQ(report(), std::string(Head) +
                            "+++ notes.TXT\r\nohne Zeilenende\r\n+++ -----\r\n"
                            "+++ quorbel_log.txt\r\n##### Start #####\r\nneu\r\n+++ -----\r\n"
                            "+++ quorbel_log_old.txt\r\nalt 1\r\nalt 2\r\n+++ -----\r\n"
                            "+++ game.log\r\nlog line\r\n+++ -----\r\n");

    // Without arguments the code and the address are 0.
    std::string bare = BuildCrashReport(settings.path(), 0, 0, Moment);
    EXPECT_EQ(bare.substr(0, bare.find("\r\n")), "QUORBEL Crash Report 14.12.2026 10:31:07 0@0 ");
    // An address above 2^63 comes as a negative number: shown as its 64 bits.
    std::string high = BuildCrashReport("", 6, -16, Moment);
    // An empty settings path gives the head with no logs. The value -16 read as 64 bits is
    // fffffffffffffff0.
    EXPECT_EQ(high, "QUORBEL Crash Report 14.12.2026 10:31:07 6@fffffffffffffff0 \r\n");
}

TEST_F(CrashReportFolder, ExtraFolderAndFileOnlyInsideTheSettingsFolder)
{
    ScratchDir outside;
    outside.put("id_rsa", "PRIVATE KEY");
    outside.put("stolen.log", "secret log");
    fs::create_directory(settings / "projekte");
    settings.put("projekte/editor.log", "editor lief\r\n");
    settings.put("projekte/stand.txt", "Zeile 1\r\nZeile 2\rRest\nZeile 3");
    settings.put("reportmail.ini", "password=geheim\r\n");
    // A link inside the extra folder whose target lies outside the settings folder.
    fs::create_symlink(outside / "id_rsa", settings / "projekte/link.txt");

    // Each case writes these lines into quorbel_log.txt. "varneldir:" names an extra folder whose
    // logs are added, and "load CurrentProject=" names an extra file; both markers also count in
    // the middle of a line. In the first case, "Rest" after the lone CR is expected to be missing,
    // leaving "Zeile 2\r\nZeile 3".
    struct Case {
        const char* what;
        std::string lines;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"a relative folder and file inside",
         "varneldir: ../projekte\r\nload CurrentProject=stand.txt\r\n",
         {"+++ editor.log\r\neditor lief\r\n+++ -----\r\n", "+++ stand.txt\r\nZeile 1\r\nZeile 2\r\nZeile 3\r\n"},
         {"Rest"}},
        {"absolute names inside",
         "x varneldir: " + settings / "projekte" + "\r\nload CurrentProject=" + settings / "projekte/stand.txt" + "\r\n",
         {"+++ editor.log", "+++ " + settings / "projekte/stand.txt"},
         {}},
        {"a player's name that points at a key outside",
         "Spieler: load CurrentProject=" + outside / "id_rsa" + "\r\n",
         {},
         {"PRIVATE KEY", "id_rsa"}},
        {"a folder outside",
         "varneldir: " + outside.path() + "\r\n",
         {},
         {"secret log", "stolen.log"}},
        {"a folder that climbs out",
         "varneldir: ../../../../../../.." + outside.path() + "\r\nload CurrentProject=id_rsa\r\n",
         {},
         {"secret log", "PRIVATE KEY"}},
        {"a link inside that leads outside",
         "varneldir: ../projekte\r\nload CurrentProject=link.txt\r\n",
         {"+++ editor.log"},
         {"PRIVATE KEY"}},
        {"the mail settings are never taken",
         "load CurrentProject=../reportmail.ini\r\n",
         {},
         {"geheim"}},
    };
    for (const Case& c : cases) {
        // Rewriting the same log each time leaves no lines from the previous case behind.
        log("quorbel_log.txt", "start\r\n" + c.lines + "ende\r\n");
        std::string r = report();
        EXPECT_TRUE(contains(r, "+++ quorbel_log.txt\r\nstart\r\n")) << c.what << "\n" << r;
        for (const std::string& p : c.present)
            EXPECT_TRUE(contains(r, p)) << c.what << ": " << p << " missing in\n" << r;
        for (const std::string& a : c.absent)
            EXPECT_FALSE(contains(r.substr(r.find("ende\r\n")), a)) << c.what << ": " << a << " in\n" << r;
    }
}

TEST_F(CrashReportFolder, BrokenLogFoldersShowWhatIsReadable)
{
    // The readable a.txt that every case keeps, framed as usual.
    const std::string good = "+++ a.txt\r\nlesbar\r\n+++ -----\r\n";
    struct Case {
        const char* what;
        std::function<void(ScratchDir&)> make;
        std::vector<std::string> present, absent;
    } cases[] = {
        {"no log folder", [](ScratchDir& s) { fs::remove_all(s / "log"); }, {}, {"+++"}},
        {"log a file",
         [](ScratchDir& s) {
             fs::remove_all(s / "log");
             // Replaces the log folder with a plain file named log.
             s.put("log", "x");
         },
         {},
         {"+++"}},
        {"a FIFO", [](ScratchDir& s) { mkfifo((s / "log/x.txt").c_str(), 0600); }, {good}, {"x.txt"}},
        {"a folder named d.txt", [](ScratchDir& s) { fs::create_directory(s / "log/d.txt"); }, {good}, {"d.txt"}},
        {"a link to /dev/zero",
         [](ScratchDir& s) { fs::create_symlink("/dev/zero", s / "log/z.txt"); },
         {good},
         {"z.txt"}},
        {"a link to a log", [](ScratchDir& s) { fs::create_symlink(s / "log/a.txt", s / "log/b.txt"); }, {good},
         {"b.txt"}},
        {"NUL bytes", [](ScratchDir& s) { s.put("log/n.txt", std::string("x\0y\0\r\n", 6)); },
         {good, "+++ n.txt\r\nx y \r\n+++ -----\r\n"}, {}},
        {"names with '%' and a byte that is no UTF-8",
         [](ScratchDir& s) { s.put("log/100%s\xff.txt", "seltsam\r\n"); },
         {good, "+++ 100%s?.txt\r\nseltsam\r\n"}, {}},
        {"a name in UTF-8", [](ScratchDir& s) { s.put("log/Gr\xc3\xbc\xc3\x9f" "e.txt", "hallo\r\n"); },
         {"+++ Gr\xfc\xdf" "e.txt\r\n"}, {}},
    };
    for (const Case& c : cases) {
        // Each case uses its own folder, so no broken entry from an earlier case is carried over.
        ScratchDir s;
        fs::create_directory(s / "log");
        s.put("log/a.txt", "lesbar\r\n");
        c.make(s);
        std::string r = BuildCrashReport(s.path(), 11, 0x7fff12345678, Moment);
        // Whatever the log folder holds, the head comes out unchanged.
        EXPECT_EQ(r.substr(0, std::strlen(Head)), Head) << c.what;
        for (const std::string& p : c.present)
            EXPECT_TRUE(contains(r, p)) << c.what << ": " << p << " missing in\n" << r;
        for (const std::string& a : c.absent)
            EXPECT_FALSE(contains(r, a)) << c.what << ": " << a << " in\n" << r;
    }

    // A settings folder that is a file gives the head alone.
    ScratchDir s;
    std::string file = s.put("quorbel4", "x");
    // A settings path that names a file gives the head alone.
    EXPECT_EQ(BuildCrashReport(file, 11, 0x7fff12345678, Moment), Head);
}

TEST_F(CrashReportFolder, LongLogsAreCutToTheirLastWholeLines)
{
    // A log grown for days: its last 2,000,000 bytes, from the first whole line.
    std::string line = "25.11.2026 08:00:00 Wort geladen: Baum\r\n";   // 40 bytes
    std::string big;
    // Builds 500000 lines of 40 bytes, exactly 20000000 bytes, before the last line is added.
    for (int i = 0; big.size() < 20000000; i++)
        big += line;
    big += "letzte Zeile\r\n";
    log("a.txt", big);
    log("b.txt", big);
    // Three such logs, each far over the per-file limit, so the limit on all logs together also
    // takes effect.
    log("c.txt", big);
    std::string r = report();
    size_t a = r.find("+++ a.txt\r\n+++ (gek\374rzt: die ersten ");  // "+++ a.txt\r\n+++ (gekürzt: die ersten "
    ASSERT_NE(a, std::string::npos) << r.substr(0, 300);
    // The kept bytes begin after the line that carries the cut marker.
    size_t body = r.find("\r\n", r.find("gek\374rzt", a)) + 2;  // "gekürzt"
    size_t end = r.find("+++ -----", body);
    std::string kept = r.substr(body, end - body);
    EXPECT_LE(kept.size(), CrashReportFileMax);
    // The cut moves forward to the next line start, so the kept part is less than one 40-byte line
    // short of the limit.
    EXPECT_GT(kept.size(), CrashReportFileMax - line.size());
    // All the lines are the same, so this only passes if the cut fell on a line boundary.
    EXPECT_EQ(kept.substr(0, line.size()), line);   // a whole line first
    EXPECT_EQ(kept.substr(kept.size() - 14), "letzte Zeile\r\n");
    // The marker gives the number of dropped bytes, which is the log's size minus the kept bytes.
    EXPECT_TRUE(contains(r, "+++ (gek\374rzt: die ersten " + std::to_string(big.size() - kept.size()) +
                                " Bytes fehlen)\r\n"));

    // 4,500,000 bytes of logs in all: the third gets the rest, the cut marked.
    size_t logs = r.size() - std::strlen(Head);
    // The 400 bytes leave room for the "+++" frame lines and the cut markers.
    EXPECT_LE(logs, CrashReportLogMax + 400);
    EXPECT_GT(logs, CrashReportLogMax - 2 * line.size());
    size_t c = r.find("+++ c.txt\r\n+++ (gek\374rzt");  // "+++ c.txt\r\n+++ (gekürzt"
    ASSERT_NE(c, std::string::npos);
    // The report ends with c.txt's last line of 14 bytes and its 11-byte closing frame.
    EXPECT_EQ(r.substr(r.size() - 14 - 11), "letzte Zeile\r\n+++ -----\r\n");
}
