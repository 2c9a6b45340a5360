// The player's settings table that raising the level writes, as another dBASE reader
// sees it: Debian's python3-dbfread.
#include "game/shell/folders.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/run_python.h"
#include "game/shell/tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using RoundExternal = ShellFolders;

// Runs a Python script on the table and returns its printout: the first three columns of the first
// five rows, fields joined by commas and rows by semicolons.
std::string dbfread(const ScratchDir& scratch, const std::string& table)
{
    // The script decodes strictly as cp1252 and asserts 20 records, each field of character type
    // and length 251.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
assert t.header.numrecords == 20, t.header.numrecords
assert all(f.type == 'C' and f.length == 251 for f in t.fields), [(f.type, f.length) for f in t.fields]
rows = [[r['C%d' % i] for i in range(3)] for r in t]
print(';'.join(','.join(r) for r in rows[:5]))
)";
    return RunPython(scratch, script, table);
}

TEST_F(RoundExternal, RaisedLevelsReadByDbfread)
{
    SetUpFolders();
    ChdirDataDir();
    std::string player = std::string(DataDir) + "/data-d1/jan";
    std::filesystem::create_directories(player);
    // PlayerDir is relative, so it only resolves because of the chdir into the data folder above.
    std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/jan");
    std::snprintf(WordSetName, sizeof WordSetName, "Gr\xFC" "ne W\xF6rter");
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels011");
    LevelUp = true;
    struct Case {
        int32_t level, difficulty;
        const char* rows;
    } cases[] = {
        {1, 1, "Stufe,1,;Schwierigkeit,2,;Level erhoehen,1,;Woerterset,Gr\xC3\xBCne W\xC3\xB6rter,levels011;"
               "durchgespielt,0,\n"},
        {1, 3, "Stufe,2,;Schwierigkeit,1,;Level erhoehen,1,;Woerterset,Gr\xC3\xBCne W\xC3\xB6rter,levels011;"
               "durchgespielt,0,\n"},
        {12, 3, "Stufe,12,;Schwierigkeit,3,;Level erhoehen,1,;Woerterset,Gr\xC3\xBCne W\xC3\xB6rter,levels011;"
                "durchgespielt,1,\n"},
    };
    for (const Case& c : cases) {
        // The table is removed before each case so that RaiseLevel creates it anew and each case
        // reads only its own write.
        std::filesystem::remove(player + "/settings.dbf");
        Level = c.level;
        Difficulty = c.difficulty;
        // The done flag is reset, so only the case starting at level 12, difficulty 3 expects
        // durchgespielt 1.
        AllLevelsDone = 0;
        RaiseLevel();
        EXPECT_EQ(dbfread(scratch, player + "/settings.dbf"), c.rows) << c.level << "/" << c.difficulty;
    }
}

} // namespace
