// The shipped D1 level sets read by the game's own start of a game (LoadGameConfig) at every
// level and difficulty: every value it logs as read is 0 or more, a round has words, a level
// rounds and a time to reach, and the 1000 picked words are words of the level's file.
#include "content/tests/shipped_sets.h"
#include "game/d1/config.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kDist = VEXA_DIST_DIR;

class ShippedD1Config : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        ASSERT_TRUE(FixProgramDirForTests(kDist.c_str()));
        SetUpFolders();
        SelectEdition(EditionD1);
        ChdirDataDir();
        data = DataDir;
        std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/anna");
        fs::create_directories(data + "/data-d1/anna");
    }
    // The log's lines from byte from on, without their time stamps.
    std::vector<std::string> logLines(size_t from)
    {
        std::vector<std::string> lines;
        std::istringstream in(readFile(logFile()).substr(from));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line.size() > 20 ? line.substr(20) : "");
        }
        return lines;
    }
    std::string data;
};

// The words of a D1 word file, a word a CR LF line.
std::set<std::string> fileWords(const std::string& bytes)
{
    std::set<std::string> words;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        words.insert(line.substr(0, line.find('\r')));
    return words;
}

TEST_F(ShippedD1Config, EveryLevelAndDifficultyIsReadWithoutANegativeValue)
{
    for (const char* set : {"levels001", "levels011"}) {
        ASSERT_TRUE(fs::exists(kDist + "/" + set + "/levels01.dbf")) << set;
        fs::copy(kDist + "/" + set, data + "/" + set, fs::copy_options::recursive);
        std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "%s", set);
        for (int level = 1; level <= 12; level++) {
            char name[32];
            std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
            std::set<std::string> words = fileWords(readFile(kDist + "/" + set + name));
            for (int difficulty = 1; difficulty <= 3; difficulty++) {
                SCOPED_TRACE(std::string(set) + " level " + std::to_string(level) + " difficulty " +
                             std::to_string(difficulty));
                Level = level;
                Difficulty = difficulty;
                size_t from = readFile(logFile()).size();
                ASSERT_TRUE(LoadGameConfig());

                // Every number the reader logs (after "=", or before " Wörter") is the
                // table's value before any clamp.
                int numbers = 0;
                for (const std::string& line : logLines(from)) {
                    size_t eq = line.rfind('=');
                    const char* text = nullptr;
                    if (eq != std::string::npos && line.compare(0, 2, "  ") == 0)
                        text = line.c_str() + eq + 1;
                    else if (line.find(" W\xf6rter") != std::string::npos)
                        text = line.c_str();
                    if (!text || (*text != '-' && *text != ' ' && (*text < '0' || *text > '9')))
                        continue;
                    numbers++;
                    EXPECT_GE(std::atoi(text), 0) << line;
                }
                EXPECT_GE(numbers, 15);

                EXPECT_GE(WordsPerRound.load(), 1);
                EXPECT_GE(erfolgskontrolle_cnt.load(), 1);
                EXPECT_GT(erfolgskontrolle_sek.load(), 0);
                EXPECT_GT(punishtime.load(), 0);
                EXPECT_GE(richtigefuermauerweg.load(), 1);
                EXPECT_GE(fallspeed.load(), 3);

                ReadWords();
                ASSERT_EQ(WordCount.load(), WordTableSize);
                for (int i = 0; i < WordCount.load(); i++) {
                    const WordEntry& e = WordTable[i];
                    ASSERT_TRUE(words.count(e.word)) << e.word;
                    EXPECT_TRUE(e.exit >= 1 && e.exit <= 9 && e.intro >= 1 && e.intro <= 6) << e.word;
                }
            }
        }
    }
}

} // namespace
