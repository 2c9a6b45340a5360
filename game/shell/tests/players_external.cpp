// A new player's settings table as another dBASE reader sees it: Debian's
// python3-dbfread.
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/run_python.h"
#include "game/shell/tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using PlayersExternal = ShellFolders;

// Returns the script's printed line: records separated by ';', and each record's first four
// columns by ','.
std::string dbfread(const ScratchDir& scratch, const std::string& table)
{
    // Strict cp1252 decoding lets any byte outside Windows-1252 break the read, and the asserts
    // demand five records and five character fields of length 201.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
assert t.header.numrecords == 5, t.header.numrecords
assert len(t.fields) == 5 and all(f.type == 'C' and f.length == 201 for f in t.fields)
print(';'.join(','.join(r['C%d' % i] for i in range(4)) for r in t))
)";
    return RunPython(scratch, script, table);
}

TEST_F(PlayersExternal, ANewPlayersTableReadByDbfread)
{
    SetUpFolders();
    ChdirDataDir();
    SelectEdition(EditionD1);
    // The name is written in Windows-1252 bytes; dbfread decodes them, so the expected text holds
    // the same letters in UTF-8.
    std::snprintf(LevelSets.rows[0].name, SetNameRoom, "Gr\xFCne W\xF6rter");
    std::snprintf(LevelSets.rows[0].folder, SetFolderRoom, "levels020");
    LevelSets.count = 1;
    ASSERT_TRUE(MakeNewPlayer("J\xFCrgen", 0));
    LevelSets.count = 0;
    EXPECT_EQ(dbfread(scratch, std::string(DataDir) + "/data-d1/j_rgen/settings.dbf"),
              "Stufe,1,,;Schwierigkeit,1,,;Level erhoehen,1,,;Woerterset,Gr\xC3\xBCne W\xC3\xB6rter,levels020,;"
              "durchgespielt,0,,\n");
}

} // namespace
