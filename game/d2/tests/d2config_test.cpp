// Edition D2's level configuration (15 records, three difficulties, the letter size),
// "wrd.txt" with its misspelled forms, the parser of the word lines and the exceptions.
#include "game/d2/common/lettersize.h"
#include "game/d2/config.h"
#include "game/d2/tests/support/d2_game.h"
#include "game/shell/log.h"
#include "game/shell/round/round.h"
#include "game/shell/round/wordlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using D2Config = D2Game;

// The shipped shape of D2's level table at level 3.
const std::vector<std::pair<int, std::string>> Values = {
    {1, "5000"}, {2, "3"},  {3, "2"},  {4, "4000"}, {5, "1500"}, {6, "1"},    {7, "800"},
    {8, "1200"}, {10, "1000"}, {11, "1"}, {13, "2500"}, {14, "0"},
};

TEST_F(D2Config, TheLevelsValuesByDifficulty)
{
    struct Case {
        int difficulty, records, fields;
        int32_t target;
        bool mutilated;
    } cases[] = {
        {1, 15, 13, 400, false}, {2, 15, 13, 300, true}, {3, 15, 13, 150, false},
        // A table as the import writes it: 30 records of 20 fields.
        {2, 30, 20, 300, true},
    };
    writeWords({"Baum,Baun"});
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        writeTable(Values, c.records, c.fields);
        ASSERT_TRUE(LoadGameConfigD2()) << c.difficulty;
        EXPECT_EQ(Timeout.load(), 500);
        EXPECT_EQ(WordsPerRound.load(), 3);
        EXPECT_EQ(erfolgskontrolle_cnt.load(), 2);
        EXPECT_EQ(punishtime.load(), 150);
        EXPECT_FALSE(smallcharset.load());
        EXPECT_EQ(waitright.load(), 80);
        EXPECT_EQ(waitwrong.load(), 120);
        EXPECT_EQ(erfolgskontrolle_sek.load(), c.target) << c.difficulty;
        EXPECT_EQ(TimeBarMax.load(), c.target);
        EXPECT_EQ(verstuemmelterlaubt.load(), c.mutilated) << c.difficulty;
    }
    EXPECT_TRUE(logged("  Timeout 500"));
    EXPECT_TRUE(logged("  smallcharset=0"));
    EXPECT_TRUE(logged("  verstuemmelterlaubt=1"));
    EXPECT_TRUE(logged("  Statistik: data-d2/anna/times.txt"));

    // "Große Zeichen" 0: the small letters; values below 0 count as 0, and so does a
    // target that the deduction takes below 0.
    Difficulty = 3;
    writeTable({{1, "-10"}, {2, "-3"}, {4, "1000"}, {5, "-1500"}, {6, "0"}, {8, "-5"}, {13, "3000"}});
    ASSERT_TRUE(LoadGameConfigD2());
    EXPECT_TRUE(smallcharset.load());
    EXPECT_EQ(Timeout.load(), 0);
    EXPECT_EQ(WordsPerRound.load(), 0);
    EXPECT_EQ(punishtime.load(), 0);
    EXPECT_EQ(waitwrong.load(), 0);
    EXPECT_EQ(erfolgskontrolle_sek.load(), 0);
}

// Rows whose words have no misspelled form of their own length (or are too short) give
// no word to play: the start is refused as for an empty word file, and the reason named.
TEST_F(D2Config, NoFormOfTheWordsLengthRefusesTheStartAndSaysWhy)
{
    writeTable(Values);
    const std::vector<std::string> files[] = {{"Hund,Hunde,Hun"}, {"Hund"}, {"a,b", "Ei,Eii"}, {" Hund\tHun"}};
    for (const std::vector<std::string>& words : files) {
        writeWords(words);
        size_t before = log().size();
        EXPECT_FALSE(LoadGameConfigD2()) << words[0];
        std::string said = log().substr(before);
        EXPECT_NE(said.find("enth\xE4lt kein Wort mit einer falschen Schreibweise gleicher L\xE4nge"), std::string::npos)
            << said;
        EXPECT_EQ(said.find("Fehlerhafter Eintrag"), std::string::npos);
        EXPECT_NE(TakeLevelLoadProblem().find("kein Wort mit einer falschen Schreibweise gleicher L\xE4nge"),
                  std::string::npos);
    }
    writeWords({"Hund,Hunde,Hun", "Ei,Eo"});
    EXPECT_TRUE(LoadGameConfigD2());
    EXPECT_EQ(TakeLevelLoadProblem(), "");
}

TEST_F(D2Config, TheWordLinesGiveEachWordAFormOfItsRow)
{
    writeTable(Values);
    // "Hund" has only forms of another length; "Ei" none at all.
    writeWords({"Baum,Baun,Daum", "Hund,Hunnd,Hun", "Ei", "Tisch,Tich,Tiisch,Tisch"});
    vxdate_setnow(1700000000);
    Difficulty = 2;   // mutilated letters
    ASSERT_TRUE(LoadGameConfigD2());
    std::string bytes = wordFile();
    EXPECT_EQ(bytes, WordLinesKept());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 1000);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    // Under a fixed clock the draws are fixed: the first three lines.
    std::istringstream in(bytes);
    std::string l1, l2, l3;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    EXPECT_EQ(l1 + "\n" + l2 + "\n" + l3 + "\n", "Hund,Hun,2222,2,6\nEi22,8,3\nBaum,Baun,2222,9,1\n");

    std::set<int> exits, intros;
    std::set<std::string> words;
    std::string line;
    std::istringstream all(bytes);
    while (std::getline(all, line)) {
        size_t last = line.rfind(','), before = line.rfind(',', last - 1);
        exits.insert(std::stoi(line.substr(before + 1)));
        intros.insert(std::stoi(line.substr(last + 1)));
        if (line.rfind("Ei", 0) == 0) {
            EXPECT_EQ(line.substr(0, before), "Ei22") << "no form: no \",form,\"";
        }
    }
    EXPECT_EQ(exits, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(intros, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));

    ReadWordsD2();
    // "Hund" (no form of its length) and "Ei" (no form) never reach the table.
    ASSERT_GT(WordCount.load(), 250);
    for (int i = 0; i < WordCount.load(); i++) {
        const WordEntryD2& e = WordTableD2[i];
        words.insert(e.word);
        EXPECT_STREQ(e.codes, std::string(e.length, '2').c_str());
        if (std::string(e.word) == "Tisch" && std::string(e.shown) == "Tisch") {
            EXPECT_EQ(e.wrongPosition, 0);
        }
    }
    EXPECT_EQ(words, (std::set<std::string>{"Baum", "Tisch"}));
}

TEST_F(D2Config, WordLines)
{
    std::string longWord(150, 'q');
    struct Case {
        std::string line;
        const char* word;   // nullptr: dropped
        const char* shown;
        int32_t wrong, intro, exit;
    } cases[] = {
        {"Baum,Baun,1111,3,5", "Baum", "Baun", 3, 5, 3},
        {"Baum,Daum,1212,9,7", "Baum", "Daum", 0, 7, 9},
        {"  Haus , Hauz ,2222, 4 ,2\r", "Haus", "Hauz", 3, 2, 4},
        {"Baum,Baum,1111,2,2", "Baum", "Baum", 0, 2, 2},   // no letter differs
        {"Baum,Bm,1111,2,2", nullptr, nullptr, 0, 0, 0},                     // another length
        {"Baum1111,3,5", nullptr, nullptr, 0, 0, 0},                         // no form: two commas only
        {"Baum,Baun,1111,3", nullptr, nullptr, 0, 0, 0},                     // no fourth comma: logged
        {"a,b,1,1,1", nullptr, nullptr, 0, 0, 0},                            // one letter
        {longWord + "," + longWord + ",1,1,1", nullptr, nullptr, 0, 0, 0},   // longer than 99 letters
        {"Baum,Baun,1111,12,0", "Baum", "Baun", 3, 0, 1},  // an exit out of range
        {std::string("Ba\0m,Baun,1111,3,5", 18), nullptr, nullptr, 0, 0, 0},   // a line ends at a zero byte
    };
    for (const Case& c : cases) {
        ParseWordLinesD2(c.line + "\n");
        ASSERT_EQ(WordCount.load(), c.word ? 1 : 0) << c.line;
        if (!c.word)
            continue;
        const WordEntryD2& e = WordTableD2[0];
        EXPECT_STREQ(e.word, c.word);
        EXPECT_STREQ(e.shown, c.shown);
        EXPECT_EQ(e.wrongPosition, c.wrong) << c.line;
        EXPECT_EQ(e.intro, c.intro);
        EXPECT_EQ(e.exit, c.exit);
        EXPECT_EQ(e.length, int32_t(std::strlen(c.word)));
    }
    ParseWordLinesD2("Tor,Toh,111,1,6\nBaum,Baun,1111,3\n");
    EXPECT_TRUE(logged("Fehlerhafter Eintrag, ignoriert: Baum,Baun,1111,6"));
    std::string many;
    for (int i = 0; i < 1001; i++)
        many += "wort" + std::to_string(i % 10) + ",wort" + std::to_string((i + 1) % 10) + ",11111,1,1\n";
    ParseWordLinesD2(many);
    EXPECT_EQ(WordCount.load(), 1000);
}

TEST_F(D2Config, Exceptions)
{
    std::string cut(45, 'x');
    std::string bytes = "Feld Fehd Fehl\r\nohne zwei\n\nLied Lid Lid\n" + cut + " b " + cut + "\n";
    for (int i = 0; i < 500; i++)
        bytes += "w" + std::to_string(i) + " v w\n";
    writeTable(Values);
    writeWords({"Baum,Baun"});
    writeExceptions(bytes);
    ASSERT_TRUE(LoadGameConfigD2());
    ASSERT_EQ(ExceptionCount.load(), 500);
    EXPECT_STREQ(Exceptions[0].word, "Feld");
    EXPECT_STREQ(Exceptions[0].shown, "Fehd");
    EXPECT_STREQ(Exceptions[0].accepted, "Fehl");
    EXPECT_STREQ(Exceptions[1].word, "Lied");
    EXPECT_EQ(std::strlen(Exceptions[2].word), 39u);
    EXPECT_EQ(std::strlen(Exceptions[2].accepted), 39u);
    EXPECT_STREQ(Exceptions[499].word, "w496");   // the last three lines are not read
    EXPECT_TRUE(logged("  Ausnahme ohne drei W\xF6rter, ignoriert"));
    EXPECT_TRUE(logged("Zu viele Ausnahmen!"));
    EXPECT_TRUE(logged("  ok, 500 Ausnahmen"));

    std::filesystem::remove(setFolder + "/ausnahmen.txt");
    ASSERT_TRUE(LoadGameConfigD2());
    EXPECT_EQ(ExceptionCount.load(), 0);
    EXPECT_TRUE(logged("  Keine Ausnahmen vorhanden."));
}

// Exception lines typed by hand: blanks, tabs and commas between the words, however
// many, separate them once; blanks at either end do not count.
TEST_F(D2Config, ExceptionLinesAsTeachersTypeThem)
{
    ParseExceptions(" Feld  Fehd\tFehl \r\nLied, Lid ,Lid\n\tBaum Baun Baum\t\n");
    ASSERT_EQ(ExceptionCount.load(), 3);
    struct Entry {
        const char* word;
        const char* shown;
        const char* accepted;
    } entries[] = {{"Feld", "Fehd", "Fehl"}, {"Lied", "Lid", "Lid"}, {"Baum", "Baun", "Baum"}};
    for (int i = 0; i < 3; i++) {
        EXPECT_STREQ(Exceptions[i].word, entries[i].word) << i;
        EXPECT_STREQ(Exceptions[i].shown, entries[i].shown) << i;
        EXPECT_STREQ(Exceptions[i].accepted, entries[i].accepted) << i;
    }
}

// A large damaged exception file (2 MB without a blank or a line break: lines of 998
// bytes) logs a few of its lines and then their number, not one line each; the entries
// after it are still read.
TEST_F(D2Config, ADamagedExceptionFileLogsItsRepeatedLineOnceWithItsCount)
{
    std::string junk(2 << 20, 'x');
    const size_t junkLines = (junk.size() + 997) / 998;
    writeTable(Values);
    writeWords({"Baum,Baun"});
    writeExceptions(junk + "\nFeld Fehd Fehl\n");
    ASSERT_TRUE(LoadGameConfigD2());
    ASSERT_EQ(ExceptionCount.load(), 1);
    EXPECT_STREQ(Exceptions[0].word, "Feld");
    std::string text = log();
    auto count = [&](const std::string& part) {   // a line's text or its beginning
        size_t n = 0;
        for (size_t at = text.find(" " + part); at != std::string::npos; at = text.find(" " + part, at + 1))
            n++;
        return n;
    };
    EXPECT_EQ(count("  Ausnahme ohne drei W\xF6rter, ignoriert\r\n"), size_t(LogRepeatShown));
    EXPECT_EQ(count("  " + std::string(900, 'x')), size_t(LogRepeatShown));   // a log line holds 999 bytes
    EXPECT_EQ(count("  Ausnahme ohne drei W\xF6rter, ignoriert (" + std::to_string(junkLines) + " mal)\r\n"), 1u);
    EXPECT_TRUE(logged("  Feld Fehd Fehl"));
    EXPECT_LT(text.size(), 100000u);
}

} // namespace
