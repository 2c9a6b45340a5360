// dBASE tables: layout of created tables, fields, live records, appends, the header
// written back only after a change, and tables whose header does not fit the file.
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/tests/support/dbf_bytes.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class XBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The header date is the local date: fix the zone, so that it is 2024-06-15 anywhere.
        setenv("TZ", "UTC0", 1);
        tzset();
        vxdate_setnow(1718452800);   // 2024-06-15 12:00 UTC
    }
    void TearDown() override { vxdate_setnow(0); }

    // Sets the flag byte of record recno in the file to '*'.
    void delete_record(const std::string& file, int recno)
    {
        std::string b = ScratchDir::read(file);
        int hlen = (unsigned char)b[8] | ((unsigned char)b[9] << 8);
        int rlen = (unsigned char)b[10] | ((unsigned char)b[11] << 8);
        b[(size_t)(hlen + recno * rlen)] = '*';
        dir.put(file.substr(dir.path().size() + 1), b);
    }
    static uint32_t count_in_file(const std::string& file)
    {
        std::string b = ScratchDir::read(file);
        return (unsigned char)b[4] | ((unsigned char)b[5] << 8) | ((unsigned char)b[6] << 16) |
               ((uint32_t)(unsigned char)b[7] << 24);
    }

    ScratchDir dir;
};

} // namespace

TEST_F(XBaseTest, CreateWritesTheLayout)
{
    {
        vxXBase t;
        ASSERT_TRUE(t.create((dir / "t").c_str(), 2, 3, 10));
        EXPECT_EQ(t.getFieldCount(), 3);
        EXPECT_EQ(t.getRecordCount(), 2);
        EXPECT_EQ(t.getString(1, 2), "");
    }
    std::string b = ScratchDir::read(dir / "t.dbf");
    ASSERT_EQ(b.size(), 129u + 2 * 34);
    EXPECT_EQ(b[0], 3);
    EXPECT_EQ(b[1], 24);   // 2024: years since 1900, less 100
    EXPECT_EQ(b[2], 6);
    EXPECT_EQ(b[3], 15);
    EXPECT_EQ(count_in_file(dir / "t.dbf"), 2u);
    EXPECT_EQ((unsigned char)b[8] | ((unsigned char)b[9] << 8), 129);
    EXPECT_EQ((unsigned char)b[10] | ((unsigned char)b[11] << 8), 34);
    EXPECT_EQ(b[29], 3);
    EXPECT_EQ(b.substr(12, 17), std::string(17, '\0'));
    for (int f = 0; f < 3; f++) {
        std::string d = b.substr((size_t)(32 + 32 * f), 32);
        std::string name = "C" + std::to_string(f);
        EXPECT_EQ(d.substr(0, 11), name + std::string(11 - name.size(), '\0'));
        EXPECT_EQ(d[11], 'C');
        EXPECT_EQ(d[16], 11);
        EXPECT_EQ(d[17], 0);
    }
    EXPECT_EQ(b[128], 0x0D);
    for (int r = 0; r < 2; r++) {
        EXPECT_EQ(b[(size_t)(129 + 34 * r)], ' ');
        EXPECT_EQ(b.substr((size_t)(130 + 34 * r), 33), std::string(33, '\0'));
    }
    // ".DBF" in the name is kept as it is.
    vxXBase u;
    EXPECT_TRUE(u.create((dir / "U.DBF").c_str(), 0, 1, 0));
    EXPECT_TRUE(access((dir / "U.DBF").c_str(), F_OK) == 0);
    EXPECT_FALSE(u.create((dir / "z").c_str(), 1, 0, 10));   // no fields
    EXPECT_FALSE(u.create((dir / "no/such/z").c_str(), 1, 1, 10));
}

TEST_F(XBaseTest, CreateRefusesSizesTheHeaderCannotHold)
{
    struct Case {
        int records, fields, width;
    } cases[] = {
        {1, 1, 2147483647},      // width + 1 past the int range
        {1, 1, 65535},           // a record longer than 65535 bytes
        {1, 2147483647, 1},      // 32 x fields past the int range
        {1, 400, 1},             // a header longer than 10000 bytes
        {1, 1, -1},
    };
    for (auto& c : cases) {
        vxXBase t;
        EXPECT_FALSE(t.create((dir / "big").c_str(), c.records, c.fields, c.width))
            << c.fields << " fields of width " << c.width;
        EXPECT_EQ(t.getFieldCount(), 0);
    }
    vxXBase t;   // the widest record that fits
    ASSERT_TRUE(t.create((dir / "wide").c_str(), 1, 1, 65533));
    t.writeField("end", 0, 0);
    EXPECT_EQ(t.getString(0, 0), "end");
}

TEST_F(XBaseTest, FieldsAreCutAndPadded)
{
    vxXBase t;
    ASSERT_TRUE(t.create((dir / "w").c_str(), 1, 2, 4));   // fields of width 5
    t.writeField("abc", 0, 0);
    t.writeField("12345678", 0, 1);
    EXPECT_EQ(t.getString(0, 0), "abc");
    EXPECT_EQ(t.getString(0, 1), "12345");
    char small[3];
    t.readField(small, sizeof small, 0, 1);
    EXPECT_STREQ(small, "12");
    t.setString(0, 0, "%d", -7);
    EXPECT_EQ(t.getInt(0, 0), -7);
    t.setInt(0, 1, 42);
    EXPECT_EQ(t.getInt(0, 1), 42);
    t.writeField("  9x", 0, 0);
    EXPECT_EQ(t.getInt(0, 0), 9);
    t.writeField("S\374\337", 0, 0);  // "Süß"
    EXPECT_EQ(t.getString(0, 0), "S\374\337");  // "Süß"
    t.writeField("none", 0, 0);
    EXPECT_EQ(t.getInt(0, 0), 0);
    t.close();
    std::string b = ScratchDir::read(dir / "w.dbf");
    EXPECT_EQ(b.substr(b.size() - 10), "none 42   ");
    // Out of range and closed: empty texts, no writes.
    EXPECT_EQ(t.getString(0, 0), "");
    ASSERT_TRUE(t.open((dir / "w.dbf").c_str()));
    EXPECT_EQ(t.getString(5, 0), "");
    EXPECT_EQ(t.getString(0, 9), "");
    EXPECT_EQ(t.getString(-1, 0), "");
    t.writeField("x", 0, 9);
    t.writeField("x", -1, 0);
    EXPECT_EQ(t.getRecordCount(), 1);
}

TEST_F(XBaseTest, WritingPastTheEndAppends)
{
    vxXBase t;
    ASSERT_TRUE(t.create((dir / "a").c_str(), 2, 1, 9));
    t.writeField("five", 5, 0);
    EXPECT_EQ(t.getRecordCount(), 6);
    EXPECT_EQ(t.getString(5, 0), "five");
    EXPECT_EQ(t.getString(3, 0), "");   // appended records are blank
    EXPECT_EQ(count_in_file(dir / "a.dbf"), 6u);   // in the file before any close
}

TEST_F(XBaseTest, DeletedRecordsAreSkippedAndReused)
{
    {
        vxXBase t;
        ASSERT_TRUE(t.create((dir / "d").c_str(), 0, 1, 9));
        for (int i = 0; i < 4; i++)
            t.setString(i, 0, "row%d", i);
    }
    delete_record(dir / "d.dbf", 1);
    delete_record(dir / "d.dbf", 2);
    vxXBase t;
    ASSERT_TRUE(t.open((dir / "d.dbf").c_str()));
    EXPECT_EQ(t.getRecordCount(), 2);
    EXPECT_EQ(t.getString(0, 0), "row0");
    EXPECT_EQ(t.getString(1, 0), "row3");
    EXPECT_EQ(t.physicalRecord(1), 3);
    EXPECT_EQ(t.liveIndex(2), -1);
    // The next appends take the deleted records first, in file order.
    EXPECT_EQ(t.appendRecord(), 1);
    EXPECT_EQ(t.lastAppended, 1);
    // Writing past the end adds records at the end, so no record that was there is
    // overwritten (taking record 2 would have put row3 at live index 3).
    t.writeField("new", 3, 0);
    EXPECT_EQ(t.lastAppended, 4);
    EXPECT_EQ(t.getRecordCount(), 4);
    EXPECT_EQ(t.getString(2, 0), "row3");
    EXPECT_EQ(t.getString(3, 0), "new");
    EXPECT_EQ(t.getString(1, 0), "");
    EXPECT_EQ(t.appendRecord(), 2);   // record 2 is still free for the next append
    EXPECT_EQ(t.getString(3, 0), "row3");
    t.close();
    EXPECT_EQ(ScratchDir::read(dir / "d.dbf").size(), 33u + 32 + 5 * 11);

    // A table this object created appends at the end only.
    vxXBase c;
    ASSERT_TRUE(c.create((dir / "e").c_str(), 3, 1, 3));
    c.close();
    delete_record(dir / "e.dbf", 0);
    ASSERT_TRUE(c.open((dir / "e.dbf").c_str()));
    EXPECT_EQ(c.appendRecord(), 2);
    EXPECT_EQ(c.lastAppended, 3);
}

TEST_F(XBaseTest, OtherFieldTypesHaveWidthZero)
{
    std::string row = std::string(" ") + "ab" + "20240102" + "  7" + "T";
    dir.put("o.dbf", dbf_bytes({{"A", 'C', 2}, {"D", 'D', 8}, {"N", 'N', 3}, {"L", 'L', 1}}, {row}));
    vxXBase t;
    ASSERT_TRUE(t.open((dir / "o.dbf").c_str()));
    EXPECT_EQ(t.getFieldCount(), 4);
    EXPECT_EQ(t.fieldWidth(1), 0);
    EXPECT_EQ(t.getString(0, 0), "ab");
    EXPECT_EQ(t.getString(0, 1), "");
    // The 'D' field counts as width 0, so the fields after it start where it starts.
    EXPECT_EQ(t.getString(0, 2), "202");
    EXPECT_EQ(t.getString(0, 3), "4");
}

TEST_F(XBaseTest, HeaderIsWrittenBackOnlyAfterAChange)
{
    std::string row = std::string(" ") + "hello";
    std::string orig = dbf_bytes({{"S", 'C', 5}}, {row});
    std::string file = dir.put("h.dbf", orig);
    {
        vxXBase t;
        ASSERT_TRUE(t.open(file.c_str()));
        EXPECT_EQ(t.getString(0, 0), "hello");
    }
    EXPECT_EQ(ScratchDir::read(file), orig);   // the old date stays
    {
        vxXBase t;
        ASSERT_TRUE(t.open(file.c_str()));
        t.writeField("bye", 0, 0);
    }
    std::string b = ScratchDir::read(file);
    EXPECT_EQ(b[1], 24);
    EXPECT_EQ(b[2], 6);
    EXPECT_EQ(b[3], 15);
    EXPECT_EQ(b.substr(b.size() - 5), "bye  ");
}

TEST_F(XBaseTest, AppendsKeepTheCountInTheFile)
{
    std::string file = dir / "c.dbf";
    vxXBase t;
    ASSERT_TRUE(t.create(file.c_str(), 1, 2, 5));
    for (int i = 1; i <= 3; i++) {
        t.setString(i, 1, "r%d", i);
        // As if the program ended here: another reader sees every record written.
        vxXBase other;
        ASSERT_TRUE(other.open(file.c_str()));
        EXPECT_EQ(other.getRecordCount(), i + 1);
        EXPECT_EQ(other.getString(i, 1), "r" + std::to_string(i));
    }
}

TEST_F(XBaseTest, BrokenHeadersFailCleanly)
{
    std::string row = std::string(" ") + "abc" + "12";
    std::string good = dbf_bytes({{"A", 'C', 3}, {"B", 'C', 2}}, {row, row});
    auto with = [&](size_t at, std::string bytes) {
        std::string b = good;
        b.replace(at, bytes.size(), bytes);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"shorter than a header", good.substr(0, 20)},
        {"header length past the file", with(8, std::string("\xff\x00", 2))},
        {"header length above 10000", with(8, std::string("\x20\x4e", 2))},
        {"zero fields", with(8, std::string("\x21\x00", 2))},
        {"no terminator", with(32 + 64, "X")},
        {"header length off the terminator", with(8, std::string("\x81\x00", 2))},
        {"record count past the file", with(4, std::string("\x03\x00\x00\x00", 4))},
        {"record count of 400 million", with(4, std::string("\x00\x84\xd7\x17", 4))},
        {"record count of 4 billion", with(4, std::string("\xff\xff\xff\xff", 4))},
        {"record length 0", with(10, std::string("\x00\x00", 2))},
        {"field wider than the record", with(32 + 32 + 16, std::string("\x09\x00", 2))},
        {"field width of 65535", with(32 + 16, std::string("\xff\xff", 2))},
        {"records cut short", good.substr(0, good.size() - 3)},
    };
    for (auto& c : cases) {
        std::string file = dir.put("bad.dbf", c.bytes);
        vxXBase t;
        testing::internal::CaptureStdout();
        bool ok = t.open(file.c_str());
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(out.rfind("vxXBase::open: ", 0), 0u) << c.what << ": " << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.what;
        EXPECT_EQ(t.getRecordCount(), 0) << c.what;
        EXPECT_EQ(t.getString(0, 0), "") << c.what;
        t.writeField("x", 0, 0);   // on a table that failed to open: nothing
        EXPECT_EQ(ScratchDir::read(file), c.bytes) << c.what;
    }
    // The good one, with an end-of-file byte as other programs write it, opens.
    vxXBase t;
    ASSERT_TRUE(t.open(dir.put("good.dbf", good + "\x1a").c_str()));
    EXPECT_EQ(t.getRecordCount(), 2);
    EXPECT_EQ(t.getString(1, 1), "12");
    // A missing file fails without a word.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(t.open((dir / "none.dbf").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(XBaseTest, ReadOnlyTablesAreNotWritten)
{
    std::string file = dir.put("r.dbf", dbf_bytes({{"A", 'C', 3}}, {" abc"}));
    chmod(dir.path().c_str(), 0755);
    chmod(file.c_str(), 0444);
    std::string before = ScratchDir::read(file);
    // Root may write any file: the check runs in a child as an ordinary user.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(10);
        vxXBase t;
        if (!t.open(file.c_str()))
            _exit(11);
        if (!t.readOnly)
            _exit(12);
        t.writeField("xyz", 0, 0);
        t.writeField("xyz", 3, 0);
        if (t.appendRecord() != -1 || t.getRecordCount() != 1 || t.getString(0, 0) != "abc")
            _exit(13);
        t.close();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ScratchDir::read(file), before);
}

TEST_F(XBaseTest, FieldsAnotherProgramWroteAreReadFresh)
{
    // A narrow field and one wider than a small read buffer.
    std::string wide(300, 'w');
    std::vector<std::string> rows;
    for (int r = 0; r < 50; r++)
        rows.push_back(" " + std::string("r" + std::to_string(r) + "   ").substr(0, 4) + wide);
    std::string file = dir.put("shared.dbf", dbf_bytes({{"A", 'C', 4}, {"B", 'C', 300}}, rows));

    vxXBase reader;
    ASSERT_TRUE(reader.open(file.c_str()));
    EXPECT_EQ(reader.getString(0, 0), "r0");
    EXPECT_EQ(reader.getString(40, 1), wide);

    // Another program opens the table while ours stays open, writes, closes and ends.
    auto in_other_program = [&](auto body) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            vxXBase writer;
            if (!writer.open(file.c_str()))
                _exit(11);
            _exit(body(writer) ? 0 : 12);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
    };
    in_other_program([](vxXBase& w) {
        w.writeField("neu", 0, 0);     // the record just read
        w.writeField("fern", 40, 0);   // one further on in the file
        w.writeField("breit", 40, 1);
        return true;
    });
    EXPECT_EQ(reader.getString(0, 0), "neu");
    EXPECT_EQ(reader.getString(40, 0), "fern");
    EXPECT_EQ(reader.getString(40, 1), "breit");

    // A record read whole is read fresh too: nothing of an earlier read is kept.
    std::vector<uint8_t> record;
    ASSERT_TRUE(reader.readRecord(40, record));
    in_other_program([](vxXBase& w) {
        w.writeField("nach", 40, 0);
        return true;
    });
    ASSERT_TRUE(reader.readRecord(40, record));
    EXPECT_EQ(reader.recordField(record, 0), "nach");
    EXPECT_EQ(reader.recordField(record, 1), "breit");

    // And the other way round: what ours writes, the other program reads at once.
    reader.writeField("mein", 1, 0);
    in_other_program([](vxXBase& w) { return w.getString(1, 0) == "mein" && w.getString(0, 0) == "neu"; });
    reader.close();
}

TEST_F(XBaseTest, RecordsReadWholeGiveTheFieldReadsTexts)
{
    // Blanks and a zero byte end a text; a deleted record is skipped like in field reads.
    std::vector<std::string> rows = {std::string(" ab  x\0yz", 10), "*gone gone", " 12345abcd", " c        "};
    std::string file = dir.put("whole.dbf", dbf_bytes({{"A", 'C', 5}, {"B", 'C', 4}, {"N", 'N', 0}}, rows));
    vxXBase t;
    ASSERT_TRUE(t.open(file.c_str()));
    ASSERT_EQ(t.getRecordCount(), 3);
    std::vector<uint8_t> record;
    for (int r = 0; r < t.getRecordCount(); r++) {
        ASSERT_TRUE(t.readRecord(r, record)) << r;
        for (int f = 0; f < 3; f++) {
            EXPECT_EQ(t.recordField(record, f), t.getString(r, f)) << r << " " << f;
            char small[3];
            t.recordField(record, f, small, sizeof small);   // cut to fit, as readField cuts
            char want[3];
            t.readField(want, sizeof want, r, f);
            EXPECT_STREQ(small, want);
        }
    }
    EXPECT_EQ(t.recordField(record, 0), "c");
    EXPECT_EQ(t.recordField(record, 3), "");   // no such field
    EXPECT_FALSE(t.readRecord(3, record));
    EXPECT_TRUE(record.empty());
    EXPECT_EQ(t.recordField(record, 0), "");   // not a whole record
    EXPECT_FALSE(t.readRecord(-1, record));
    t.close();
    EXPECT_FALSE(t.readRecord(0, record));
}

namespace {

// Rows of a table of a 4-character field A and a 300-character field B (records of 305
// bytes: a pass block holds a few hundred); row r has "r<r>" in A, and deleted rows a '*'.
std::vector<std::string> wide_rows(int n, const std::vector<int>& deleted = {})
{
    std::vector<std::string> rows;
    for (int r = 0; r < n; r++) {
        bool gone = std::find(deleted.begin(), deleted.end(), r) != deleted.end();
        std::string a = ("r" + std::to_string(r) + "    ").substr(0, 4);
        rows.push_back((gone ? "*" : " ") + a + std::string(300, (char)('a' + r % 26)));
    }
    return rows;
}

const std::vector<DbfField> wide_fields = {{"A", 'C', 4}, {"B", 'C', 300}};

} // namespace

TEST_F(XBaseTest, APassGivesEveryLiveRecordAsTheRecordReadsDo)
{
    // Several blocks, deleted records at the start, the end and around a block's end.
    const int n = 1000;
    const int perblock = vxxbase_passblock / 305;
    std::vector<int> deleted = {0, perblock - 1, perblock, 2 * perblock + 1, n - 1};
    std::string file = dir.put("pass.dbf", dbf_bytes(wide_fields, wide_rows(n, deleted)));
    vxXBase t;
    ASSERT_TRUE(t.open(file.c_str()));
    ASSERT_EQ(t.getRecordCount(), n - (int)deleted.size());
    std::vector<uint8_t> record, want;
    EXPECT_EQ(t.nextRecord(record), -1);   // no pass started
    for (int round = 0; round < 2; round++) {   // a pass may follow a pass
        t.startPass();
        int given = 0;
        for (int i; (i = t.nextRecord(record)) >= 0; given++) {
            ASSERT_EQ(i, given);
            ASSERT_TRUE(t.readRecord(i, want));
            ASSERT_EQ(record, want) << i;
        }
        EXPECT_EQ(given, t.getRecordCount());
        EXPECT_TRUE(record.empty());
        EXPECT_EQ(t.nextRecord(record), -1);   // the pass is over
    }
    t.startPass();
    ASSERT_EQ(t.nextRecord(record), 0);
    t.endPass();
    EXPECT_EQ(t.nextRecord(record), -1);
    t.startPass();
    t.close();
    EXPECT_EQ(t.nextRecord(record), -1);
}

TEST_F(XBaseTest, APassNeverServesAStaleBlock)
{
    // Record 3 is deleted; the whole table fits one block.
    std::string file = dir.put("stale.dbf", dbf_bytes(wide_fields, wide_rows(10, {3})));
    vxXBase t, other;
    ASSERT_TRUE(t.open(file.c_str()));
    ASSERT_TRUE(other.open(file.c_str()));
    std::vector<uint8_t> record;
    t.startPass();
    ASSERT_EQ(t.nextRecord(record), 0);   // the block holds every record now

    // Another handle changes records the block holds: single reads see the file as it is.
    other.writeField("neu", 1, 0);
    other.writeField("anders", 5, 1);
    EXPECT_EQ(t.getString(1, 0), "neu");
    ASSERT_TRUE(t.readRecord(5, record));
    EXPECT_EQ(t.recordField(record, 1), "anders");

    // What this handle writes, the pass gives: a field of a record ahead, a deleted
    // record taken again by an append, and records appended past the block.
    t.writeField("mein", 2, 0);
    ASSERT_EQ(t.appendRecord(), 3);   // record 3 again, blank
    t.writeField("hinten", 11, 1);    // appends records 10 and 11
    ASSERT_EQ(t.nextRecord(record), 1);
    ASSERT_EQ(t.nextRecord(record), 2);
    EXPECT_EQ(t.recordField(record, 0), "mein");
    EXPECT_EQ(t.recordField(record, 1), std::string(300, 'c'));
    ASSERT_EQ(t.nextRecord(record), 3);
    EXPECT_EQ(record, std::vector<uint8_t>(305, ' '));
    int last = -1;
    for (int i; (i = t.nextRecord(record)) >= 0;)
        last = i;
    EXPECT_EQ(last, 11);
    EXPECT_TRUE(record.empty());
    // (nextRecord gave -1 and record 11's bytes are gone: read it again.)
    ASSERT_TRUE(t.readRecord(11, record));
    EXPECT_EQ(t.recordField(record, 1), "hinten");

    // A new pass reads the file afresh, also one started in the middle of a pass: the
    // other handle's writes are there.
    t.startPass();
    ASSERT_EQ(t.nextRecord(record), 0);
    other.writeField("danach", 1, 1);
    t.startPass();
    ASSERT_EQ(t.nextRecord(record), 0);
    ASSERT_EQ(t.nextRecord(record), 1);
    EXPECT_EQ(t.recordField(record, 0), "neu");
    EXPECT_EQ(t.recordField(record, 1), "danach");
    // And nothing of the pass outlives it: after it, a single read is fresh.
    t.endPass();
    other.writeField("weg", 1, 0);
    EXPECT_EQ(t.getString(1, 0), "weg");
}

TEST_F(XBaseTest, APassEndsWhereACutFileEnds)
{
    // Another program cuts the table in the middle of the pass's second block, inside a
    // record: the pass gives the whole records that are left, then ends.
    const int perblock = vxxbase_passblock / 305;
    std::string file = dir.put("cut.dbf", dbf_bytes(wide_fields, wide_rows(3 * perblock)));
    vxXBase t;
    ASSERT_TRUE(t.open(file.c_str()));
    std::vector<uint8_t> record;
    t.startPass();
    ASSERT_EQ(t.nextRecord(record), 0);
    const int left = perblock + 7;
    ASSERT_EQ(truncate(file.c_str(), 33 + 64 + (off_t)left * 305 + 100), 0);
    int given = 1;
    while (t.nextRecord(record) >= 0) {
        EXPECT_EQ(t.recordField(record, 0), "r" + std::to_string(given));
        given++;
    }
    EXPECT_EQ(given, left);
    EXPECT_TRUE(record.empty());
}
