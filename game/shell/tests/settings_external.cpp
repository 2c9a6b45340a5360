// The settings table as another dBASE reader sees it: Debian's python3-dbfread.
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Fixture whose TearDown clears the settings values before the base fixture removes its folders,
// so that values set here do not carry into the next test.
class SettingsExternal : public ShellFolders {
protected:
    void TearDown() override
    {
        ForgetSettings();
        ShellFolders::TearDown();
    }
};

TEST_F(SettingsExternal, TableReadByDbfread)
{
    // Clears earlier values, then runs as D2. The settings folder is passed as both arguments, so
    // no picture set is found and row 6 keeps avatar001 with set 0.
    ForgetSettings();
    SelectEdition(EditionD2);
    SetUpFolders();
    std::string folder = settingsDir();
    LoadSettingsFrom(folder.c_str(), folder.c_str());
    // Each value lands in a cell the script checks. SoundSet[8] is the ninth Toene value,
    // CharsetDir[3] is the fourth Zeichensaetze field, and UseOwnCharset[1] is the second flag.
    // GameColorSetDir and CopyTotalEstimate fill D2's third and second fields, while the other
    // editions' fields keep 29360128 (28 MB).
    WinMode = 7;
    SoundSet[8] = 3;
    std::snprintf(CharsetDir[3], SetDirRoom, "charset012");
    UseOwnCharset[1] = true;
    std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game004");
    CopyTotalEstimate = 5000;
    ASSERT_TRUE(SaveSettingsTo(folder.c_str()));
    SelectEdition(EditionD1);

    // Strict decoding fails on any byte that dbfread cannot decode. Every row is padded with empty
    // strings to 12 fields, row 10 is wholly empty, and 'ok' is printed only when every assert
    // passes.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], char_decode_errors='strict')
assert t.field_names == ['C%d' % i for i in range(12)], t.field_names
assert all(f.type == 'C' and f.length == 241 for f in t.fields), [(f.type, f.length) for f in t.fields]
assert t.header.numrecords == 50, t.header.numrecords
rows = [[r['C%d' % i] for i in range(12)] for r in t]
assert len(rows) == 50, len(rows)
def row(*values):
    return list(values) + [''] * (12 - len(values))
want = [
    row('WinMode', '7'),
    row('Framedivider', '0'),
    row('SoundOn', '1'),
    row('Ueberschrift', '0'),
    row('Toene', '1', '1', '1', '1', '1', '1', '1', '1', '3'),
    row('StufenSet', '0'),
    row('BilderSet', '0', 'avatar001'),
    row('Zeichensaetze', 'charset002', 'charset003', 'charset001', 'charset012'),
    row('UseOwnCharset', '0', '1', '0', '0'),
    row('Graphicsets', 'graphic_game001', 'graphic_menu001', 'graphic_game004', 'graphic_game001'),
    row(),
    row('EstimatedTAmount', '29360128', '5000', '29360128'),
] + [row()] * 38
for i, (got, exp) in enumerate(zip(rows, want)):
    assert got == exp, (i, got, exp)
print('ok')
)";
    std::string file = scratch.put("check.py", script);
    // 2>&1 puts a Python traceback into the output, which the expectations below print on failure.
    std::string cmd = "/usr/bin/python3 " + file + " " + folder + "/settings-d.dbf 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    int status = pclose(p);
    // Both a zero exit status and the exact text "ok\n" are needed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(out, "ok\n");
}

} // namespace
