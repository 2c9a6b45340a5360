// The shipped level sets and word sets in the program folder, read as the game reads them:
// the content scan lists them by name, their word files are game text (Windows-1252, CR LF,
// words of the glyph sheets) and their level tables open with vxXBase with D1's rows.
#include "content/tests/shipped_sets.h"
#include "content/tests/word_text.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/dbase/xbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kDist = VEXA_DIST_DIR;

// The lines of a D1 word file (a word a line) of bytes; every fault goes into faults, prefixed by
// the file's name. words collects the set's words to find one used twice.
std::vector<std::string> word_lines(const std::string& path, const std::string& bytes,
                                    std::set<std::string>& words, std::vector<std::string>& faults)
{
    std::vector<std::string> lines = text_lines(path, bytes, faults);
    for (const std::string& line : lines) {
        std::string fault = glyph_word_fault(line, 2, 11);
        if (!fault.empty())
            faults.push_back(path + ": " + fault);
        if (!words.insert(lower1252(line)).second)
            faults.push_back(path + ": \"" + line + "\" stands twice in the set");
    }
    return lines;
}

std::vector<std::string> d1_level_set_folders()
{
    return level_set_folders(kDist, "defaultlevel-d1");
}

class ShippedLevels : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        SelectEdition(EditionD1);
    }
};

TEST_F(ShippedLevels, ScanListsTheD1SetsByName)
{
    expect_edition_level_sets(kDist, {{"levels001", "Grundwortschatz 1-4"}, {"levels011", "Spiegelbuchstaben"}},
                              "levels001", "defaultlevel-d1", "#D1#");
}

TEST_F(ShippedLevels, WordFilesAreGameText)
{
    for (const std::string& set : d1_level_set_folders()) {
        std::set<std::string> words;
        std::vector<std::string> faults;
        for (int level = 1; level <= 12; level++) {
            char name[32];
            std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
            std::string path = kDist + "/" + set + name;
            std::vector<std::string> lines = word_lines(path, readFile(path), words, faults);
            EXPECT_GE(lines.size(), 30u) << set << name;
        }
        EXPECT_TRUE(faults.empty()) << set << ": " << faults.size() << " faults, the first: " << faults.front();
    }
}

TEST_F(ShippedLevels, TablesHoldD1sRowsAsTheGameReadsThem)
{
    // Labels of the records, in Windows-1252; "" marks the heading rows of the difficulties.
    const std::vector<std::string> labels = {
        "Stufe", "Geschwindigkeit [%]", "Anzahl W\xf6rter pro Runde", "Runden zum Weiterkommen",
        "Zeitwert zum Weiterkommen [ms]", "Strafabzug bei Fehler[ms]", "Wortanzeige vorher unten [ms]",
        "Wortanzeige permanent", "Zielposition blinkt", "Mauer weg nach x Richtigen", "Startlage",
        "Zusatzbuchstaben", "Anzeigezeit richtiges Wort [ms]", "Anzeigezeit falsches Wort [ms]",
        "Mittlere Stufe", "Geschwindigkeit [+%]", "Verst\xfcmmelte Zeichen", "Schwierige Stufe",
        "Geschwindigkeit [+%]", "Verst\xfcmmelte Zeichen"};
    const std::set<int> flags = {7, 8, 16, 19}, headings = {14, 17};
    const std::set<std::string> starts = {"normal", "gedreht", "gespiegelt+gedreht"};
    const std::set<std::string> extras = {"keine", "x", "bdpqnu", "alle"};

    for (const std::string& set : d1_level_set_folders()) {
        SCOPED_TRACE(set);
        vxXBase db;
        ASSERT_TRUE(db.open((kDist + "/" + set + "/levels01.dbf").c_str()));
        ASSERT_EQ(db.getFieldCount(), 13);
        ASSERT_EQ(db.getRecordCount(), 20);
        for (int f = 0; f < 13; f++)
            EXPECT_EQ(db.fieldWidth(f), 101);
        // The generator fixes the date: 1 January 2026.
        EXPECT_EQ(db.header[1], 26);
        EXPECT_EQ(db.header[2], 1);
        EXPECT_EQ(db.header[3], 1);
        for (int r = 0; r < 20; r++)
            EXPECT_EQ(db.getString(r, 0), labels[(size_t)r]) << "record " << r;
        for (int level = 1; level <= 12; level++) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(db.getString(0, level), std::to_string(level));
            for (int r = 1; r < 20; r++) {
                std::string v = db.getString(r, level);
                if (headings.count(r))
                    EXPECT_EQ(v, "") << "record " << r;
                else if (r == 10)
                    EXPECT_TRUE(starts.count(v)) << v;
                else if (r == 11)
                    EXPECT_TRUE(extras.count(v)) << v;
                else if (flags.count(r))
                    EXPECT_TRUE(v == "0" || v == "1") << "record " << r << ": " << v;
                else
                    EXPECT_TRUE(!v.empty() && v.find_first_not_of("0123456789") == std::string::npos)
                        << "record " << r << ": \"" << v << "\"";
            }
            // Speeds of the three difficulties stay inside 1..100; a round has words and a
            // level rounds and a time to reach.
            int speed = db.getInt(1, level);
            for (int add : {0, db.getInt(15, level), db.getInt(18, level)}) {
                EXPECT_GE(speed + add, 1);
                EXPECT_LE(speed + add, 100);
            }
            EXPECT_GE(db.getInt(2, level), 1);
            EXPECT_GE(db.getInt(3, level), 1);
            EXPECT_GT(db.getInt(4, level), 0);
        }
    }
}

// The mirror-letter set brings its theme early: turned and mirrored letters sooner than the
// basic set, and the mirror letters as the extra letters from level 2 on.
TEST_F(ShippedLevels, MirrorSetTurnsMirrorsAndAddsMirrorLettersEarly)
{
    auto firstLevel = [](const std::string& set, int record, const std::string& text) {
        vxXBase db;
        EXPECT_TRUE(db.open((kDist + "/" + set + "/levels01.dbf").c_str())) << set;
        for (int level = 1; level <= 12; level++)
            if (db.getString(record, level).find(text) != std::string::npos)
                return level;
        return 13;
    };
    EXPECT_LT(firstLevel("levels011", 10, "gedreht"), firstLevel("levels001", 10, "gedreht"));
    EXPECT_LT(firstLevel("levels011", 10, "gespiegelt"), firstLevel("levels001", 10, "gespiegelt"));
    EXPECT_EQ(firstLevel("levels011", 11, "bdpqnu"), 2);
    vxXBase db;
    ASSERT_TRUE(db.open((kDist + "/levels011/levels01.dbf").c_str()));
    for (int level = 2; level <= 12; level++)
        EXPECT_EQ(db.getString(11, level), "bdpqnu") << level;
}

TEST_F(ShippedLevels, WordSetsListedByNumberWithTheirNames)
{
    // The level editor's word sets: "wortsetNNN" serving D1, the whole "_name.txt" the name.
    std::vector<std::string> names;
    for (int n = 1; n <= 999; n++) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "/wortset%03d", n);
        std::string path = kDist + folder;
        if (!fs::is_directory(path) || !SetServesEdition(path.c_str()))
            continue;
        names.push_back(readFile(path + "/_name.txt"));
        std::set<std::string> words;
        std::vector<std::string> faults;
        std::string file = path + "/woerter.txt";
        EXPECT_GE(word_lines(file, readFile(file), words, faults).size(), 20u) << folder;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Tiere", "Familie", "Schule", "K\xf6rper", "Essen", "Farben",
                                               "Zahlw\xf6rter", "Wochentage und Monate", "Tunw\xf6rter",
                                               "Wiew\xf6rter"}));
}

} // namespace
