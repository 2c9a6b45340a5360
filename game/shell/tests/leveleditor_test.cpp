// The level editor's work on files: set names, new, copied and deleted sets, word
// files, the lock, the test player and the exchange file.
#include "game/shell/boxes.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/headless_shell.h"
#include "game/shell/tests/support/leveleditor_sets.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/image/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Blanks around and between the words.
const char kMore[] = "  Haus \r\n\r\nMaus\r\n";

bool answer_yes(const char*)
{
    return true;
}
bool answer_no(const char*)
{
    return false;
}

class LevelEditor : public HeadlessShell {
protected:
    void SetUp() override
    {
        HeadlessShell::SetUp();
        SelectEdition(EditionD1);
        program = scratch / "program";
        MakeLeSet(program + "/defaultlevel-d1", nullptr, "Vorlage", kMore);
        ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
        ChdirDataDir();
        data = DataDir;
        MakeLeSet(data + "/levels001", "Standard", "Standard", kMore);
        vxXBase db;
        ASSERT_TRUE(db.open((data + "/levels001/levels01.dbf").c_str()));
        db.setString(5, 3, "a|b");   // exported as a blank
        db.close();
        ScanLevelSets();
        LeChosenSet = 0;
        SetLeAskHook(answer_yes);
    }
    void TearDown() override
    {
        SetLeAskHook(nullptr);
        vxdate_setnow(0);
        HeadlessShell::TearDown();
    }
    std::string program, data;
};

} // namespace

TEST_F(LevelEditor, UniqueNames)
{
    MakeLeSet(data + "/levels500", "Neu", "a");
    MakeLeSet(data + "/levels501", "Neu#2", "b");
    MakeLeSet(data + "/levels502", "Klasse#3", "c");
    MakeLeSet(data + "/levels503", "1234567890123456789012345678#", "d");
    ScanLevelSets();
    struct Case {
        const char* typed;
        const char* made;
    } cases[] = {
        {"Neu", "Neu#3"},
        {"   ", "Neu#3"},
        {"", "Neu#3"},
        {"  Diktat  \nzweite Zeile", "Diktat"},
        {"Klasse#3", "Klasse#2"},
        {"Klasse 3, Diktat", "Klasse 3, Diktat"},
        // Cut to the table's 29 characters before the test, so the set is found by it.
        {"1234567890123456789012345678901234567890", "12345678901234567890123456789"},
        // The name and its number fit in 29 characters.
        {"1234567890123456789012345678#", "123456789012345678901234567#2"},
    };
    for (const Case& c : cases) {
        std::string name = c.typed;
        MakeUniqueLevelSetName(name);
        EXPECT_EQ(name, c.made) << c.typed;
    }
    // Blanks only give "Neu" while no set has that name.
    fs::remove_all(data + "/levels500");
    ScanLevelSets();
    std::string blanks = "   ";
    MakeUniqueLevelSetName(blanks);
    EXPECT_EQ(blanks, "Neu");
}

TEST_F(LevelEditor, NewCopiedAndDeletedSets)
{
    MakeLeSet(data + "/levels500", "Alt", "alt");
    fs::remove_all(data + "/levels500");   // a gap: the first free number is 500 again
    MakeLeSet(data + "/levels501", "Belegt", "b");
    ScanLevelSets();

    // A long name: cut before it is written, the new set is chosen by its folder.
    std::string name = "Eine sehr lange Bezeichnung eines neuen Stufensets";
    MakeUniqueLevelSetName(name);
    ASSERT_TRUE(CreateLevelSet(name.c_str()));
    EXPECT_STREQ(LeChosenFolder(), "levels500");
    EXPECT_EQ(ReadLeFile(data + "/levels500/_name.txt"), name);
    EXPECT_EQ(ReadLeFile(data + "/levels500" + LeWordFile(3)), ReadLeFile(program + "/defaultlevel-d1" + LeWordFile(3)));
    EXPECT_EQ(ReadLeFile(data + "/levels500/levels01.dbf"), ReadLeFile(program + "/defaultlevel-d1/levels01.dbf"));

    // A copy of the shipped set gets the next free number and can be deleted; the
    // shipped one cannot.
    LeChosenSet = LevelSetIndexOfFolder("levels001");
    EXPECT_FALSE(DeleteLevelSet());
    EXPECT_TRUE(fs::exists(data + "/levels001/_name.txt"));
    LeChosenSet = LevelSetIndexOfFolder("levels001");
    ASSERT_TRUE(CopyLevelSet("Kopie"));
    EXPECT_STREQ(LeChosenFolder(), "levels502");
    EXPECT_EQ(ReadLeFile(data + "/levels502" + LeWordFile(7)), ReadLeFile(data + "/levels001" + LeWordFile(7)));
    EXPECT_EQ(ReadLeFile(data + "/levels502/_name.txt"), "Kopie");
    ASSERT_TRUE(DeleteLevelSet());
    EXPECT_FALSE(fs::exists(data + "/levels502"));
    EXPECT_EQ(LeChosenSet, 0);
    for (const auto& e : fs::directory_iterator(data))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();

    // Every number taken: nothing is made.
    for (int n = 502; n <= 999; n++)
        fs::create_directory(data + "/" + LevelSetFolderName(n));
    EXPECT_EQ(FreeLevelSetNumber(data.c_str()), -1);
    EXPECT_FALSE(CreateLevelSet("Zuviel"));
}

TEST_F(LevelEditor, WordFilesOfTickedLevels)
{
    std::string set = data + "/levels001";
    bool ticked[12] = {};
    ticked[2] = ticked[3] = true;   // boxes 3 and 4
    ASSERT_TRUE(WriteLeWordFiles(set, 1, ticked, "Wal\r\nHai\r\n"));
    for (int n : {1, 3, 4})
        EXPECT_EQ(ReadLeFile(set + LeWordFile(n)), "Wal\r\nHai\r\n") << n;
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "Standard 2\r\n  Haus \r\n\r\nMaus\r\n");

    // Level 5 whose file equals level 2's shows box 2 ticked.
    PutLeFile(set + LeWordFile(5), ReadLeFile(set + LeWordFile(2)));
    bool same[12];
    FindSameWordFiles(set, 5, same);
    for (int n = 1; n <= 12; n++)
        EXPECT_EQ(same[n - 1], n == 2 || n == 5) << n;
    FindSameWordFiles(set, 3, same);
    for (int n = 1; n <= 12; n++)
        EXPECT_EQ(same[n - 1], n == 1 || n == 3 || n == 4) << n;

    struct Case {
        const char* text;
        const char* appended;
    } cases[] = {
        {"", "Igel\r\n"},
        {"a", "aIgel\r\n"},
        {"Dachs", "Dachs\r\nIgel\r\n"},
        {"Dachs\r\n", "Dachs\r\nIgel\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppendWordSetText(c.text, "Igel\r\n"), c.appended) << c.text;
}

TEST_F(LevelEditor, AKilledSaveLeavesAWholeFile)
{
    std::string file = data + "/levels001" + LeWordFile(1);
    const std::string a(200000, 'a'), b(300000, 'b');
    ASSERT_TRUE(ReplaceFileWhole(file, a));
    for (int round = 0; round < 5; round++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; i++)
                ReplaceFileWhole(file, i % 2 ? a : b);
        }
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string now = ReadLeFile(file);
        EXPECT_TRUE(now == a || now == b) << now.size();
    }
}

TEST_F(LevelEditor, LockOfAnotherComputer)
{
    vxheadless_set_computername("this-pc");
    int64_t noon = 1765800000;
    vxdate_setnow(noon);
    noon += (12 - vxgethour()) * 3600 - vxgetminute() * 60 - vxgetsecond();
    auto lockAt = [&](int64_t when, const char* computer) {
        vxdate_setnow(when);
        char text[100];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\n%s\n", vxgetday(), vxgetmonth(), vxgetyear(),
                      vxgethour(), vxgetminute(), vxgetsecond(), computer);
        return std::string(text);
    };
    struct Case {
        const char* what;
        std::string lock;
        bool locked;
        bool removed;
    } cases[] = {
        {"4 minutes", lockAt(noon - 4 * 60, "other-pc"), true, false},
        {"5 minutes", lockAt(noon - 5 * 60, "other-pc"), true, false},
        {"6 minutes", lockAt(noon - 6 * 60, "other-pc"), false, false},
        {"yesterday", lockAt(noon - 24 * 3600, "other-pc"), false, false},
        {"own", lockAt(noon - 60, "this-pc"), false, true},
        {"empty", "", false, true},   // nobody's
    };
    std::string lock = data + "/le-d_lock";
    for (const Case& c : cases) {
        PutLeFile(lock, c.lock);
        vxdate_setnow(noon);
        EXPECT_EQ(IsLeLocked(), c.locked) << c.what;
        EXPECT_EQ(LeLockedElsewhere, c.locked) << c.what;
        // Leaving the tab removes no other computer's lock: another computer that
        // found this one's stale has its own lock there now.
        RemoveLeLock();
        EXPECT_EQ(fs::exists(lock), !c.removed) << c.what;
    }
    // This computer entered; its lock went stale and another computer entered.
    LeLockedElsewhere = false;
    WriteLeLock();
    PutLeFile(lock, lockAt(noon, "other-pc"));
    vxdate_setnow(noon);
    RemoveLeLock();
    EXPECT_EQ(ReadLeFile(lock), lockAt(noon, "other-pc"));
    vxdate_setnow(noon);
    LeLockedElsewhere = false;
    WriteLeLock();
    EXPECT_EQ(ReadLeFile(lock).substr(ReadLeFile(lock).find('\n') + 1), "this-pc\n" + std::to_string(getpid()) + "\n");
    EXPECT_FALSE(IsLeLocked());
}

// With a full table (100 sets) a new set could never be chosen: the editor would show
// another set and take the teacher's words into it. New, copied and imported sets are
// refused, nothing is left of them; with 99 sets the new one is listed and chosen.
TEST_F(LevelEditor, ASetTheFullTableWouldNotListIsRefused)
{
    static std::vector<std::string> boxes;
    boxes.clear();
    SetMessageBoxHook([](const char* text) { boxes.push_back(text); });
    std::string exchange = scratch / "klasse.qd1";
    for (int n = 2; n <= 99; n++) {
        std::string set = data + "/" + LevelSetFolderName(n);
        PutLeFile(set + "/_compat.txt", "#D1#");
        PutLeFile(set + "/_name.txt", "Set " + std::to_string(n));
    }
    ScanLevelSets();
    ASSERT_EQ(LevelSets.count, 99);
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels001", "Ausgetauscht", exchange.c_str()));
    LeChosenSet = 0;
    ASSERT_TRUE(CreateLevelSet("Neu"));
    EXPECT_STREQ(LeChosenFolder(), "levels500");
    EXPECT_EQ(LeChosenSet, 99);
    EXPECT_TRUE(boxes.empty());

    struct Case {
        const char* what;
        bool (*make)(const std::string& exchange);
    } cases[] = {
        {"new", [](const std::string&) { return CreateLevelSet("Noch eins"); }},
        {"copy", [](const std::string&) { return CopyLevelSet("Kopie"); }},
        {"import", [](const std::string& file) { return ImportLevelSet(file.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        LeChosenSet = 99;
        EXPECT_FALSE(c.make(exchange));
        EXPECT_EQ(boxes, (std::vector<std::string>{"Es ist ein Fehler aufgetreten."}));
        EXPECT_FALSE(fs::exists(data + "/levels501"));
        for (const auto& e : fs::directory_iterator(data))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
        EXPECT_EQ(LevelSets.count, 100);
        EXPECT_STREQ(LeChosenFolder(), "levels500");
    }
    SetMessageBoxHook(nullptr);
}

TEST_F(LevelEditor, TestPlayer)
{
    ASSERT_TRUE(WriteLeTestPlayerIn(data.c_str(), 7, 3, "levels500"));
    std::string dir = data + "/data-d1/leveleditor";
    EXPECT_EQ(ReadLeFile(dir + "/name.txt"), "Leveleditor");
    vxXBase db;
    ASSERT_TRUE(db.open((dir + "/settings.dbf").c_str()));
    EXPECT_EQ(db.getRecordCount(), 5);
    EXPECT_EQ(db.getInt(0, 1), 7);
    EXPECT_EQ(db.getInt(1, 1), 3);
    EXPECT_EQ(db.getString(3, 1), "Leveleditor");
    EXPECT_EQ(db.getString(3, 2), "levels500");
}

TEST_F(LevelEditor, ExportedBytes)
{
    PutLeFile(data + "/levels001" + LeWordFile(4), "  Hund\rKatze\r \rMaus|x\n");
    std::string file = scratch / "out.qd1";
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels001", "Standard", file.c_str()));
    std::string bytes = ReadLeFile(file);
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(at, bytes.size()) << "every line ends with CR LF";
    EXPECT_EQ(bytes.find_first_of("\r\n"), bytes.find("\r\n"));
    ASSERT_GE(lines.size(), 26u);
    EXPECT_EQ(lines[0], "Quorbel-d1 Datei");
    EXPECT_EQ(lines[1], "Standard");
    EXPECT_EQ(lines[3], "QUORBEL Version 6.2");
    EXPECT_EQ(lines[4], "<table>");
    EXPECT_EQ(lines[5], "Stufe|1|2|3|4|5|6|7|8|9|10|11|12|");
    for (int r = 0; r < 20; r++)
        EXPECT_EQ(std::count(lines[5 + r].begin(), lines[5 + r].end(), '|'), 13) << r;
    EXPECT_EQ(lines[10].substr(0, 16), "500|501|502|a b|");
    EXPECT_EQ(lines[25], "</table>");
    std::vector<std::string> expected;
    for (int n = 1; n <= 12; n++) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "<woerter%02d>", n);
        expected.push_back(tag);
        if (n == 4) {
            expected.insert(expected.end(), {"Hund", "Katze", "Maus|x"});
        } else {
            expected.push_back("Standard " + std::to_string(n));
            expected.insert(expected.end(), {"Haus", "Maus"});
        }
        std::snprintf(tag, sizeof tag, "</woerter%02d>", n);
        expected.push_back(tag);
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 26, lines.end()), expected);

    // A set whose table is missing: an error, no file left.
    fs::remove(data + "/levels001/levels01.dbf");
    std::string other = scratch / "other.qd1";
    EXPECT_FALSE(ExportLevelSetFrom(data.c_str(), "levels001", "Standard", other.c_str()));
    EXPECT_FALSE(fs::exists(other));
}

TEST_F(LevelEditor, ImportIntoAnotherInstallationAndBack)
{
    std::string file = scratch / "set.qd1";
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels001", "Standard", file.c_str()));

    // Another installation: a new set from 500, the table 30 x 20.
    std::string other = scratch / "other-data";
    fs::create_directories(other);
    std::string folder, message;
    ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), 1);
    EXPECT_EQ(folder, "levels500");
    std::string set = other + "/levels500";
    EXPECT_EQ(ReadLeFile(set + "/_name.txt"), "Standard");
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "Standard 2\r\nHaus\r\nMaus\r\n");
    vxXBase db;
    ASSERT_TRUE(db.open((set + "/levels01.dbf").c_str()));
    EXPECT_EQ(db.getRecordCount(), 30);
    EXPECT_EQ(db.getFieldCount(), 20);
    EXPECT_EQ(db.getString(0, 0), "Stufe");
    EXPECT_EQ(db.getString(19, 12), "1912");
    EXPECT_EQ(db.getString(5, 3), "a b");
    EXPECT_EQ(db.getString(19, 13), "");
    EXPECT_EQ(db.getString(20, 0), "");
    db.close();

    // Back over its own set there: "Ja" keeps the folder, a player of it plays the new words.
    PutLeFile(set + LeWordFile(2), "alt\r\n");
    SetLeAskHook(answer_no);
    EXPECT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), 0);
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "alt\r\n");
    SetLeAskHook(answer_yes);
    ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), 1);
    EXPECT_EQ(folder, "levels500");
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "Standard 2\r\nHaus\r\nMaus\r\n");
    EXPECT_FALSE(fs::exists(other + "/levels501"));

    // Over the shipped set of the same name: a new set, the shipped one kept.
    ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), data.c_str(), &folder, &message), 1);
    EXPECT_EQ(folder, "levels500");
    EXPECT_TRUE(fs::exists(data + "/levels001/_name.txt"));

    // A failing import after "Ja" (the template is gone) leaves the old set.
    PutLeFile(set + LeWordFile(2), "alt\r\n");
    fs::remove_all(program + "/defaultlevel-d1");
    EXPECT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), -1);
    EXPECT_EQ(message, "Es ist ein Fehler aufgetreten.");
    EXPECT_EQ(ReadLeFile(set + LeWordFile(2)), "alt\r\n");
    for (const auto& e : fs::directory_iterator(other))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(LevelEditor, RefusedAndHostileFiles)
{
    std::string folder, message;
    std::string d2 = scratch / "d2.qd2";
    PutLeFile(d2, "Quorbel-d2 Datei\r\nFremd\r\n");
    EXPECT_EQ(ImportLevelSetInto(d2.c_str(), program.c_str(), data.c_str(), &folder, &message), -1);
    EXPECT_EQ(message, "Diese Version ist nicht kompatibel.");
    std::string missing = scratch / "missing.qd1";
    EXPECT_EQ(ImportLevelSetInto(missing.c_str(), program.c_str(), data.c_str(), &folder, &message), -1);
    EXPECT_EQ(message, "Es ist ein Fehler aufgetreten.");
    EXPECT_FALSE(fs::exists(data + "/levels500"));

    const std::string head = "Quorbel-d1 Datei\r\n";
    std::string many = head + "Viele\r\nx\r\ny\r\n<table>\r\n";
    for (int r = 0; r < 50; r++) {
        std::string line;
        for (int c = 0; c < 30; c++)
            line += std::to_string(c) + "|";
        many += line + "\r\n";
    }
    // The word lists from the second (empty) to the last.
    std::string lists;
    for (int n = 2; n <= 12; n++) {
        char tags[64];
        std::snprintf(tags, sizeof tags, "<woerter%02d>\r\n</woerter%02d>\r\n", n, n);
        lists += tags;
    }
    many += std::string(10000, 'z') + "|\r\n</table>\r\n<woerter01>\r\n" + std::string(10000, 'w') +
            "\r\n</woerter01>\r\n" + lists;
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"many records and cells, long lines", many},
        {"a long name", head + std::string(500, 'N') + "\r\n<table>\r\n</table>\r\n<woerter01>\r\n</woerter01>\r\n" + lists},
        {"zero bytes", head + std::string("Null\0Name\r\n<table>\r\n\0|\0|\r\n", 26) +
                           "</table>\r\n<woerter01>\r\n" + std::string("W\0rt\r\n", 6) + "</woerter01>\r\n" + lists},
    };
    for (const Case& c : cases) {
        std::string file = scratch / "hostile.qd1";
        PutLeFile(file, c.bytes);
        ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), data.c_str(), &folder, &message), 1) << c.what;
        std::string set = data + "/" + folder;
        vxXBase db;
        ASSERT_TRUE(db.open((set + "/levels01.dbf").c_str())) << c.what;
        EXPECT_EQ(db.getRecordCount(), 30) << c.what;
        EXPECT_EQ(db.getFieldCount(), 20) << c.what;
        db.close();
        EXPECT_LE(ReadLeFile(set + "/_name.txt").size(), 29u) << c.what;
        for (int n = 1; n <= 12; n++)
            EXPECT_TRUE(fs::exists(set + LeWordFile(n))) << c.what << n;
        ASSERT_TRUE(RemoveLevelSetFolder(data.c_str(), folder.c_str()));
    }
}

// A file cut on its way (a full stick, a broken copy) or one that lacks its closing tags
// is refused with a message before anything changes: imported over a set with "Ja", it
// emptied the levels it lacked. Files with only a head, without a table or with lone
// carriage returns for line ends are cut files too.
TEST_F(LevelEditor, ACutFileIsRefusedAndTheOldSetStays)
{
    std::string file = scratch / "set.qd1";
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels001", "Standard", file.c_str()));
    std::string whole = ReadLeFile(file);
    std::string other = scratch / "other-data", folder, message;
    fs::create_directories(other);
    ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), 1);
    std::string set = other + "/" + folder;
    std::vector<std::string> before;
    for (int n = 1; n <= 12; n++)
        before.push_back(ReadLeFile(set + LeWordFile(n)));

    auto without = [&](const std::string& tag) {
        std::string bytes = whole;
        bytes.erase(bytes.find(tag), tag.size() + 2);
        return bytes;
    };
    const std::string head = "Quorbel-d1 Datei\r\nStandard\r\n";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut to 40 %", whole.substr(0, whole.size() * 40 / 100)},
        {"cut inside the last list", whole.substr(0, whole.rfind("</woerter12>"))},
        {"cut inside the table", whole.substr(0, whole.find("</table>"))},
        {"no end of the table", without("</table>")},
        {"no end of a list", without("</woerter05>")},
        {"only the head", head},
        {"no table", head + "<woerter01>\r\nEins\r\n</woerter01>\r\n"},
        {"lone carriage returns", "Quorbel-d1 Datei\r\nStandard\r\r\r<table>\rA|B|\r</table>\r"},
    };
    for (const Case& c : cases) {
        std::string cut = scratch / "cut.qd1";
        PutLeFile(cut, c.bytes);
        int asked = 0;
        static int* counter;
        counter = &asked;
        SetLeAskHook([](const char*) {
            ++*counter;
            return true;
        });
        EXPECT_EQ(ImportLevelSetInto(cut.c_str(), program.c_str(), other.c_str(), &folder, &message), -1) << c.what;
        EXPECT_EQ(message, "Die Datei ist unvollst\344ndig (abgeschnitten?). Das Stufenset wurde nicht importiert.")
            << c.what;
        EXPECT_EQ(asked, 0) << c.what;
        for (int n = 1; n <= 12; n++)
            EXPECT_EQ(ReadLeFile(set + LeWordFile(n)), before[size_t(n - 1)]) << c.what << n;
        EXPECT_FALSE(fs::exists(other + "/levels501")) << c.what;
    }
}

namespace {

int g_killAtStep = -1;

void killAtStep(int step)
{
    if (step == g_killAtStep)
        raise(SIGKILL);
}

// The set's word lists and name, as one text.
std::string setWords(const std::string& set)
{
    std::string all = ReadLeFile(set + "/_name.txt") + "|";
    for (int n = 1; n <= 12; n++)
        all += ReadLeFile(set + LeWordFile(n)) + "|";
    return all;
}

// Moves every leftover beside the set (its temporary and moved-aside folders) two hours
// into the past, as a start an hour later finds them.
void ageLeftovers(const std::string& data)
{
    for (const auto& e : fs::directory_iterator(data))
        if (e.path().filename().string().find("levels500.") == 0) {
            struct timespec times[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
            utimensat(AT_FDCWD, e.path().c_str(), times, 0);
        }
}

} // namespace

// An import over a set killed at each of its steps, with the file system's exchange of
// two folders and without it (two renames): the start after the kill, and one an hour
// later, find the set whole, the old words or the new ones, never none. The old way lost
// the set when the kill fell between its two renames.
TEST_F(LevelEditor, AnImportOverASetKilledAtEachStepLeavesTheSet)
{
    std::string file = scratch / "set.qd1";
    ASSERT_TRUE(ExportLevelSetFrom(data.c_str(), "levels001", "Standard", file.c_str()));
    for (bool refuse : {false, true}) {
        for (int step = 0; step <= 3; step++) {
            SCOPED_TRACE((refuse ? "two renames, step " : "exchange, step ") + std::to_string(step));
            std::string other = scratch / ("other-" + std::to_string(refuse) + std::to_string(step));
            fs::create_directories(other);
            std::string folder, message;
            ASSERT_EQ(ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message), 1);
            std::string set = other + "/levels500";
            std::string fresh = setWords(set);
            for (int n = 1; n <= 12; n++)
                PutLeFile(set + LeWordFile(n), "alt\r\n");
            std::string old = setWords(set);

            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_killAtStep = step;
                SetSetReplaceTestHooks(killAtStep, refuse);
                ImportLevelSetInto(file.c_str(), program.c_str(), other.c_str(), &folder, &message);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            for (int start = 0; start < 2; start++) {
                if (start == 1)
                    ageLeftovers(other);
                ASSERT_TRUE(CopyDefaultLevelSetsBetween(program.c_str(), other.c_str()));
                std::string now = setWords(set);
                EXPECT_TRUE(now == old || now == fresh) << start << ": " << now;
                ScanContentSets(LevelSetKind, other.c_str());
                EXPECT_EQ(LevelSetIndexOfFolder("levels500") >= 0, true) << start;
            }
            for (const auto& e : fs::directory_iterator(other))
                EXPECT_EQ(e.path().filename().string().find("levels500."), std::string::npos) << e.path();
        }
    }
}

// What each edition can never show of a word list, by the use its lines have: one row per
// problem, with its line and word ("" lines and separators count as lines).
TEST(LeUnshowable, EachEditionNamesWhatItCannotShow)
{
    using Found = std::vector<std::string>;
    const LeShowLimits falling = {12, 0}, group = {11, 9};
    struct Case {
        WordLineUse use;
        LeShowLimits limits;
        std::string text;
        Found found;   // "line word: why"
    } cases[] = {
        {WordLineUse::FallingWord, falling, "Schmetterling\r\n Igel  Dachs\r\n\r\nKinder's\na\nB\xE4r\tBaer\nHaus,,Hauss",
         {"1 Schmetterling: 13 Buchstaben, ins Spielfeld passen h\xF6" "chstens 12",
          "4 Kinder's: das Zeichen \xBB'\xAB gibt es im Spiel nicht",
          "5 a: das Spiel zeigt nur W\xF6rter ab zwei Buchstaben"}},
        // Without known letter sheets no length is checked.
        {WordLineUse::FallingWord, {0, 0}, "Schmetterlingsfl\374gel", {}},
        {WordLineUse::WordAndForm, falling, "Baum Baun\nHund,Hunde,Hun\nBaum Ba'm\nEi Eii Ie",
         {"2 Hund: keine falsche Schreibweise mit gleich vielen Buchstaben",
          "3 Ba'm: das Zeichen \xBB'\xAB gibt es im Spiel nicht"}},
        {WordLineUse::SpellingGroup, group, "a b c d e f g h i j\nabcdefghijk abcdefghijkl\nHaus Hau\xA0s",
         {"1 a: 10 Schreibweisen, ins Spielfeld passen h\xF6" "chstens 9",
          "2 abcdefghijkl: 12 Buchstaben, ins Spielfeld passen h\xF6" "chstens 11",
          "3 Hau\xA0s: ein unsichtbares Zeichen steht darin"}},
    };
    for (const Case& c : cases) {
        Found found;
        for (const LeUnshowable& u : LeFindUnshowable(c.text, c.use, c.limits))
            found.push_back(std::to_string(u.line) + " " + u.word + ": " + u.why);
        EXPECT_EQ(found, c.found) << c.text;
    }
    // The message names each and asks for a change; more than twelve are counted.
    std::vector<LeUnshowable> many;
    for (int i = 1; i <= 14; i++)
        many.push_back({i, "w" + std::to_string(i), "warum"});
    std::string text = LeUnshowableMessage(many);
    EXPECT_EQ(text.rfind("Diese W\xF6rter kann das Spiel nie zeigen:\n\nZeile 1, \"w1\": warum.\n", 0), 0u) << text;
    EXPECT_NE(text.find("Zeile 12, \"w12\": warum.\n... und 2 weitere.\n\nBitte \xE4ndern Sie diese W\xF6rter."),
              std::string::npos)
        << text;
    EXPECT_EQ(LeUnshowableMessage({}), "");
}

// The limits at the letter sheets the settings choose: D1's field of 621 pixels holds 12
// letters at 48-pixel cells and 11 at 56 (an own set's sheet where its flag is set); D2's
// letter size goes with each level's "Große Zeichen", 12 letters of 80 pixels or 17 of 56
// in its 1000 pixels, the strictest of the levels a list is kept for; D3 also counts the
// rows of 48 pixels in its 501.
TEST_F(LevelEditor, TheLimitsGoWithTheLetterSheetsAndTheLevels)
{
    auto sheet = [](const std::string& file, int cell) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        vxImage s("xs=%d,ys=%d,truecolor,nostdout", 16 * cell, 4 * cell);
        ASSERT_TRUE(s.save("%s", file.c_str()));
    };
    sheet(program + "/charset001/chs01.pcx", 48);
    sheet(program + "/charset002/chs01.pcx", 56);
    sheet(program + "/charset003/chs01.pcx", 80);
    sheet(data + "/typeforge-d1/c1n.pcx", 56);
    std::string set = data + "/levels001";
    vxXBase db;
    ASSERT_TRUE(db.open((set + "/levels01.dbf").c_str()));
    for (int level = 1; level <= 12; level++)
        db.setString(6, level, level <= 6 ? "1" : "0");
    db.close();
    struct Case {
        const GameEdition* edition;
        bool own;
        std::vector<int> kept;   // the levels the list is kept for
        int letters, spellings;
    } cases[] = {
        {&EditionD1, false, {1}, 12, 0}, {&EditionD1, true, {1}, 11, 0},  {&EditionD2, false, {1}, 12, 0},
        {&EditionD2, false, {7}, 17, 0}, {&EditionD2, false, {7, 2}, 12, 0}, {&EditionD3, false, {3}, 12, 10},
    };
    std::snprintf(CharsetDir[0], SetDirRoom, "charset001");
    std::snprintf(CharsetDir[1], SetDirRoom, "charset003");
    std::snprintf(CharsetDir[2], SetDirRoom, "charset001");
    std::snprintf(CharsetDir[3], SetDirRoom, "charset002");
    for (const Case& c : cases) {
        SelectEdition(*c.edition);
        UseOwnCharset[0] = c.own;
        bool kept[LeLevels] = {};
        for (int level : c.kept)
            kept[level - 1] = true;
        LeShowLimits limits = LeShowLimitsFor(set, kept);
        EXPECT_EQ(limits.letters, c.letters) << c.edition->suffix << " " << c.kept[0];
        EXPECT_EQ(limits.spellings, c.spellings) << c.edition->suffix;
    }
    UseOwnCharset[0] = false;
    SelectEdition(EditionD1);
}
