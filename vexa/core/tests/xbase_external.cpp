// Our tables checked by outside dBASE readers, and their tables opened by ours.
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/tests/support/run_command.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Debian's interpreter, which has the packaged dbf modules.
const char* python = "/usr/bin/python3";

// Runs a Python script with the arguments; its exit code, its output in out.
int run_python(const ScratchDir& dir, const std::string& script, const std::string& args, std::string* out)
{
    // The script is written to check.py in the scratch folder, and stderr is joined to the output,
    // so a failed Python assert shows up in the test message.
    std::string file = dir.put("check.py", script);
    return run_command(std::string(python) + " " + file + " " + args + " 2>&1", out);
}

// Sets the flag byte of record recno to '*', as a dBASE program deletes a record.
void delete_record(const std::string& file, int recno)
{
    FILE* f = fopen(file.c_str(), "r+b");
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_NE(f, nullptr);
    unsigned char h[12];
    ASSERT_EQ(fread(h, 1, 12, f), 12u);
    // Bytes 8-9 hold the header length and bytes 10-11 the record length, both little-endian; the
    // flag byte starts the record. For the table below, 129 + 1 * 34 puts record 1 at offset 163.
    long at = (h[8] | (h[9] << 8)) + (long)recno * (h[10] | (h[11] << 8));
    fseek(f, at, SEEK_SET);
    fputc('*', f);
    fclose(f);
}

} // namespace

TEST(XBaseExternal, OurTableReadByDbfread)
{
    ScratchDir dir;
    std::string file = dir / "ours.dbf";
    {
        vxXBase t;
        // No records, three fields of width 10; the script expects these to be stored as C0 to C2
        // with a length of 11 each.
        ASSERT_TRUE(t.create((dir / "ours").c_str(), 0, 3, 10));
        const char* rows[4][3] = {
            {"J\366rg", "K\366ln", "1"}, {"weg", "gel\366scht", "2"}, {"Stra\337e", "D\374sseldorf", "3"}, {"\304hre", "\334bel", "4"},
        };
        // Writing past the end appends, so this loop leaves four records.
        for (int r = 0; r < 4; r++)
            for (int f = 0; f < 3; f++)
                t.writeField(rows[r][f], r, f);
    }
    // Our open then counts three live records, while the header still says four, as the script
    // checks.
    delete_record(file, 1);
    {
        vxXBase t;
        ASSERT_TRUE(t.open(file.c_str()));
        EXPECT_EQ(t.getRecordCount(), 3);
    }
    // With strict decoding, any byte that is not valid cp1252 makes dbfread raise an error instead
    // of producing a wrong string.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
assert t.encoding == 'cp1252', t.encoding
assert t.field_names == ['C0', 'C1', 'C2'], t.field_names
assert [f.type for f in t.fields] == ['C'] * 3
assert [f.length for f in t.fields] == [11] * 3
assert t.header.numrecords == 4, t.header.numrecords
rows = [tuple(r.values()) for r in t]
want = [('J\u00f6rg', 'K\u00f6ln', '1'), ('Stra\u00dfe', 'D\u00fcsseldorf', '3'), ('\u00c4hre', '\u00dcbel', '4')]
assert rows == want, rows
gone = [tuple(r.values()) for r in t.deleted]
assert gone == [('weg', 'gel\u00f6scht', '2')], gone
print('ok')
)";
    std::string out;
    EXPECT_EQ(run_python(dir, script, file, &out), 0) << out;
    EXPECT_EQ(out, "ok\n");
}

TEST(XBaseExternal, TableOfAnotherProgramOpensInOurs)
{
    ScratchDir dir;
    std::string file = dir / "theirs.dbf";
    // The dbf package writes a dBASE III table with two character fields and one numeric field,
    // then marks the second row deleted.
    const char* make = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'name C(10); city C(20); n N(5,0)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('J\u00f6rg', 'K\u00f6ln', 5))
t.append(('Gone', 'Nowhere', 1))
t.append(('Stra\u00dfe', 'D\u00fcsseldorf', 42))
with t[1] as r:
    dbf.delete(r)
t.close()
print('ok')
)";
    std::string out;
    ASSERT_EQ(run_python(dir, make, file, &out), 0) << out;

    {
        vxXBase t;
        ASSERT_TRUE(t.open(file.c_str()));
        EXPECT_EQ(t.getFieldCount(), 3);
        // The deleted row is skipped, so live indexes 0 and 1 are the first and third rows.
        EXPECT_EQ(t.getRecordCount(), 2);
        EXPECT_EQ(t.getString(0, 0), "J\366rg");  // "Jörg"
        EXPECT_EQ(t.getString(0, 1), "K\366ln");  // "Köln"
        EXPECT_EQ(t.getInt(0, 2), 5);
        EXPECT_EQ(t.getString(1, 0), "Stra\337e");  // "Straße"
        EXPECT_EQ(t.getString(1, 1), "D\374sseldorf");  // "Düsseldorf"
        EXPECT_EQ(t.getInt(1, 2), 42);
        // Changed and extended by us, then read back by the other side.
        t.writeField("M\374nchen", 0, 1);  // "München"
        // Live index 2 is past the end, so this write appends a record, and dbfread lists it
        // third.
        t.writeField("Neu", 2, 0);
        t.writeField("Ulm", 2, 1);
        // Written into the N(5,0) field, and read back by dbfread as the number 7.
        t.setInt(2, 2, 7);
    }
    const char* check = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
rows = [tuple(r.values()) for r in t]
want = [('J\u00f6rg', 'M\u00fcnchen', 5), ('Stra\u00dfe', 'D\u00fcsseldorf', 42), ('Neu', 'Ulm', 7)]
assert rows == want, rows
print('ok')
)";
    out.clear();
    EXPECT_EQ(run_python(dir, check, file, &out), 0) << out;
}
