// The shipped level sets and word sets of editions D2 and D3 in the program folder, read as the
// games read them: the scans list the sets by name; a D2 row is a word and 1-8 variants with
// one letter wrong, short enough for its level's letter size; every exception names a variant
// of its set and a reading one letter away at another place; a D3 row is a group of spellings
// that fits the field at 48-pixel cells; the level tables hold D2's 15 and D3's 14 records.
#include "content/tests/shipped_sets.h"
#include "content/tests/word_text.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/gui/html/htmlconv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDist = VEXA_DIST_DIR;

constexpr size_t kFieldRoom = 39;      // a word file's column holds 39 characters
constexpr int kD2FieldWidth = 1000;    // D2's field; large letters 80, small ones 56 pixels
constexpr int kD3FieldWidth = 621;     // D3's field at 48-pixel cells
constexpr int kD3FieldHeight = 501;

std::string word_file(const std::string& set, int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
    return kDist + "/" + set + name;
}

// The place of the first letter in which a variant differs from its word; -1 when it differs
// in no letter or in more than one, or is not as long.
int wrong_place(const std::string& word, const std::string& variant)
{
    if (word.size() != variant.size())
        return -1;
    int place = -1;
    for (size_t i = 0; i < word.size(); i++) {
        if (word[i] != variant[i]) {
            if (place >= 0)
                return -1;
            place = (int)i;
        }
    }
    return place;
}

// What is wrong with a D2 row: the word and 1-8 variants as long as it with one letter
// wrong, every one of the glyph sheets and at most cells letters long.
std::string d2_row_fault(const std::vector<std::string>& fields, size_t cells)
{
    if (fields.size() < 2 || fields.size() > 9)
        return "\"" + fields[0] + "\" has " + std::to_string(fields.size() - 1) + " variants, not 1-8";
    std::string fault = glyph_word_fault(fields[0], 2, cells);
    for (size_t i = 1; i < fields.size() && fault.empty(); i++) {
        if (wrong_place(fields[0], fields[i]) < 0)
            fault = "\"" + fields[i] + "\" is not \"" + fields[0] + "\" with one letter wrong";
        else
            fault = glyph_word_fault(fields[i], 2, cells);
    }
    return fault;
}

// What is wrong with a D3 row: 3-10 spellings, each once, of at most 39 characters, and the
// group fits the field (the game's test: longest x cell < 621 and count x cell < 501).
std::string d3_row_fault(const std::vector<std::string>& fields)
{
    if (fields.size() < 3 || fields.size() > 10)
        return "\"" + fields[0] + "\" has " + std::to_string(fields.size()) + " spellings, not 3-10";
    size_t longest = 0;
    for (const std::string& f : fields) {
        std::string fault = glyph_word_fault(f, 2, kFieldRoom);
        if (!fault.empty())
            return fault;
        longest = std::max(longest, f.size());
    }
    if (std::set<std::string>(fields.begin(), fields.end()).size() != fields.size())
        return "\"" + fields[0] + "\" shows a spelling twice";
    if ((int)longest * 48 >= kD3FieldWidth || (int)fields.size() * 48 >= kD3FieldHeight)
        return "the group of \"" + fields[0] + "\" does not fit the field";
    return "";
}

// The rows of a word file split at commas, each checked by row_fault; the first fields go into
// words to find one used twice in a set.
template <typename RowFault>
std::vector<std::vector<std::string>> rows_of(const std::string& path, std::set<std::string>& words,
                                              std::vector<std::string>& faults, RowFault row_fault)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : text_lines(path, file_bytes(path), faults)) {
        std::vector<std::string> fields = split_fields(line, ',');
        std::string fault = row_fault(fields);
        if (!fault.empty())
            faults.push_back(path + ": " + fault);
        if (!words.insert(lower1252(fields[0])).second)
            faults.push_back(path + ": \"" + fields[0] + "\" stands twice in the set");
        rows.push_back(fields);
    }
    return rows;
}

std::string first_fault(const std::vector<std::string>& faults)
{
    return faults.empty() ? "" : std::to_string(faults.size()) + " faults, the first: " + faults.front();
}

class ShippedD2D3 : public ShellFolders {};

TEST_F(ShippedD2D3, ScansListEachEditionsSets)
{
    SelectEdition(EditionD2);
    expect_edition_level_sets(kDist, {{"levels002", "Fehler finden 1-4"}, {"levels030", "Gro\xdf und klein"}},
                              "levels002", "defaultlevel-d2", "#D2#");
    SelectEdition(EditionD3);
    expect_edition_level_sets(kDist, {{"levels003", "Richtig schreiben 1-4"}, {"levels060", "Lange und kurze Vokale"}},
                              "levels003", "defaultlevel-d3", "#D3#");
    SelectEdition(EditionD1);
}

TEST_F(ShippedD2D3, D2RowsFitTheirLettersAndExceptionsNameRealVariants)
{
    SelectEdition(EditionD2);
    for (const std::string& set : level_set_folders(kDist, "defaultlevel-d2")) {
        SCOPED_TRACE(set);
        vxXBase db;
        ASSERT_TRUE(db.open((kDist + "/" + set + "/levels01.dbf").c_str()));
        std::set<std::string> words;
        std::vector<std::string> faults;
        // word -> variant -> its wrong place, for the exceptions.
        std::map<std::string, std::map<std::string, int>> variants;
        for (int level = 1; level <= 12; level++) {
            // "Große Zeichen" (record 6): twelve 80-pixel cells, else seventeen of 56 pixels.
            size_t cells = kD2FieldWidth / (db.getString(6, level) == "0" ? 56 : 80);
            auto rows = rows_of(word_file(set, level), words, faults,
                                [&](const std::vector<std::string>& f) { return d2_row_fault(f, cells); });
            EXPECT_GE(rows.size(), 20u) << "level " << level;
            for (const auto& fields : rows)
                for (size_t i = 1; i < fields.size(); i++)
                    variants[fields[0]][fields[i]] = wrong_place(fields[0], fields[i]);
        }
        db.close();

        std::string path = kDist + "/" + set + "/ausnahmen.txt";
        ASSERT_TRUE(std::filesystem::exists(path));
        std::vector<std::string> lines = text_lines(path, file_bytes(path), faults, false);
        EXPECT_LE(lines.size(), 500u);
        for (const std::string& line : lines) {
            std::vector<std::string> w = split_fields(line, ' ');
            if (w.size() != 3) {
                faults.push_back(path + ": \"" + line + "\" is not three words");
                continue;
            }
            auto word = variants.find(w[0]);
            if (word == variants.end() || !word->second.count(w[1])) {
                faults.push_back(path + ": \"" + w[1] + "\" is no variant of \"" + w[0] + "\" in the set");
                continue;
            }
            int reading = wrong_place(w[1], w[2]);
            if (reading < 0 || reading == word->second[w[1]] || !glyph_word_fault(w[2], 2, kFieldRoom).empty())
                faults.push_back(path + ": \"" + w[2] + "\" is not \"" + w[1] + "\" changed at another place");
        }
        EXPECT_TRUE(faults.empty()) << first_fault(faults);
    }
    SelectEdition(EditionD1);
}

TEST_F(ShippedD2D3, D3GroupsFitTheField)
{
    SelectEdition(EditionD3);
    for (const std::string& set : level_set_folders(kDist, "defaultlevel-d3")) {
        SCOPED_TRACE(set);
        std::set<std::string> words;
        std::vector<std::string> faults;
        for (int level = 1; level <= 12; level++)
            EXPECT_GE(rows_of(word_file(set, level), words, faults, d3_row_fault).size(), 20u) << "level " << level;
        EXPECT_FALSE(std::filesystem::exists(kDist + "/" + set + "/ausnahmen.txt"));
        EXPECT_TRUE(faults.empty()) << first_fault(faults);
    }
    SelectEdition(EditionD1);
}

TEST_F(ShippedD2D3, TablesHoldTheEditionsRecordsWithoutNegativeValues)
{
    struct Case {
        const char* set;
        std::vector<std::string> labels;   // in Windows-1252; "" none
        std::set<int> headings, flags;
        int target;                        // "Zeitwert zum Weiterkommen [ms]"
        std::vector<int> less;             // records subtracted from it at difficulties 2, 3
    };
    const std::vector<std::string> d2 = {
        "Stufe", "maximale Wartezeit [ms]", "Anzahl W\xf6rter pro Runde", "Runden zum Weiterkommen",
        "Zeitwert zum Weiterkommen [ms]", "Strafabzug bei Fehler[ms]", "Gro\xdf" "e Zeichen",
        "Anzeigezeit richtiges Wort [ms]", "Anzeigezeit falsches Wort [ms]", "Mittlere Stufe",
        "Zeit zum Weiterkommen [-ms]", "Verst\xfcmmelte Zeichen", "Schwierige Stufe",
        "Zeit zum Weiterkommen [-ms]", "Verst\xfcmmelte Zeichen"};
    std::vector<std::string> d3 = d2;
    d3.erase(d3.begin() + 6);
    const std::vector<Case> cases = {
        {"levels002", d2, {9, 12}, {6, 11, 14}, 4, {10, 13}},
        {"levels030", d2, {9, 12}, {6, 11, 14}, 4, {10, 13}},
        {"levels003", d3, {8, 11}, {10, 13}, 4, {9, 12}},
        {"levels060", d3, {8, 11}, {10, 13}, 4, {9, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        vxXBase db;
        ASSERT_TRUE(db.open((kDist + "/" + c.set + "/levels01.dbf").c_str()));
        ASSERT_EQ(db.getFieldCount(), 13);
        ASSERT_EQ(db.getRecordCount(), (int)c.labels.size());
        EXPECT_EQ(db.header[1], 26);   // the generator's fixed date, 1 January 2026
        for (int r = 0; r < (int)c.labels.size(); r++)
            EXPECT_EQ(db.getString(r, 0), c.labels[(size_t)r]) << "record " << r;
        for (int level = 1; level <= 12; level++) {
            SCOPED_TRACE("level " + std::to_string(level));
            EXPECT_EQ(db.getString(0, level), std::to_string(level));
            for (int r = 1; r < (int)c.labels.size(); r++) {
                std::string v = db.getString(r, level);
                if (c.headings.count(r))
                    EXPECT_EQ(v, "") << "record " << r;
                else if (c.flags.count(r))
                    EXPECT_TRUE(v == "0" || v == "1") << "record " << r << ": " << v;
                else
                    EXPECT_TRUE(!v.empty() && v.find_first_not_of("0123456789") == std::string::npos)
                        << "record " << r << ": \"" << v << "\"";
            }
            EXPECT_GT(db.getInt(1, level), 0);
            EXPECT_GE(db.getInt(2, level), 1);
            EXPECT_GE(db.getInt(3, level), 1);
            for (int less : c.less)
                EXPECT_GT(db.getInt(c.target, level) - db.getInt(less, level), 0) << "record " << less;
        }
    }
}

TEST_F(ShippedD2D3, WordSetsServeTheirEditionWithItsRows)
{
    struct Case {
        const GameEdition* edition;
        int first;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {&EditionD2, 11, {"Tiere", "Schule", "Essen und Trinken", "Natur und Wetter"}},
        {&EditionD3, 21, {"Tiere", "Familie und Zuhause", "Freizeit und Sport", "Jahreszeiten und Feste"}},
    };
    for (const Case& c : cases) {
        SelectEdition(*c.edition);
        std::vector<std::string> names;
        for (int n = 1; n <= 999; n++) {
            char folder[32];
            std::snprintf(folder, sizeof folder, "/wortset%03d", n);
            std::string path = kDist + folder;
            if (!std::filesystem::is_directory(path) || !SetServesEdition(path.c_str()))
                continue;
            EXPECT_GE(n, c.first) << folder;
            EXPECT_LT(n, c.first + 4) << folder;
            names.push_back(file_bytes(path + "/_name.txt"));
            std::set<std::string> words;
            std::vector<std::string> faults;
            // A word set may join a level of large letters: twelve cells at most.
            auto rows = c.edition == &EditionD2
                            ? rows_of(path + "/woerter.txt", words, faults,
                                      [](const std::vector<std::string>& f) { return d2_row_fault(f, 12); })
                            : rows_of(path + "/woerter.txt", words, faults, d3_row_fault);
            EXPECT_GE(rows.size(), 20u) << folder;
            EXPECT_TRUE(faults.empty()) << first_fault(faults);
        }
        EXPECT_EQ(names, c.names);
    }
    SelectEdition(EditionD1);
}

TEST_F(ShippedD2D3, InfoPagesConvertWithTheirTexts)
{
    struct {
        const char* page;
        const char* text;   // Windows-1252, as the converter gives the entities
    } cases[] = {
        {"info/kurzinfo-d2.html", "falschen Buchstaben an, bevor die Zeit"},
        {"info/kurzinfo-d2.html", "gro\xdf" "en Buchstaben"},
        {"info/kurzinfo-d3.html", "Fu\xdf"},
        {"info/kurzinfo-d3.html", "zur\xfc" "ck zum Hauptmen\xfc"},
    };
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(vxhtml_convert(out, (kDist + "/" + c.page).c_str(), 1)) << c.page;
        EXPECT_EQ(out.find("### Image not displayed"), std::string::npos) << c.page;
        EXPECT_NE(out.find(c.text), std::string::npos) << c.page << ": " << c.text;
        EXPECT_EQ(out.find('&'), std::string::npos) << c.page << ": an entity the converter does not know";
    }
}

} // namespace
