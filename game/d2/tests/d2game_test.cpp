// The game of edition D2 whole, in its own process on virtual time: a test player
// answers a word wrong, lets one run out and answers one right; the round passes the
// level, and the game starts again at level 2 with the small letters. A second run takes
// an exception's reading as right and shows it.
#include "game/d2/tests/support/d2_run.h"
#include "game/shell/tests/support/shipped_run.h"
#include "game/shell/charset/glyphorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace d2run;

size_t after(const std::string& text, const std::string& part, size_t from)
{
    size_t at = text.find(part, from);
    return at == std::string::npos ? at : at + part.size();
}

TEST(D2Game, WrongLateAndRightWordsPassTheLevelAndTheSmallLettersFollow)
{
    ScratchDir scratch;
    GameRun run(scratch, D2_GAMEHELPER);
    prepare(run, "Baum,Baun\r\nMaus,Mauz\r\nHund,Hunt\r\n", "");
    std::string solution = scratch / "solution.pcx";
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 3");
    run.at(3500, "state waiting");
    run.at(3550, "answers wrong timeout right");
    run.at(3560, "watch 4001 " + solution);
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    run.at(60000, "state next");
    run.at(60100, "key escape");
    run.at(62500, "state menu");
    run.at(62600, "key f10");
    int rc = run.run();
    if (rc != 0)
        ADD_FAILURE() << run.failure();
    ASSERT_EQ(rc, 0);

    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_EQ(run.report("waiting_phase"), "20");
    EXPECT_EQ(run.report("waiting_chs_xs"), "80");
    for (int i = 1; i <= 3; i++)
        EXPECT_NE(run.report("answer_" + std::to_string(i) + "_shown"), "") << i;
    // The level passed: level 2 waits at the start button with the small sheets.
    EXPECT_EQ(run.report("next_phase"), "20");
    EXPECT_EQ(run.report("next_level"), "2");
    EXPECT_EQ(run.report("next_chs_xs"), "56");
    EXPECT_EQ(run.report("next_chs_ys"), "56");
    EXPECT_EQ(run.report("next_slot2"), "charset003");
    EXPECT_EQ(run.report("next_slot4"), "charset002");
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");

    // The order: a wrong click, the timeout, a right click, with their sounds; the
    // level's success, the restart's small letters.
    std::string log = run.log();
    size_t at = 0;
    for (const char* line : {"  verstuemmelterlaubt=1", "InitGame ok", "  falsch clickedidx=", "Spiele Ton 2",
                             "  Timeout", "Spiele Ton 2", "  richtig clickedidx=", "Spiele Ton 1",
                             "  smallcharset=1", "  chs_xs=56 chs_ys=56", "-------------------- Spielende"}) {
        size_t next = after(log, line, at);
        EXPECT_NE(next, std::string::npos) << line;
        if (next != std::string::npos)
            at = next;
    }
    std::string times = ScratchDir::read(run.dataDir() + "/data-d2/anna/times.txt");
    EXPECT_FALSE(times.empty());

    // The solution of the wrong click, in the wrong sheet at the word's cells (80-pixel
    // cells, 4 letters: x 10 + 340, y 50 + 72), the mutilated sheet nowhere.
    ASSERT_EQ(run.report("watched_saved"), "1");
    std::string word = run.report("watched_word");
    ASSERT_EQ(word.size(), 4u);
    vxImage got;
    ASSERT_TRUE(got.load("load=%s,truecolor,nostdout", solution.c_str()));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(uint32_t(got.getPixel(10 + 340 + i * 80 + 5, 50 + 72 + 5)) & 0xFFFFFF,
                  uint32_t(Cell(GlyphOrderIndex((unsigned char)word[i]), Wrong)))
            << i;
    fs::copy_file(solution, std::string(VEXA_BINARY_DIR) + "/d2game_solution.pcx",
                  fs::copy_options::overwrite_existing);
}

TEST(D2Game, AnExceptionsReadingIsRightAndShownInTheRightSheet)
{
    ScratchDir scratch;
    GameRun run(scratch, D2_GAMEHELPER);
    prepare(run, "Feld,Fehd\r\n", "Feld Fehd Fehl\r\n");
    std::string shown = scratch / "right.pcx";
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3550, "answers exception");
    run.at(3560, "watch 3000 " + shown);
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    run.at(12000, "key escape");
    run.at(14000, "key f10");
    int rc = run.run();
    if (rc != 0)
        ADD_FAILURE() << run.failure();
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(run.report("answer_1_letter"), "3");
    EXPECT_EQ(run.report("watched_word"), "Fehl");
    std::string log = run.log();
    EXPECT_NE(log.find("  Ausnahme bestaetigt!"), std::string::npos);
    ASSERT_EQ(run.report("watched_saved"), "1");
    vxImage got;
    ASSERT_TRUE(got.load("load=%s,truecolor,nostdout", shown.c_str()));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(uint32_t(got.getPixel(10 + 340 + i * 80 + 5, 50 + 72 + 5)) & 0xFFFFFF,
                  uint32_t(Cell(GlyphOrderIndex((unsigned char)"Fehl"[i]), Right)))
            << i;
}

// Word files and exception lists as teachers save them: in Windows-1252, in UTF-8 with
// and without its mark, as a German spreadsheet's CSV (semicolons between the columns).
// The game shows the word's form and takes the exception's reading as right.
TEST(D2Game, WordFilesAndExceptionsAsTeachersSaveThem)
{
    const std::string mark = "\xEF\xBB\xBF", kaese = "K\xC3\xA4" "se";
    struct Case {
        const char* name;
        std::string words, exceptions;
        const char* shown;
        const char* accepted;
    } cases[] = {
        {"Windows-1252", "K\xe4se,Kase\r\n", "K\xe4se Kase Hase\r\n", "Kase", "Hase"},
        {"UTF-8", kaese + ",Kase\r\n", kaese + " Kase Hase\r\n", "Kase", "Hase"},
        {"UTF-8 with its mark", mark + kaese + ",Kase\r\n", mark + kaese + " Kase Hase\r\n", "Kase", "Hase"},
        {"UTF-8 with its mark, letters of ASCII only", mark + "Baum,Baun\r\n", mark + "Baum Baun Zaun\r\n", "Baun",
         "Zaun"},
        {"CSV", mark + kaese + ";Kase;;\r\n", kaese + ";Kase;Hase\r\n", "Kase", "Hase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        GameRun run(scratch, D2_GAMEHELPER);
        prepare(run, c.words, c.exceptions);
        run.lines.push_back("menu");
        run.at(150, "startgame Anna anna 1 1");
        run.at(3550, "answers exception");
        run.at(3560, "watch 3000 " + std::string(scratch / "right.pcx"));
        run.at(3600, "pressstart");
        run.at(3700, "releasestart");
        run.at(12000, "key escape");
        run.at(14000, "key f10");
        int rc = run.run();
        if (rc != 0)
            ADD_FAILURE() << run.failure();
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(run.report("startgame"), "1");
        EXPECT_EQ(run.report("answer_1_shown"), c.shown);
        EXPECT_EQ(run.report("watched_word"), c.accepted);
        std::string log = run.log();
        EXPECT_NE(log.find("  ok, 1 Ausnahmen"), std::string::npos);
        // The exception's word and form are the game's word and form (an exception is
        // tried only for its own).
        EXPECT_NE(log.find(std::string("Ausnahme pruefen: ") + c.shown + " " + c.accepted + "\r\n"), std::string::npos);
        EXPECT_NE(log.find("  Ausnahme bestaetigt!"), std::string::npos);
    }
}

// The shipped content (build/dist): "levels002" plays a round of level 1 (ten words at
// 80-pixel cells, one answered with the letter after the wrong one) without an error
// line.
TEST(D2Game, TheShippedLevelSetPlaysWithoutAnErrorLine)
{
#if defined(__SANITIZE_THREAD__)
    // The shipped pictures make a frame slow under the thread checker: it plays three words
    // of the round, the other builds the whole round.
    const bool wholeRound = false;
#else
    const bool wholeRound = true;
#endif
    ScratchDir scratch;
    GameRun run(scratch, D2_GAMEHELPER);
    ASSERT_TRUE(UseShippedContent(run, VEXA_DIST_DIR, "levels002")) << "no shipped content in " << VEXA_DIST_DIR;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3550, "answers right wrong right right right right right right right right");
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    int endAt = wholeRound ? 80000 : 30000;
    run.at(endAt, "state end");
    run.at(endAt + 100, "key escape");
    run.at(endAt + 3000, "key f10");
    int rc = run.run(600);
    if (rc != 0)
        ADD_FAILURE() << run.failure();
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_FALSE(run.report("answer_3_shown").empty());
    if (wholeRound) {
        EXPECT_FALSE(run.report("answer_10_shown").empty());   // a whole round played
        EXPECT_EQ(run.report("end_phase"), "20");               // the next round waits
    }
    std::string log = run.log();
    EXPECT_NE(log.find("  chs_xs=80 chs_ys=80"), std::string::npos);
    EXPECT_NE(log.find("  richtig clickedidx="), std::string::npos);
    // The letter after the wrong one is wrong unless one of the level set's exceptions
    // takes it (the words' order follows the clock).
    EXPECT_TRUE(log.find("  falsch clickedidx=") != std::string::npos ||
                log.find("  Ausnahme bestaetigt!") != std::string::npos);
    EXPECT_EQ(ErrorLinesIn(log), std::vector<std::string>{});
}

} // namespace
