// The values of a level's column and their conversions, and the steps of the level
// configuration every edition shares: a missing or damaged table or word file.
#include "game/shell/round/levelvalues.h"
#include "game/shell/tests/support/game_screen_fixture.h"
#include "vexa/core/dbase/xbase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A level set "levels001" in the data folder whose table the test writes, the player
// "data-d1/anna" at level 3.
class LevelTable : public GameScreenTest {
protected:
    void SetUp() override
    {
        loadPanels = false;
        GameScreenTest::SetUp();
        std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels001");
        std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/anna");
        setFolder = dataDir() + "/levels001";
        std::filesystem::remove_all(setFolder);
        std::filesystem::create_directories(setFolder);
        std::filesystem::create_directories(dataDir() + "/data-d1/anna");
        Level = 3;
    }
    void TearDown() override
    {
        table.close();
        LevelSetName[0] = 0;
        Difficulty = 1;
        GameScreenTest::TearDown();
    }

    // "levels01.dbf" of 20 records and 13 fields, each value of the level's column (3) set
    // by a row of (record, text), and opened: the column as an edition reads it.
    LevelColumn column(const std::vector<std::pair<int, std::string>>& values, LevelLog log = LevelLogRead)
    {
        std::string name = setFolder + "/levels01.dbf";
        table.close();
        EXPECT_TRUE(table.create(name.c_str(), 20, 13, 101));
        for (const auto& [record, text] : values)
            table.writeField(text.c_str(), record, 3);
        table.close();   // written out
        EXPECT_TRUE(table.open(name.c_str()));
        return LevelColumn{&table, 3, log};
    }
    void writeWords(const std::string& bytes)
    {
        std::ofstream(setFolder + "/woerter03.txt", std::ios::binary) << bytes;
    }
    // A whole line of the log (each ends with CR LF), logged since the last look.
    bool logged(const std::string& line)
    {
        return log().find(" " + line + "\r\n", seen) != std::string::npos;
    }
    void lookFromHere() { seen = log().size(); }

    vxXBase table;
    std::string setFolder;
    size_t seen = 0;
};

TEST_F(LevelTable, CountsTimesAndFlagsOfTheColumn)
{
    LevelColumn c = column({{1, "40"}, {2, "-3"}, {4, "3005"}, {5, "-25"}, {6, "1"}, {7, "x"}, {8, "0"}}, LevelLogRead);
    EXPECT_EQ(LevelCount(c, 1), 40);
    EXPECT_EQ(LevelCount(c, 2), -3);
    EXPECT_EQ(LevelTicks(c, LevelRecordTargetTime), 300);   // milliseconds to logic ticks
    EXPECT_EQ(LevelTicks(c, LevelRecordPunishTime), -2);
    EXPECT_EQ(LevelCount(c, 9), 0);   // an empty cell
    EXPECT_TRUE(LevelFlag(c, 6));
    EXPECT_FALSE(LevelFlag(c, 7));
    EXPECT_FALSE(LevelFlag(c, 8));
    EXPECT_EQ(LevelNotBelowZero(-1), 0);
    EXPECT_EQ(LevelNotBelowZero(0), 0);
    EXPECT_EQ(LevelNotBelowZero(17), 17);
}

// A value below 0 is stored as 0 and logged as read (D1, D3) or as stored (D2).
TEST_F(LevelTable, ValuesBelowZeroAreStoredAsZeroAndLoggedAsTheEditionSays)
{
    const std::vector<std::pair<int, std::string>> values = {
        {2, "-3"}, {3, "4"}, {5, "-250"}, {6, "1500"}, {7, "-90"}};
    struct Case {
        LevelLog log;
        std::vector<std::string> lines;
    } cases[] = {
        {LevelLogRead,
         {"  -3 W\xF6rter", "  erfolgskontrolle_cnt=4", "  punishtime=-25", "  waitright=150", "  waitwrong=-9"}},
        {LevelLogStored,
         {"  0 W\xF6rter", "  erfolgskontrolle_cnt=4", "  punishtime=0", "  waitright=150", "  waitwrong=0"}},
    };
    for (const Case& k : cases) {
        LevelColumn c = column(values, k.log);
        lookFromHere();
        WordsPerRound = 99;
        punishtime = 99;
        LevelReadRoundCounts(c);
        LevelReadPunishTime(c);
        LevelReadAnswerTimes(c, 6, 7);
        EXPECT_EQ(WordsPerRound.load(), 0);
        EXPECT_EQ(erfolgskontrolle_cnt.load(), 4);
        EXPECT_EQ(punishtime.load(), 0);
        EXPECT_EQ(waitright.load(), 150);
        EXPECT_EQ(waitwrong.load(), 0);
        for (const std::string& line : k.lines)
            EXPECT_TRUE(logged(line)) << line;
    }
    std::atomic<bool> flag{false};
    lookFromHere();
    LevelStoreFlag(flag, true, "  flagge=%d");
    EXPECT_TRUE(flag.load());
    EXPECT_TRUE(logged("  flagge=1"));
}

// Difficulty 1 reads no record of its own; 2 the middle one, 3 the hard one.
TEST_F(LevelTable, TheDifficultysRecords)
{
    LevelColumn c = column({{16, "1"}, {19, "0"}}, LevelLogRead);
    struct Case {
        int difficulty, record;
        bool mutilated;
    } cases[] = {{1, 0, false}, {2, 16, true}, {3, 19, false}, {0, 0, false}};
    for (const Case& k : cases) {
        Difficulty = k.difficulty;
        verstuemmelterlaubt = !k.mutilated;
        lookFromHere();
        EXPECT_EQ(LevelDifficultyRecord(16, 19), k.record) << k.difficulty;
        LevelReadMutilated(c, 16, 19);
        EXPECT_EQ(verstuemmelterlaubt.load(), k.mutilated) << k.difficulty;
        EXPECT_TRUE(logged(k.mutilated ? "  verstuemmelterlaubt=1" : "  verstuemmelterlaubt=0")) << k.difficulty;
    }
}

TEST_F(LevelTable, WithoutTableOrWordsThereIsNoGame)
{
    static int32_t picks[WordTableSize];
    auto load = [] { return LoadLevelTableAndWords([](vxXBase&, int) {}, picks); };
    EXPECT_FALSE(load());
    EXPECT_TRUE(logged("  Konfiguration existiert nicht!"));
    EXPECT_TRUE(logged("  " + setFolder + "/levels01.dbf"));

    column({{2, "5"}});
    table.close();
    writeWords("\r\n\r\n");
    EXPECT_FALSE(load());
    EXPECT_TRUE(logged("  0 W\xF6rter in der W\xF6rterdatei"));
}

// A failed load says which file of the set failed and how, for the message the pupil or
// teacher sees (a damaged table was reported as a missing set or word file).
TEST_F(LevelTable, AFailedLoadNamesTheFileAndWhy)
{
    static int32_t picks[WordTableSize];
    std::snprintf(LevelSetName, sizeof LevelSetName, "Klasse 3");
    const std::string set = " des Spielstufensets \"Klasse 3\" (levels001) ";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string want;
    } cases[] = {
        {"no table", [] {}, "Die Datei \"levels01.dbf\"" + set + "fehlt."},
        {"a folder in the table's place", [&] { std::filesystem::create_directories(setFolder + "/levels01.dbf"); },
         "Die Datei \"levels01.dbf\"" + set + "ist keine Datei, sondern ein Ordner."},
        {"damaged table",
         [&] {
             std::filesystem::remove(setFolder + "/levels01.dbf");
             std::ofstream(setFolder + "/levels01.dbf", std::ios::binary) << "kaputt, keine Tabelle";
         },
         "Die Datei \"levels01.dbf\"" + set + "ist besch\xE4" "digt oder kann nicht gelesen werden."},
        {"no word file", [&] { column({{2, "5"}}), table.close(); }, "Die W\xF6rterdatei \"woerter03.txt\"" + set + "fehlt."},
        {"a folder in the word file's place",
         [&] { std::filesystem::create_directories(setFolder + "/woerter03.txt"); },
         "Die W\xF6rterdatei \"woerter03.txt\"" + set + "ist keine Datei, sondern ein Ordner."},
        {"empty word file",
         [&] {
             std::filesystem::remove(setFolder + "/woerter03.txt");
             writeWords("\r\n");
         },
         "Die W\xF6rterdatei \"woerter03.txt\"" + set + "enth\xE4lt keine W\xF6rter."},
        {"loaded", [&] { writeWords("w0,x\r\nw1,x\r\n"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        EXPECT_EQ(LoadLevelTableAndWords([](vxXBase&, int) {}, picks), c.want.empty());
        EXPECT_EQ(TakeLevelLoadProblem(), c.want);
    }
}

} // namespace
