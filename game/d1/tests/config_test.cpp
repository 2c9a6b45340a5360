// Edition D1's level configuration: the fall speeds, the level table's values, the word
// lines and "wrd.txt", the parser of the word lines, the next word's layout and the
// sheets' alphabet.
#include "game/d1/common/glyphs.h"
#include "game/d1/common/wordphases.h"
#include "game/d1/config.h"
#include "game/d1/game.h"
#include "game/shell/boxes.h"
#include "game/shell/round/round.h"
#include "game/shell/round/wordlines.h"
#include "game/d1/tests/support/d1_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using D1Config = D1Game;

TEST(D1FallSpeed, ClampedAndDerived)
{
    struct Case {
        int32_t speed, pause, pixels;
    } cases[] = {{-5, 297, 3}, {1, 297, 3}, {50, 155, 5}, {100, 12, 10}, {130, 12, 10}};
    for (const Case& c : cases) {
        SetFallSpeed(c.speed);
        EXPECT_EQ(fallgeschwindigkeit.load(), c.pause) << c.speed;
        EXPECT_EQ(fallspeed.load(), c.pixels) << c.speed;
        EXPECT_EQ(linksrechtsspeed.load(), c.pixels) << c.speed;
    }
}

TEST_F(D1Config, TheLevelsColumnIsConverted)
{
    writeTable({{1, "40"}, {2, "12"}, {3, "4"}, {4, "3005"}, {5, "999"}, {6, "1500"}, {7, "1"}, {8, "0"},
                {9, "5"}, {10, "normal"}, {11, "x"}, {12, "2009"}, {13, "40"}, {15, "30"}, {16, "1"},
                {18, "70"}, {19, "0"}});
    writeWords(3);
    ASSERT_TRUE(LoadGameConfig());
    EXPECT_EQ(WordsPerRound.load(), 12);
    EXPECT_EQ(erfolgskontrolle_cnt.load(), 4);
    EXPECT_EQ(erfolgskontrolle_sek.load(), 300);
    EXPECT_EQ(punishtime.load(), 99);
    EXPECT_EQ(wortzeigezeit.load(), 150);
    EXPECT_TRUE(wortpermanent.load());
    EXPECT_FALSE(zielblinkt.load());
    EXPECT_EQ(richtigefuermauerweg.load(), 5);
    EXPECT_EQ(waitright.load(), 200);
    EXPECT_EQ(waitwrong.load(), 4);
    EXPECT_EQ(TimeBarMin.load(), 0);
    EXPECT_EQ(TimeBarMax.load(), 300);
    EXPECT_STREQ(TimesPath, "data-d1/anna/times.txt");
    EXPECT_TRUE(logged("  erfolgskontrolle_sek=300"));
    EXPECT_TRUE(logged("  Statistik: data-d1/anna/times.txt"));

    // The three difficulties: the speed and the mutilated letters of their records.
    struct Case {
        int difficulty;
        int32_t pause;
        bool mutilated;
    } cases[] = {{1, 184, false}, {2, 97, true}, {3, 12, false}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        ASSERT_TRUE(LoadGameConfig());
        EXPECT_EQ(fallgeschwindigkeit.load(), c.pause) << c.difficulty;
        EXPECT_EQ(verstuemmelterlaubt.load(), c.mutilated) << c.difficulty;
    }
    EXPECT_TRUE(logged("  Geschwindigkeit=110"));
}

TEST_F(D1Config, StartOrientationAndExtraLetters)
{
    struct Case {
        const char* orientation;
        const char* extra;
        bool turn, mirror, extraOn;
        const char* table;   // zusaetzlichezeichentab afterwards
    } cases[] = {
        {"normal", "keine", false, false, false, "xXbdpq"},
        {"gedreht", "x", true, false, true, "x"},
        {"gespiegelt+gedreht", "bdpqnu", true, true, true, "bdpqnu"},
        {"gespiegelt", "alle", false, true, true, "abcdefghijklmnopqrstuvwxyz"},
        {"", "allen", false, false, true, "abcdefghijklmnopqrstuvwxyz"},
        {"normal", "", false, false, false, "abcdefghijklmnopqrstuvwxyz"},   // empty: "keine", table kept
    };
    writeWords(1);
    std::snprintf(zusaetzlichezeichentab, sizeof zusaetzlichezeichentab, "xXbdpq");
    for (const Case& c : cases) {
        writeTable({{10, c.orientation}, {11, c.extra}});
        ASSERT_TRUE(LoadGameConfig());
        EXPECT_EQ(drehenerlaubt.load(), c.turn) << c.orientation;
        EXPECT_EQ(spiegelnerlaubt.load(), c.mirror) << c.orientation;
        EXPECT_EQ(auchzusaetzlichezeichen.load(), c.extraOn) << c.extra;
        EXPECT_STREQ(zusaetzlichezeichentab, c.table) << c.extra;
    }
}

TEST_F(D1Config, NegativeTimesAndCountsCountAsNothingAndAreLoggedAsRead)
{
    writeTable({{2, "-3"}, {3, "-1"}, {4, "-500"}, {5, "-20"}, {6, "-100"}, {9, "-2"}, {12, "-40"}, {13, "-9"}});
    writeWords(2);
    ASSERT_TRUE(LoadGameConfig());
    for (int32_t v : {WordsPerRound.load(), erfolgskontrolle_cnt.load(), erfolgskontrolle_sek.load(),
                      punishtime.load(), wortzeigezeit.load(), richtigefuermauerweg.load(), waitright.load(),
                      waitwrong.load()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(logged("  wortzeigezeit=-10"));
    EXPECT_TRUE(logged("  -3 W\xF6rter"));
}

TEST_F(D1Config, TheWordLinesPickEveryRowInFreshOrders)
{
    writeTable({{2, "5"}});
    writeWords(3);
    vxdate_setnow(1700000000);
    ASSERT_TRUE(LoadGameConfig());
    std::string bytes = wordFile();
    EXPECT_EQ(bytes, WordLinesKept());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1000);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_EQ(bytes.back(), '\n');
    // Under a fixed clock the draws are fixed: the first three lines.
    EXPECT_EQ(bytes.substr(0, bytes.find('\n', bytes.find('\n', bytes.find('\n') + 1) + 1) + 1),
              "w1,7,6\nw0,8,5\nw2,4,1\n");

    // Each block of three lines is a permutation of the three rows; exits 1..9 and
    // intros 1..6 all turn up.
    std::istringstream in(bytes);
    std::string line;
    std::set<std::string> block;
    std::set<int> exits, intros;
    int n = 0;
    while (std::getline(in, line)) {
        size_t a = line.find(','), b = line.rfind(',');
        block.insert(line.substr(0, a));
        exits.insert(std::stoi(line.substr(a + 1)));
        intros.insert(std::stoi(line.substr(b + 1)));
        if (++n % 3 == 0) {
            EXPECT_EQ(block.size(), 3u) << "block ending at line " << n;
            block.clear();
        }
    }
    EXPECT_EQ(exits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(intros, (std::set<int>{1, 2, 3, 4, 5, 6}));

    writeWords(1500);
    ASSERT_TRUE(LoadGameConfig());
    std::set<std::string> words;
    std::istringstream all(wordFile());
    while (std::getline(all, line))
        words.insert(line.substr(0, line.find(',')));
    EXPECT_EQ(words.size(), 1000u);

    ReadWords();
    EXPECT_EQ(WordCount.load(), 1000);
    EXPECT_TRUE(logged("  1000 W\xF6rter gelesen"));
}

TEST_F(D1Config, AFailedWriteOfTheWordFileIsLoggedAndTheGameKeepsItsWords)
{
    writeTable({{2, "5"}});
    writeWords(4);
    fs::create_directories(dataDir() + "/wrd.txt/blocked");   // a folder where the file goes
    ASSERT_TRUE(LoadGameConfig());
    EXPECT_TRUE(logged("  wrd.txt kann nicht geschrieben werden"));
    ReadWords();
    EXPECT_EQ(WordCount.load(), 1000);
    // No temporary file is left behind.
    for (const auto& e : fs::directory_iterator(dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(D1Config, WordLines)
{
    std::string longWord(150, 'q');
    std::string many;
    for (int i = 0; i < 1001; i++)
        many += "wort" + std::to_string(i) + ",2,3\n";
    struct Case {
        std::string bytes;
        std::vector<std::string> words;   // "word/exit/intro" of each entry
        const char* logLine;              // a line the parser logs ("" none)
    } cases[] = {
        {"ab,3,2\n", {"ab/3/2"}, ""},
        {"a,1,1\nab,3,2\n", {"ab/3/2"}, "Fehlerhafter Eintrag, ignoriert: a,1"},
        {"ohne Komma\nab,3,2\n", {"ab/3/2"}, ""},
        {"ab,3,4\nw,5\nxy,5\n", {"ab/3/4", "xy/5/4"}, "Fehlerhafter Eintrag, ignoriert: w,4"},
        {"  ab , 3 , 2 \r\n\n   \n\t\ncd,4,1", {"ab/3/2", "cd/4/1"}, ""},
        {"ab,0,1\ncd,10,2\nef,-4,3\ngh,9,6\n", {"ab/1/1", "cd/1/2", "ef/1/3", "gh/9/6"}, ""},
        {longWord + ",2,2\nab,3,2\n", {"ab/3/2"}, ""},
        {std::string(99, 'z') + ",2,2\n", {std::string(99, 'z') + "/2/2"}, ""},
        {std::string("a\0b,1\nab\0,3,2\ncd,4,1\n", 21), {"cd/4/1"}, ""},   // a line ends at a zero byte
    };
    for (const Case& c : cases) {
        ParseWordLines(c.bytes);
        std::vector<std::string> got;
        for (int i = 0; i < WordCount.load(); i++) {
            const WordEntry& e = WordTable[i];
            EXPECT_EQ(e.length, int32_t(std::strlen(e.word)));
            got.push_back(std::string(e.word) + "/" + std::to_string(e.exit) + "/" + std::to_string(e.intro));
        }
        EXPECT_EQ(got, c.words) << c.bytes.substr(0, 40);
        if (*c.logLine) {
            EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        }
    }
    ParseWordLines(many);
    EXPECT_EQ(WordCount.load(), 1000);
    EXPECT_STREQ(WordTable[999].word, "wort999");
}

// The next word at 56-pixel cells: its place in the row, its intro, and words that
// do not fit.
TEST_F(D1Config, TheNextWordIsLaidOutInTheRow)
{
    chs_xs = 56;
    chs_ys = 60;
    WallRows = 2;
    wortzeigezeit = 100;
    auto entry = [](int i, int length, int intro) {
        WordEntry& e = WordTable[i];
        std::snprintf(e.word, sizeof e.word, "%s", std::string(size_t(length), 'a').c_str());
        e.length = length;
        e.intro = intro;
        e.exit = 1;
    };
    struct Case {
        int length, intro;
        int32_t x, phase;
    } cases[] = {{1, 1, 280, 100}, {4, 2, 224, 110}, {11, 6, 0, 150}, {5, 0, 168, 100}, {5, 7, 168, 100},
                 {5, 5, 168, 140}, {5, 3, 168, 120}, {5, 4, 168, 130}};
    for (const Case& c : cases) {
        entry(0, c.length, c.intro);
        WordCount = 1;
        WordIndex = 0;
        NewWord();
        EXPECT_EQ(WordX.load(), c.x) << c.length;
        EXPECT_EQ(GamePhase.load(), c.phase) << c.intro;
        EXPECT_EQ(WordLength.load(), c.length);
        EXPECT_EQ(WordBaseline.load(), 501 - 120);
        EXPECT_TRUE(IntroFirstStep);
    }
    // Without a show time the underscores drop in.
    wortzeigezeit = 0;
    NewWord();
    EXPECT_EQ(GamePhase.load(), PhaseStartUnderscoreDrop);

    // A word too wide is skipped, wrapping at the table's end; an empty entry too.
    wortzeigezeit = 100;
    entry(0, 4, 1);
    entry(1, 0, 1);
    entry(2, 12, 1);
    WordCount = 3;
    WordIndex = 2;
    NewWord();
    EXPECT_EQ(WordIndex.load(), 0);
    EXPECT_STREQ(CurrentWord, "aaaa");
    EXPECT_TRUE(logged("Wort zu lang!!"));
    // An index past the table starts at its beginning.
    WordIndex = 999;
    NewWord();
    EXPECT_EQ(WordIndex.load(), 0);
}

TEST_F(D1Config, WhenNoWordFitsTheGameEndsWithAMessage)
{
    chs_xs = 56;
    chs_ys = 60;
    for (int i = 0; i < 3; i++) {
        std::snprintf(WordTable[i].word, sizeof WordTable[i].word, "abcdefghijkl");
        WordTable[i].length = 12;
    }
    WordCount = 3;
    WordIndex = 1;
    GameRunning = false;
    GamePhase = PhaseNextWord;
    NewWord();
    EXPECT_EQ(GamePhase.load(), 0);
    EXPECT_TRUE(GameRunning.load());   // the game's event handler takes the end
    EXPECT_TRUE(logged("Kein Wort passt in das Spielfeld"));
    // The game's event handler ends the game and shows why over the menu.
    static std::string shown;
    shown.clear();
    SetMessageBoxHook([](const char* text) { shown = text; });
    HandleGameEvent(0);
    SetMessageBoxHook(nullptr);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_NE(shown.find("passt kein Wort"), std::string::npos);
    EXPECT_EQ(CurtainNextPicture.load(), &MenuPicture);
}

// Word files with rows but no word of two letters or more refuse the start as an empty
// one does, and say why: no thousand picks that the word reader drops one by one.
TEST_F(D1Config, RowsWithoutAPlayableWordRefuseTheStartAndSayWhy)
{
    writeTable({{2, "3"}, {3, "2"}, {4, "3000"}, {10, "normal"}, {11, "keine"}});
    std::snprintf(LevelSetName, sizeof LevelSetName, "Klasse 2");
    const std::vector<std::string> files[] = {{"a", "B", "c"}, {"x,Haus,Maus"}, {" a", "\tb Baum"}};
    for (const std::vector<std::string>& words : files) {
        writeWords(words);
        size_t before = log().size();
        EXPECT_FALSE(LoadGameConfig()) << words[0];
        std::string said = log().substr(before);
        EXPECT_NE(said.find("Die W\xF6rterdatei enth\xE4lt kein Wort mit mindestens zwei Buchstaben"), std::string::npos)
            << said;
        EXPECT_EQ(said.find("Fehlerhafter Eintrag"), std::string::npos);
        EXPECT_EQ(TakeLevelLoadProblem(),
                  "Die W\xF6rterdatei der Stufe 3 im Spielstufenset \"Klasse 2\" enth\xE4lt kein Wort mit mindestens "
                  "zwei Buchstaben. Bitte \xE4ndern Sie die W\xF6rter dieser Stufe im Leveleditor.");
        EXPECT_EQ(TakeLevelLoadProblem(), "");
    }
    // One playable word among them is enough; the others are dropped as before.
    writeWords({"a", "Ei", ",,,"});
    EXPECT_TRUE(LoadGameConfig());
    EXPECT_EQ(TakeLevelLoadProblem(), "");
    // Lines of blanks, tabs and commas only hold no word at all; words after blanks
    // and tabs are played.
    writeWords({"   ", "\t", " , ,"});
    EXPECT_FALSE(LoadGameConfig());
    EXPECT_NE(TakeLevelLoadProblem().find("enth\xE4lt keine W\xF6rter"), std::string::npos);
    writeWords({" Haus", "\tBaum  Maus"});
    ASSERT_TRUE(LoadGameConfig());
    ReadWords();
    ASSERT_EQ(WordCount.load(), 1000);
    for (int i = 0; i < WordCount.load(); i++)
        ASSERT_TRUE(std::string(WordTable[i].word) == "Haus" || std::string(WordTable[i].word) == "Baum")
            << WordTable[i].word;
    LevelSetName[0] = 0;
}

TEST(D1Glyphs, TheAlphabetOfTheSheets)
{
    struct Case {
        unsigned char c;
        int index;
    } cases[] = {{' ', 0}, {'a', 1}, {'z', 26}, {'A', 27}, {'Z', 52}, {0xE4, 53}, {0xDC, 58},
                 {0xDF, 59}, {'.', 60}, {'-', 61}, {'/', 62}, {'!', 63}, {0xE9, 0}, {0, 0}, {'?', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GlyphIndex(c.c), c.index) << int(c.c);
}

} // namespace
