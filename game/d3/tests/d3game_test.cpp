// The game of edition D3 whole, in its own process on virtual time: the menu starts a
// game over the fixture program folder with a 48-pixel letter set whose cells carry
// their sheet and glyph in their colour, a test player answers the groups, the level is
// passed and the game starts again at the next one; a teacher's word file with stray
// blanks and too long groups; Escape while the passed level restarts.
#include "game/d1/common/glyphs.h"
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "game/shell/tests/support/shipped_run.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Cell = 48;
enum SheetCode { Normal = 1, Mutilated = 2, RightCode = 3, WrongCode = 4 };

// Cell k of a sheet: sheet code in the top byte, glyph index in the middle one.
constexpr uint32_t CellColour(int sheet, int k)
{
    return uint32_t(sheet) << 20 | uint32_t(k) << 8 | 0x40;
}
int sheetOf(uint32_t colour)
{
    return int(colour >> 20);
}
int glyphOf(uint32_t colour)
{
    return int(colour >> 8 & 0xFF);
}

void putSheet(const std::string& path, int sheet)
{
    vxImage s("xs=%d,ys=%d,truecolor,bgcolor=000000,nostdout", 16 * Cell, 4 * Cell);
    for (int k = 0; k < 64; k++) {
        int x = (k % 16) * Cell, y = (k / 16) * Cell;
        s.fillRect(x, y, Cell, Cell, int32_t(CellColour(sheet, k)));
        s.setPixel(x, y, 0);
    }
    ASSERT_TRUE(s.save("%s", path.c_str()));
}

// The letter set "charset001" (slot 3's default): the plain and the mutilated sheet,
// the right and the wrong sheet.
void putCharset(const std::string& program)
{
    std::string d = program + "/charset001/";
    fs::create_directories(d);
    putSheet(d + "chs01.pcx", Normal);
    putSheet(d + "chs02.pcx", Mutilated);
    putSheet(d + "right.pcx", RightCode);
    putSheet(d + "wrong.pcx", WrongCode);
}

// "levels003": three groups a round, one round to pass, a target of 2 s above the
// punish time of 0.5 s, a click wait of 1 s; the same at levels 1 and 2.
void writeLevelSet(const std::string& data, const std::string& words)
{
    std::string set = data + "/levels003";
    fs::create_directories(set);
    vxXBase t;
    ASSERT_TRUE(t.create((set + "/levels01.dbf").c_str(), 14, 13, 101));
    const char* values[][2] = {{"1", "1000"}, {"2", "3"}, {"3", "1"}, {"4", "2000"}, {"5", "500"},
                               {"6", "300"},  {"7", "300"}, {"9", "0"}, {"12", "0"}, {"13", "1"}};
    for (int level : {1, 2})
        for (auto& v : values)
            t.writeField(v[1], std::atoi(v[0]), level);
    t.close();
    for (const char* name : {"/woerter01.txt", "/woerter02.txt"})
        std::ofstream(set + name, std::ios::binary) << words;
}

void showFailure(GameRun& run, int rc)
{
    if (rc == 0)
        return;
    std::string l = run.log();
    ADD_FAILURE() << run.output() << l.substr(l.size() > 6000 ? l.size() - 6000 : 0);
}

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}

// The fixture program folder with the letter set, "levels003" with the words, the menu
// and a fixed clock.
void prepareRun(GameRun& run, const std::string& words)
{
    BuildGameProgramFolder(run.program.path());
    putCharset(run.program.path());
    writeLevelSet(run.dataDir(), words);
    run.lines.push_back("menu");
    run.at(100, "clock 1700000000");
}

class D3GameRun : public ::testing::Test {
protected:
    ScratchDir scratch;
    GameRun run{scratch, D3_GAMEHELPER};

    void prepare(const std::string& words) { prepareRun(run, words); }
};

TEST_F(D3GameRun, ARightAWrongAndATimedOutGroupPassTheLevel)
{
    prepare("Haus Hauss Hhaus\r\nBaum Bauum\r\nMaus Mauss Maaus Muas\r\n");
    run.at(150, "startgame Anna anna 1 3");
    run.at(3000, "play rwt");
    int rc = run.run();
    showFailure(run, rc);
    ASSERT_EQ(rc, 0);

    EXPECT_EQ(run.report("startgame"), "1");
    for (int g = 0; g < 3; g++) {
        std::string p = std::to_string(g) + "_";
        // At difficulty 3 the rows come from the mutilated sheet; each cell is its letter's.
        uint32_t sheet = uint32_t(std::stoul(run.report(p + "sheet")));
        EXPECT_EQ(sheetOf(sheet), Mutilated) << g;
        int glyph = glyphOf(sheet);
        EXPECT_TRUE(glyph == GlyphIndex('H') || glyph == GlyphIndex('B') || glyph == GlyphIndex('M')) << glyph;
        // The correct row turns to the right sheet after the right click, else the wrong one.
        uint32_t result = uint32_t(std::stoul(run.report(p + "result")));
        EXPECT_EQ(sheetOf(result), g == 0 ? RightCode : WrongCode) << g;
        EXPECT_EQ(run.report(p + "answer"), g == 0 ? "1" : "0") << g;
    }
    // The level passed: difficulty 3 of level 1 gives level 2 at difficulty 1.
    EXPECT_EQ(run.report("passed_level"), "2");
    EXPECT_EQ(run.report("passed_difficulty"), "1");
    EXPECT_EQ(run.report("passed_phase"), "20");
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");

    std::string log = run.log();
    for (const char* line : {"  richtig clickedidx=", "  falsch clickedidx=", "  Timeout\r\n", "wuerfeln...",
                             "CheckSuccess: erfolgskontrolle_cnt=1 checksuccesscnt=1", "  success!"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Wort passt nicht"), std::string::npos);
    size_t right = log.find("Spiele Ton 1"), wrong = log.find("Spiele Ton 2");
    EXPECT_NE(right, std::string::npos);
    EXPECT_LT(right, wrong);
    EXPECT_EQ(count(log, "Spiele Ton 2"), 2u);
    std::string player = run.dataDir() + "/data-d3/anna/";
    EXPECT_TRUE(fs::exists(player + "times.txt"));
    EXPECT_TRUE(fs::exists(player + "settings.dbf"));
}

TEST_F(D3GameRun, StrayBlanksSeparateOnceAndTooLongGroupsAreSkipped)
{
    // One group fits: every game meets a too long one before its third group.
    prepare(" Haus  Hauss\tHaaus\r\nabcdefghijklm abcdefghijkl\r\nabcdefghijklm,  abcdefghijk\r\n");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3000, "play rrr");
    int rc = run.run();
    showFailure(run, rc);
    ASSERT_EQ(rc, 0);
    std::string log = run.log();
    // The first line (a blank before it, two blanks and a tab between its spellings) is
    // one group of three rows.
    EXPECT_NE(log.find("\"Haaus\" correct=0"), std::string::npos);
    EXPECT_NE(log.find("Wort passt nicht: abcdefghijklm Anzahl=2"), std::string::npos);
    for (int g = 0; g < 3; g++)
        EXPECT_EQ(run.report(std::to_string(g) + "_answer"), "1") << g;
    EXPECT_EQ(run.report("passed_difficulty"), "2");
    EXPECT_EQ(run.report("menu_menu"), "1");
}

// Word files as teachers save them: in Windows-1252, in UTF-8 with and without its mark,
// as a German spreadsheet's CSV (semicolons between the columns). The group shows the
// spellings as written, and the right one is right.
TEST(D3Game, WordFilesAsTeachersSaveThem)
{
    const std::string mark = "\xEF\xBB\xBF", baer = "B\xC3\xA4r", baerr = "B\xC3\xA4rr";
    struct Case {
        const char* name;
        std::string words;
    } cases[] = {
        {"Windows-1252", "B\xe4r,B\xe4rr,Ber\r\n"},
        {"UTF-8", baer + "," + baerr + ",Ber\r\n"},
        {"UTF-8 with its mark", mark + baer + " " + baerr + " Ber\r\n"},
        {"CSV", mark + baer + ";" + baerr + ";Ber;;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        GameRun run(scratch, D3_GAMEHELPER);
        prepareRun(run, c.words);
        run.at(150, "startgame Anna anna 1 1");
        run.at(3000, "play rrr");
        int rc = run.run();
        showFailure(run, rc);
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(run.report("startgame"), "1");
        std::string log = run.log();
        for (const char* row : {"\"B\xe4r\" correct=1", "\"B\xe4rr\" correct=0", "\"Ber\" correct=0"})
            EXPECT_NE(log.find(row), std::string::npos) << row;
        EXPECT_EQ(count(log, " correct="), 3u * 2u * 3u);   // three rows logged twice a group
        for (int g = 0; g < 3; g++)
            EXPECT_EQ(run.report(std::to_string(g) + "_answer"), "1") << g;
        EXPECT_EQ(run.report("passed_difficulty"), "2");
    }
}

TEST_F(D3GameRun, EscapeWhileThePassedLevelRestartsEndsTheGame)
{
    prepare("Haus Hauss\r\nBaum Bauum\r\n");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3000, "play rrr");
    run.at(2900, "escapeat 5010");
    run.at(60000, "state end");
    run.at(60100, "key f10");
    int rc = run.run();
    showFailure(run, rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(run.report("escaped_phase"), "5010");
    EXPECT_EQ(run.report("end_menu"), "1");
    EXPECT_EQ(run.report("end_game"), "0");
    EXPECT_EQ(run.report("end_active"), "0");
}

TEST_F(D3GameRun, TheShippedLevelSetPlaysWithoutAnErrorLine)
{
#if defined(__SANITIZE_THREAD__)
    // The shipped pictures make a frame slow under the thread checker: it plays three groups
    // of the round, the other builds the whole round.
    const bool wholeRound = false;
#else
    const bool wholeRound = true;
#endif
    ASSERT_TRUE(UseShippedContent(run, VEXA_DIST_DIR, "levels003")) << "no shipped content in " << VEXA_DIST_DIR;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3000, "play rwrrrrrrrrrrrrrrrrrr");
    int endAt = wholeRound ? 100000 : 35000;
    run.at(endAt, "state end");
    run.at(endAt + 100, "key escape");
    run.at(endAt + 3000, "key f10");
    int rc = run.run(600);
    showFailure(run, rc);
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_EQ(run.report("0_answer"), "1");
    EXPECT_EQ(run.report("1_answer"), "0");
    EXPECT_FALSE(run.report("2_answer").empty());
    if (wholeRound) {
        EXPECT_FALSE(run.report("9_answer").empty());   // a whole round played
    }
    std::string log = run.log();
    EXPECT_NE(log.find("  chs_xs=48 chs_ys=48"), std::string::npos);
    EXPECT_EQ(ErrorLinesIn(log), std::vector<std::string>{});
}

} // namespace
