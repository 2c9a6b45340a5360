// The game of edition D1 whole, in its own process on virtual time: the menu starts a
// game over the fixture program folder with the shipped first character set, the start
// button begins the round, and the first word comes through its intro, is shown, sinks
// behind its underscores, its first letter falls and is dropped on its place by a click,
// the next one is discarded by the space key; Escape returns to the menu.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The level set "levels001" in the data folder: level 1 shows each word 0.5 s.
void writeLevelSet(const std::string& data, const std::string& words = "Haus\r\nBaum\r\nMaus\r\nHund\r\n")
{
    std::string set = data + "/levels001";
    fs::create_directories(set);
    vxXBase t;
    ASSERT_TRUE(t.create((set + "/levels01.dbf").c_str(), 20, 13, 101));
    const char* values[][2] = {{"1", "50"}, {"2", "3"}, {"3", "2"}, {"4", "3000"}, {"5", "100"}, {"6", "500"},
                               {"10", "normal"}, {"11", "keine"}, {"12", "1000"}, {"13", "1000"}};
    for (auto& v : values)
        t.writeField(v[1], std::atoi(v[0]), 1);
    t.close();
    std::ofstream(set + "/woerter01.txt", std::ios::binary) << words;
}

// The fixture program folder with the shipped first character set (in whichever folder
// the settings name) and the short level set.
void prepare(GameRun& run)
{
    BuildGameProgramFolder(run.program.path());
    for (const char* folder : {"/charset001", "/charset002"})
        fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", run.program.path() + folder,
                 fs::copy_options::recursive);
    writeLevelSet(run.dataDir());
}

// The words of "wrd.txt" that the game's start wrote, each once.
std::set<std::string> pickedWords(GameRun& run)
{
    std::set<std::string> words;
    std::istringstream lines(ScratchDir::read(run.dataDir() + "/wrd.txt"));
    for (std::string line; std::getline(lines, line);)
        words.insert(line.substr(0, line.find(',')));
    return words;
}

// prepare, and the menu starts Anna's game of level 1 at once.
void startAnnasGame(GameRun& run)
{
    prepare(run);
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
}

TEST(D1Game, TheFirstWordComesThroughItsIntroToTheFallingLetters)
{
    ScratchDir scratch;
    GameRun run(scratch, D1_GAMEHELPER);
    startAnnasGame(run);
    std::string screen = scratch / "shown.pcx";
    run.at(3500, "state waiting");
    run.at(3550, "watch 1001 " + screen);
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    run.at(11000, "state word");
    run.at(11050, "droptarget");
    run.at(11150, "releasetarget");
    run.at(13500, "state first");
    run.at(13550, "key space");
    run.at(14300, "state second");
    run.at(14400, "key escape");
    run.at(16800, "state menu");
    run.at(16900, "key f10");
    int rc = run.run();
    if (rc != 0)
        ADD_FAILURE() << run.failure(6000);
    ASSERT_EQ(rc, 0);

    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_EQ(run.report("waiting_phase"), "20");
    EXPECT_EQ(run.report("watched_phase"), "1001");
    EXPECT_EQ(run.report("word_phase"), "2020");
    EXPECT_EQ(run.report("word_word"), run.report("watched_word"));
    EXPECT_EQ(run.report("word_built"), "    ");
    // The clicked letter slid to its place, dropped and was right; the next one falls.
    EXPECT_EQ(run.report("first_phase"), "2020");
    std::string word = run.report("word_word"), first = run.report("first_built");
    ASSERT_EQ(first.size(), word.size());
    EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 3) << first;
    for (size_t i = 0; i < word.size(); i++)
        EXPECT_TRUE(first[i] == ' ' || first[i] == word[i]) << first;
    // The discarded letter cost only time.
    EXPECT_EQ(run.report("second_phase"), "2020");
    EXPECT_EQ(run.report("second_built"), first);
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");
    EXPECT_EQ(run.report("menu_active"), "0");

    std::string log = run.log();
    for (const char* line : {"Lade Spielkonfiguration", "  wortzeigezeit=50", "  1000 W\xF6rter gelesen",
                             "Neues Wort: ", "Start gedr\xFC""ckt", "-------------------- Spielende",
                             "DrehSpiegelTab ", "Lade Unterstrich: load=", "  Randbreite="})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    size_t letters = 0;
    for (size_t at = log.find("InitNextBuchstabe"); at != std::string::npos; at = log.find("InitNextBuchstabe", at + 1))
        letters++;
    EXPECT_EQ(letters, 3u);
    std::string words = ScratchDir::read(run.dataDir() + "/wrd.txt");
    EXPECT_EQ(std::count(words.begin(), words.end(), '\n'), 1000);

    // The shown word stands in the word row of the field: letter pixels (not the field's
    // colour) in the row's cells, only the field above it.
    ASSERT_EQ(run.report("watched_saved"), "1");
    vxImage got;
    ASSERT_TRUE(got.load("load=%s,truecolor,nostdout", screen.c_str()));
    auto px = [&](int x, int y) { return uint32_t(got.getPixel(x, y)) & 0xFFFFFF; };
    const int fieldX = 388, fieldY = 12, cell = 56, baseline = 501 - cell;
    int letterPixels = 0, above = 0;
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < 621; x++) {
            letterPixels += px(fieldX + x, fieldY + baseline + y) != uint32_t(game_folder::GameField) &&
                            px(fieldX + x, fieldY + baseline + y) != uint32_t(game_folder::SeparatorLine);
            above += px(fieldX + x, fieldY + 100 + y) != uint32_t(game_folder::GameField);
        }
    EXPECT_GT(letterPixels, 200);
    EXPECT_EQ(above, 0);
    // The four letters lie in the middle cells (x 168 .. 392 of the field).
    for (int y = 0; y < cell; y++)
        for (int x : {0, 100, 160, 400, 600}) {
            uint32_t p = px(fieldX + x, fieldY + baseline + y);
            EXPECT_TRUE(p == uint32_t(game_folder::GameField) || p == uint32_t(game_folder::SeparatorLine))
                << x << "," << y;
        }
    // Kept beside the build for a look.
    fs::copy_file(screen, std::string(VEXA_BINARY_DIR) + "/d1game_shown.pcx", fs::copy_options::overwrite_existing);
}

// Word files as teachers save them: in Windows-1252, in UTF-8 with and without its mark,
// as a German spreadsheet's CSV (semicolons between the columns); a character without a
// Windows-1252 form stands as '?' and the log names it. The game plays the words.
TEST(D1Game, WordFilesAsTeachersSaveThem)
{
    struct Case {
        const char* name;
        std::string words;
        std::set<std::string> picked;
        const char* logged;   // a line the start logs, or nullptr
    } cases[] = {
        {"Windows-1252", "K\xe4se\r\nB\xe4r\r\n", {"K\xe4se", "B\xe4r"}, nullptr},
        {"UTF-8", "K\xC3\xA4" "se\r\nB\xC3\xA4r\r\n", {"K\xe4se", "B\xe4r"}, nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBFK\xC3\xA4" "se\r\nB\xC3\xA4r\r\n", {"K\xe4se", "B\xe4r"}, nullptr},
        {"CSV", "\xEF\xBB\xBFK\xC3\xA4" "se;Kase;\r\nB\xC3\xA4r;Ber;\r\n", {"K\xe4se", "B\xe4r"}, nullptr},
        {"a character without a Windows-1252 form", "K\xC3\xA4" "se\nAy\xC5\x9F" "e\n", {"K\xe4se", "Ay?e"},
         "  Zeile 2: das Zeichen U+015F gibt es im Spiel nicht, es steht als \"?\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        GameRun run(scratch, D1_GAMEHELPER);
        prepare(run);
        writeLevelSet(run.dataDir(), c.words);
        run.lines.push_back("menu");
        run.at(150, "startgame Anna anna 1 1");
        run.at(3500, "tapstart");
        run.at(11000, "state word");
        run.at(11100, "key f10");
        ASSERT_EQ(run.run(), 0) << run.output();
        EXPECT_EQ(run.report("startgame"), "1");
        EXPECT_EQ(pickedWords(run), c.picked);
        EXPECT_EQ(c.picked.count(run.report("word_word")), 1u) << run.report("word_word");
        if (c.logged) {
            EXPECT_NE(run.log().find(c.logged), std::string::npos);
        }
    }
}

// Touchpad taps (press and release within one frame, no move before): one on the start
// button begins the round, one on the word cell drops the falling letter there.
TEST(D1Game, TapsStartTheRoundAndDropALetter)
{
    ScratchDir scratch;
    GameRun run(scratch, D1_GAMEHELPER);
    startAnnasGame(run);
    run.at(3500, "state waiting");
    run.at(3600, "tapstart");
    run.at(11000, "state word");
    run.at(11050, "taptarget");
    run.at(13500, "state first");
    run.at(13600, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("waiting_phase"), "20");
    EXPECT_EQ(run.report("word_phase"), "2020");
    std::string word = run.report("word_word"), first = run.report("first_built");
    ASSERT_EQ(first.size(), word.size());
    EXPECT_EQ(std::count(first.begin(), first.end(), ' '), 3) << first;
    EXPECT_NE(run.log().find("Start gedr\xFC""ckt"), std::string::npos);
}

// Taps (press and release at one instant) on the info button and on the main-menu
// button act as clicks do: the help slides down, a tap on the field takes it away, and
// the game ends to the menu. They were judged against a pressed flag that only a draw
// sets, which a tap never meets.
TEST(D1Game, TapsOnTheInfoAndMainMenuButtonsAct)
{
    ScratchDir scratch;
    GameRun run(scratch, D1_GAMEHELPER);
    startAnnasGame(run);
    run.at(3500, "state waiting");
    run.at(3600, "tap 285 458");    // the info button (170 x 38 at 200, 439)
    run.at(6000, "tap 450 480");    // the field, away from the start button
    run.at(9000, "tap 104 458");    // the main-menu button (at 19, 439)
    run.at(12000, "state menu");
    run.at(12100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("waiting_phase"), "20");
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");
    std::string log = run.log();
    for (const char* line : {"Zeige Info an", "Hauptmenue gedr\xFC""ckt", "-------------------- Spielende"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Start gedr\xFC""ckt"), std::string::npos);
}

// Two arrow presses in quick succession move the letter two cells; "S" and "X" typed with
// Shift (or Caps Lock) mirror and discard as "s" and "x" do.
TEST(D1Game, QuickArrowPressesAndCapitalKeys)
{
    ScratchDir scratch;
    GameRun run(scratch, D1_GAMEHELPER);
    startAnnasGame(run);
    run.at(3500, "tapstart");
    run.at(3600, "when 2020 letter before");
    run.at(3600, "when +0 key right");
    run.at(3600, "when +10 key right");
    run.at(3600, "when +600 letter moved");
    run.at(3600, "when +0 char S");
    run.at(3600, "when +100 letter mirrored");
    run.at(3600, "when +0 char X");
    run.at(3600, "when +20 letter discarded");
    run.at(25000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    ASSERT_NE(run.report("discarded_fallx"), "") << run.failure();
    int before = std::atoi(run.report("before_fallx").c_str()), moved = std::atoi(run.report("moved_fallx").c_str());
    EXPECT_EQ(moved - before, 2 * std::atoi(run.report("before_cell").c_str()));
    EXPECT_EQ(run.report("moved_moving"), "0");
    static constexpr int mirrored[8] = {4, 7, 6, 5, 0, 3, 2, 1};
    int orientation = std::atoi(run.report("before_orientation").c_str());
    EXPECT_EQ(run.report("mirrored_orientation"), std::to_string(mirrored[orientation & 7]));
    EXPECT_EQ(run.report("mirrored_discarding"), "0");
    EXPECT_EQ(run.report("discarded_discarding"), "1");
}

} // namespace
