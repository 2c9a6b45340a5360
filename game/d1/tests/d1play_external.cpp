// After the fast level passed at difficulty 1, the player's settings table, read by
// python3-dbfread, holds the same level at difficulty 2.
#include "game/d1/tests/support/d1_play.h"
#include "game/shell/tests/support/run_python.h"

#include <gtest/gtest.h>

namespace {

TEST(D1PlayExternal, ThePassedLevelIsInThePlayersTable)
{
    d1play::Play p;
    GameRun& run = p.run;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3500, "pressstart");
    run.at(3600, "releasestart");
    run.at(3700, "play 0");
    run.at(60000, "playstate end");
    run.at(60100, "key escape");
    run.at(63000, "key f10");
    ASSERT_EQ(p.go(), 0);
    EXPECT_EQ(run.report("end_difficulty"), "2");
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
print(';'.join(','.join(r['C%d' % i] for i in range(3)) for r in t))
)";
    std::string rows = RunPython(p.scratch, script, p.player() + "/settings.dbf");
    EXPECT_EQ(rows.substr(0, rows.find(";Level")), "Stufe,1,;Schwierigkeit,2,") << rows;
}

} // namespace
