// After a passed level at the last difficulty the player's settings table, read by
// python3-dbfread, holds the next level at difficulty 1.
#include "game/d2/tests/support/d2_run.h"
#include "game/shell/tests/support/run_python.h"

#include <gtest/gtest.h>

namespace {

// The helper process plays one level with three right answers, then exits. The saved settings
// table is then read by Python's dbfread, outside the game's own code, to check the stored level
// and difficulty.
TEST(D2GameExternal, ThePassedLevelIsInThePlayersTable)
{
    ScratchDir scratch;
    GameRun run(scratch, D2_GAMEHELPER);
    d2run::prepare(run, "Baum,Baun\r\nMaus,Mauz\r\nHund,Hunt\r\n", "");
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 3");
    run.at(3550, "answers right right right");
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    run.at(40000, "state next");
    run.at(40100, "key escape");
    run.at(42000, "key f10");
    int rc = run.run();
    if (rc != 0)
        ADD_FAILURE() << run.failure();
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(run.report("next_level"), "2");
    // Strict cp1252 decoding makes any byte outside that encoding fail the read. The script prints
    // each row's first three fields joined by commas, with rows separated by ';'.
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(';'.join(','.join(r['C%d' % i] for i in range(3)) for r in t))
)";
    std::string rows = RunPython(scratch, script, run.dataDir() + "/data-d2/anna/settings.dbf");
    // Only the rows before the one starting "Level" are compared: "Stufe" should hold 2 and
    // "Schwierigkeit" 1.
    EXPECT_EQ(rows.substr(0, rows.find(";Level")), "Stufe,2,;Schwierigkeit,1,") << rows;
}

} // namespace
