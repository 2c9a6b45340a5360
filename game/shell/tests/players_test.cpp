// The player table, the player files, the lock and the list's geometry.
#include "game/shell/edition.h"
#include "game/shell/menu/menu.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/headless_shell.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/platform/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

class Players : public HeadlessShell {
protected:
    void SetUp() override
    {
        HeadlessShell::SetUp();
        SelectEdition(EditionD1);
        ChdirDataDir();
        PortableCopy = false;
        PlayerCount = 0;
        FirstVisibleRow = 0;
        StufenSet = 0;
        setLevelSets({});
    }
    void TearDown() override
    {
        vxdate_setnow(0);
        setLevelSets({});
        // A portable copy keeps its data beside the program: the next test's folders
        // would be the test program's own.
        PortableCopy = false;
        HeadlessShell::TearDown();
    }
    static void setLevelSets(const std::vector<std::pair<const char*, const char*>>& sets)
    {
        int i = 0;
        for (const auto& [name, folder] : sets) {
            std::snprintf(LevelSets.rows[i].name, SetNameRoom, "%s", name);
            std::snprintf(LevelSets.rows[i].folder, SetFolderRoom, "%s", folder);
            i++;
        }
        LevelSets.count = i;
    }
    static std::string players() { return std::string(DataDir) + "/data-d1"; }
    // The players' folder's entries.
    static std::vector<std::string> entries()
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(players()))
            names.push_back(e.path().filename().string());
        return names;
    }
    static std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        for (int i = 0; i < PlayerCount.load(); i++)
            names.push_back(PlayerTable[i].name);
        return names;
    }
    // A settings table with these texts in column 1 (column 2 of record 3: the set).
    static void writeTable(const std::string& dir, const char* level, const char* difficulty, const char* set)
    {
        vxXBase t;
        ASSERT_TRUE(t.create((std::string(DataDir) + "/" + dir + "/settings.dbf").c_str(), 5, 5, 200));
        t.writeField(level, 0, 1);
        t.writeField(difficulty, 1, 1);
        t.writeField(set, 3, 2);
        t.close();
    }
};

TEST_F(Players, NamesToFolders)
{
    struct Case {
        const char* name;
        const char* folder;
    } cases[] = {{"Ali \xD6z 3", "ali__z_3"}, {"../x", "___x"}, {"ANNA-Lena", "anna_lena"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerNameToDir(c.name), players() + "/" + c.folder) << c.name;
}

TEST_F(Players, NewNamesAreTrimmedAndRefusedWhenTooLongEmptyTakenOrTheEditorsPlayer)
{
    fs::create_directories(players() + "/anna");
    std::ofstream(players() + "/anna/name.txt") << "Anna";
    struct Case {
        const char* name;
        bool valid;
        const char* trimmed;
    } cases[] = {
        {"  Bob  ", true, "Bob"},
        {"123456789012345678901234567890", true, "123456789012345678901234567890"},
        {"1234567890123456789012345678901", false, nullptr},
        {" 123456789012345678901234567890 ", true, "123456789012345678901234567890"},
        {"", false, ""},
        {"    ", false, ""},
        {"ANNA", false, "ANNA"},
        {"Mein Leveleditor", false, nullptr},
        // The editor's test player's folder in any case: its next test would overwrite
        // the pupil's files.
        {"LevelEditor", false, nullptr},
        {"LEVELEDITOR", false, nullptr},
        {"leveleditor", false, nullptr},
        {" levelEDITOR ", false, "levelEDITOR"},
        {"Level Editor", true, "Level Editor"},
    };
    for (const Case& c : cases) {
        char name[100];
        std::snprintf(name, sizeof name, "%s", c.name);
        EXPECT_EQ(IsValidNewPlayerName(name), c.valid) << c.name;
        if (c.trimmed) {
            EXPECT_STREQ(name, c.trimmed);
        }
    }
}

// Names that the folder's letters do not tell apart ("Jörg" and "Jürg", "Lea-Marie" and
// "Lea Marie") get two folders; the folders of existing players keep their names. Only
// the same name in other capitals is refused, and a name that would not be kept whole
// ('?' stands for a letter Windows-1252 lacks) is refused saying why.
TEST_F(Players, DifferentNamesGetTheirOwnFoldersAndABrokenNameIsRefusedSayingWhy)
{
    fs::create_directories(players() + "/ali__z_3");
    std::ofstream(players() + "/ali__z_3/name.txt") << "Ali \xD6z 3";
    fs::create_directories(players() + "/lea_marie");   // a folder without a player
    struct Case {
        const char* name;
        const char* folder;   // null: refused
    } cases[] = {
        {"J\xF6rg", "j_rg"},          {"J\xFCrg", "j_rg_2"},        {"J\xE4rg", "j_rg_3"},
        {"J\xD6RG", nullptr},         {"Lea-Marie", "lea_marie_2"}, {"Lea Marie", "lea_marie_3"},
        {"lea marie", nullptr},       {"ali \xF6z 3", nullptr},      {"Ali \xD6z 4", "ali__z_4"},
    };
    for (const Case& c : cases) {
        char name[100];
        std::snprintf(name, sizeof name, "%s", c.name);
        std::string why;
        ASSERT_EQ(IsValidNewPlayerName(name, &why), c.folder != nullptr) << c.name;
        if (!c.folder) {   // taken meanwhile: not made either
            EXPECT_FALSE(MakeNewPlayer(c.name, -1)) << c.name;
            continue;
        }
        EXPECT_EQ(NewPlayerFolder(name), players() + "/" + c.folder) << c.name;
        ASSERT_TRUE(MakeNewPlayer(name, -1)) << c.name;
        EXPECT_EQ(readFile(players() + "/" + c.folder + "/name.txt"), c.name);
    }
    char name[] = "Ay?e";
    std::string why;
    EXPECT_FALSE(IsValidNewPlayerName(name, &why));
    EXPECT_NE(why.find("ein Zeichen, das das Spiel nicht schreiben kann"), std::string::npos) << why;
    char taken[] = "j\xF6RG";
    EXPECT_FALSE(IsValidNewPlayerName(taken, &why));
    EXPECT_EQ(why, "Name ung\xFCltig oder bereits vorhanden!");

    LoadPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ali \xD6z 3", "Ali \xD6z 4", "J\xE4rg", "J\xF6rg", "J\xFCrg",
                                                  "Lea Marie", "Lea-Marie"}));
}

TEST_F(Players, SortingPutsTestPlayersLastAndKeepsRowsTogether)
{
    const char* names[] = {"Zoe", "Stufe 01-2", "anna", "Stufe 01-1", "Bert", "Anna"};
    for (const char* n : names)
        AddPlayerToList(n, (std::string("data-d1/") + n).c_str());
    PlayerTable[1].selected = true;
    SortPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"anna", "Anna", "Bert", "Zoe", "Stufe 01-1", "Stufe 01-2"}));
    EXPECT_STREQ(PlayerTable[5].dir, "data-d1/Stufe 01-2");
    EXPECT_TRUE(PlayerTable[5].selected);
    EXPECT_EQ(SelectedPlayerRow(), 5);
}

TEST_F(Players, TheListSkipsFoldersWithoutANameAndTheEditorsPlayerAndSelectsRowZero)
{
    ASSERT_TRUE(MakeNewPlayer("Zoe", -1));
    ASSERT_TRUE(MakeNewPlayer("bert", -1));
    fs::create_directories(players() + "/noname");
    fs::create_directories(players() + "/leveleditor");
    std::ofstream(players() + "/leveleditor/name.txt") << "Leveleditor";
    LoadPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"bert", "Zoe"}));
    EXPECT_STREQ(PlayerTable[0].dir, "data-d1/bert");
    EXPECT_EQ(GetSelectedPlayerName(), "bert");
    EXPECT_STREQ(PlayerName, "bert");

    CreateTestPlayers();
    EXPECT_EQ(PlayerCount.load(), 2);   // listed at the next load
    LoadPlayerList();
    ASSERT_EQ(PlayerCount.load(), 38);
    EXPECT_STREQ(PlayerTable[2].name, "Stufe 01-1");
    EXPECT_STREQ(PlayerTable[37].name, "Stufe 12-3");
    int32_t level = 0, difficulty = 0;
    ListeGetStufenInfo(37, &level, &difficulty);
    EXPECT_EQ(level, 12);
    EXPECT_EQ(difficulty, 3);
    EXPECT_STREQ(spielerstufenvz, "levels011");
}

// A desktop without XDG_DATA_HOME: the data folder lies under "~/.local/share"; only
// the list's own hidden entries are left out.
TEST_F(Players, TheDefaultDataFolderListsItsPlayersAndSkipsHiddenEntries)
{
    xdg.unset();
    home.set(scratch / "Frau M\xC3\xBCller, Kl. 3");
    ForgetFolders();
    SetUpFolders();
    ChdirDataDir();
    ASSERT_NE(std::string(DataDir).find("/.local/share/quorbel4"), std::string::npos) << DataDir;
    ASSERT_TRUE(MakeNewPlayer("Anna", -1));
    std::string hidden = vxplat_cp1252_to_utf8(players().c_str()) + "/.versteckt";
    fs::create_directories(hidden);
    std::ofstream(hidden + "/name.txt") << "Versteckt";
    LoadPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Anna"}));
    EXPECT_STREQ(PlayerTable[0].dir, "data-d1/anna");
}

TEST_F(Players, ANewPlayersSetIsTheListsLineOrTheEditionsSet)
{
    setLevelSets({{"Standard", "levels001"}, {"50% Mix", "levels011"}, {"12345678901234567890123456789", "levels020"}});
    struct Case {
        const char* name;
        int line;
        const char* set;
        const char* folder;
    } cases[] = {{"Eins", 1, "50% Mix", "levels011"},
                 {"Zwei", 2, "12345678901234567890123456789", "levels020"},
                 {"Drei", -1, "50% Mix", "levels011"},
                 {"Vier", 7, "50% Mix", "levels011"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(MakeNewPlayer(c.name, c.line)) << c.name;
        vxXBase t;
        ASSERT_TRUE(t.open((PlayerNameToDir(c.name) + "/settings.dbf").c_str()));
        EXPECT_EQ(t.getRecordCount(), 5);
        EXPECT_EQ(t.getString(0, 0), "Stufe");
        EXPECT_EQ(t.getInt(0, 1), 1);
        EXPECT_EQ(t.getInt(2, 1), 1);
        EXPECT_EQ(t.getString(3, 1), c.set) << c.name;
        EXPECT_EQ(t.getString(3, 2), c.folder) << c.name;
        EXPECT_EQ(t.getString(4, 0), "durchgespielt");
    }
}

TEST_F(Players, APlayerThatCannotBeMadeLeavesNothing)
{
    std::ofstream(players()) << "not a folder";
    EXPECT_FALSE(MakeNewPlayer("Anna", -1));
    EXPECT_TRUE(fs::is_regular_file(players()));
}

// Another program (or computer) made the same name first: its player stays whole, and
// nothing of the failed make is left.
TEST_F(Players, MakingNeverTouchesAFolderItDidNotMake)
{
    fs::create_directories(players() + "/anna");
    std::ofstream(players() + "/anna/name.txt") << "Anna";
    std::ofstream(players() + "/anna/times.txt") << "1;2;3\r\n";
    EXPECT_FALSE(MakeNewPlayer("Anna", -1));
    EXPECT_EQ(readFile(players() + "/anna/name.txt"), "Anna");
    EXPECT_EQ(readFile(players() + "/anna/times.txt"), "1;2;3\r\n");
    EXPECT_FALSE(fs::exists(players() + "/anna/settings.dbf"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"anna"}));
}

// What a killed make or delete left, and a player's table or lock that was never renamed
// into place: gone at the next load when its program has ended, kept while it may still
// run.
TEST_F(Players, LeftoversOfKilledMakesAndDeletesGoAtTheNextLoad)
{
    vxheadless_set_computername("pc.1");
    pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    time_t twoHoursAgo = time(nullptr) - 7200;
    struct Case {
        const char* what;
        std::string entry;   // below the players' folder; a folder unless it has a '/'
        bool old;
        bool stays;
    } cases[] = {
        {"a make of a program that ended", ".new-pc_1." + dead + ".AbC123", false, false},
        {"a delete of a program that ended", ".del-pc_1." + dead + ".AbC123", false, false},
        {"a make still running here", ".new-pc_1." + alive + ".XyZ789", false, true},
        {"another computer's make", ".new-otherpc.12.XyZ789", false, true},
        {"another computer's make an hour ago", ".del-otherpc.13.XyZ789", true, false},
        {"a player's new table", "anna/settings.dbf.4711.tmp", true, false},
        {"a player's new lock", "anna/lock.4711.tmp", true, false},
        {"a table being written", "anna/settings.dbf.4712.tmp", false, true},
        {"the player's own files", "anna/times.txt", true, true},
    };
    ASSERT_TRUE(MakeNewPlayer("Anna", -1));
    for (const Case& c : cases) {
        std::string path = players() + "/" + c.entry;
        if (c.entry.find('/') == std::string::npos) {
            fs::create_directories(path);
            std::ofstream(path + "/name.txt") << "Half";
        } else {
            std::ofstream(path) << "half";
        }
        if (c.old) {
            struct timeval times[2] = {{twoHoursAgo, 0}, {twoHoursAgo, 0}};
            ASSERT_EQ(utimes(path.c_str(), times), 0);
        }
    }
    LoadPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Anna"}));
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(players() + "/" + c.entry), c.stays) << c.what;
}

TEST_F(Players, ANameOf80BytesOrMoreShowsItsFirst79)
{
    std::string longName(100, 'x'), eighty(80, 'y');
    for (const std::string& name : {longName, eighty}) {
        fs::create_directories(players() + "/" + name.substr(0, 1));
        std::ofstream(players() + "/" + name.substr(0, 1) + "/name.txt", std::ios::binary) << name;
    }
    LoadPlayerList();
    EXPECT_EQ(listed(), (std::vector<std::string>{std::string(79, 'x'), std::string(79, 'y')}));
}

// A player whose table does not open plays from the program's values before any player
// is read (level 1, the edition's first set), never with what the player read before had.
TEST_F(Players, APlayerWithoutATableStartsFromTheDefaults)
{
    setLevelSets({{"Standard", "levels001"}, {"50% Mix", "levels011"}, {"Tiere", "levels030"}});
    ASSERT_TRUE(MakeNewPlayer("Anna", 2));
    ASSERT_TRUE(MakeNewPlayer("Bob", -1));
    LoadPlayerList();
    {
        vxXBase t;
        ASSERT_TRUE(t.open((players() + "/anna/settings.dbf").c_str()));
        t.setInt(0, 1, 7);
        t.setInt(2, 1, 0);
        t.setInt(4, 1, 1);
        t.close();
    }
    fs::remove(players() + "/bob/settings.dbf");
    int32_t level = 0, difficulty = 0;
    ListeGetStufenInfo(0, &level, &difficulty);
    ASSERT_EQ(level, 7);
    ASSERT_STREQ(spielerstufenvz, "levels030");
    ASSERT_EQ(AllLevelsDone.load(), 1);
    ASSERT_FALSE(LevelUp.load());
    ListeGetStufenInfo(1, &level, &difficulty);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(difficulty, 1);
    EXPECT_STREQ(spielerstufenvz, "levels001");
    EXPECT_STREQ(LevelSetName, "Standard");
    EXPECT_STREQ(WordSetName, "Standard");
    EXPECT_EQ(AllLevelsDone.load(), 0);
    EXPECT_TRUE(LevelUp.load());
    EXPECT_STREQ(PlayerName, "Bob");
    EXPECT_NE(readFile(logFile()).find("  Standardwerte f\xFCr Bob"), std::string::npos);
}

TEST_F(Players, DamagedSettingsAreHeldToTheirRangesAndRowIndexIsRead)
{
    ASSERT_TRUE(MakeNewPlayer("Anna", -1));
    ASSERT_TRUE(MakeNewPlayer("Bob", -1));
    LoadPlayerList();
    writeTable("data-d1/anna", "99", "0", "../../etc");
    writeTable("data-d1/bob", "7", "2", "levels030");
    int32_t level = 0, difficulty = 0;
    ListeGetStufenInfo(0, &level, &difficulty);
    EXPECT_EQ(level, 12);
    EXPECT_EQ(difficulty, 1);
    EXPECT_STREQ(spielerstufenvz, "levels011");
    // Row 1 while row 0 stays selected.
    ListeGetStufenInfo(1, &level, &difficulty);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(difficulty, 2);
    EXPECT_STREQ(spielerstufenvz, "levels030");
    EXPECT_STREQ(PlayerName, "Bob");
    writeTable("data-d1/bob", "-3", "9", "levels03");
    ListeGetStufenInfo(1, &level, &difficulty);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(difficulty, 3);
    EXPECT_STREQ(spielerstufenvz, "levels011");
    PortableCopy = true;
    ListeGetStufenInfo(1, &level, &difficulty);
    EXPECT_STREQ(spielerstufenvz, "levels001");
}

TEST_F(Players, DeletingRemovesEveryFileAndTheFolderUnlessItHoldsAFolder)
{
    ASSERT_TRUE(MakeNewPlayer("Anna", -1));
    LockPlayer("data-d1/anna");
    ASSERT_TRUE(fs::exists(players() + "/anna/lock"));
    EXPECT_TRUE(DeletePlayerFolder("data-d1/anna"));
    EXPECT_FALSE(fs::exists(players() + "/anna"));

    // A folder that holds a folder stays whole and listed.
    ASSERT_TRUE(MakeNewPlayer("Bob", -1));
    fs::create_directories(players() + "/bob/sub");
    EXPECT_FALSE(DeletePlayerFolder("data-d1/bob"));
    EXPECT_TRUE(fs::exists(players() + "/bob/sub"));
    EXPECT_TRUE(fs::exists(players() + "/bob/name.txt"));
    EXPECT_TRUE(fs::exists(players() + "/bob/settings.dbf"));
    // Nothing else in the players' folder: no folder set aside is left.
    EXPECT_EQ(entries(), (std::vector<std::string>{"bob"}));
}

// A lock goes with its own computer's end of the game; another computer's stays. The
// program's end removes the lock it still holds.
TEST_F(Players, OnlyThisComputersLockIsRemoved)
{
    vxheadless_set_computername("this-pc");
    ASSERT_TRUE(MakeNewPlayer("Anna", -1));
    std::string lock = players() + "/anna/lock";
    LockPlayer("data-d1/anna");
    ASSERT_TRUE(fs::exists(lock));
    UnlockPlayer("data-d1/anna");
    EXPECT_FALSE(fs::exists(lock));
    std::ofstream(lock) << "01.01.2030 10:00:00\nother-pc\n";
    UnlockPlayer("data-d1/anna");
    EXPECT_EQ(readFile(lock), "01.01.2030 10:00:00\nother-pc\n");
    std::ofstream(lock) << "garbage";   // no computer line: nobody's
    UnlockPlayer("data-d1/anna");
    EXPECT_FALSE(fs::exists(lock));

    LockPlayer("data-d1/anna");
    UnlockHeldPlayer();
    EXPECT_FALSE(fs::exists(lock));
    std::ofstream(lock) << "01.01.2030 10:00:00\nthis-pc\n";
    UnlockHeldPlayer();   // nothing held any more
    EXPECT_TRUE(fs::exists(lock));
}

// A lock holds while it is at most five minutes old, counted across midnight, and while
// it is dated ahead by at most the clock skew of two minutes. A lock dated further ahead
// (a computer whose clock ran ahead, then crashed) or at no time of day would keep the
// player out until that time: it does not lock, and the log says why. A lock without a
// computer line is nobody's, read the same way by the removal.
TEST_F(Players, LocksOfOtherComputersHoldFiveMinutes)
{
    vxheadless_set_computername("this-pc");
    // Noon of a fixed day, local time.
    int64_t noon = 1765800000;
    vxdate_setnow(noon);
    noon += (12 - vxgethour()) * 3600 - vxgetminute() * 60 - vxgetsecond();
    int64_t midnight = noon + 12 * 3600;
    auto lockAt = [&](int64_t when, const char* computer) {
        vxdate_setnow(when);
        char text[100];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d\n%s\n", vxgetday(), vxgetmonth(), vxgetyear(),
                      vxgethour(), vxgetminute(), vxgetsecond(), computer);
        return std::string(text);
    };
    // The lock's date line with another time of day (hour, minute as written).
    auto todayAt = [&](const char* time) {
        vxdate_setnow(noon);
        char text[100];
        std::snprintf(text, sizeof text, "%02d.%02d.%04d %s\nother-pc\n", vxgetday(), vxgetmonth(), vxgetyear(), time);
        return std::string(text);
    };
    struct Case {
        const char* what;
        std::string lock;
        int64_t now;
        bool locked;
        const char* logged;
    } cases[] = {
        {"4 minutes", lockAt(noon - 4 * 60, "other-pc"), noon, true, "is locked"},
        {"5 minutes", lockAt(noon - 5 * 60, "other-pc"), noon, true, "is locked"},
        {"6 minutes", lockAt(noon - 6 * 60, "other-pc"), noon, false, nullptr},
        {"yesterday", lockAt(noon - 24 * 3600, "other-pc"), noon, false, nullptr},
        {"2 minutes ahead", lockAt(noon + 2 * 60, "other-pc"), noon, true, "is locked"},
        {"3 minutes ahead", lockAt(noon + 3 * 60, "other-pc"), noon, false, "3 Minuten in der Zukunft"},
        {"later today", lockAt(noon + 3600, "other-pc"), noon, false, "60 Minuten in der Zukunft"},
        {"3 minutes before midnight", lockAt(midnight - 3 * 60, "other-pc"), midnight + 60, true, "is locked"},
        {"7 minutes before midnight", lockAt(midnight - 7 * 60, "other-pc"), midnight + 60, false, nullptr},
        {"ahead across midnight", lockAt(midnight + 60, "other-pc"), midnight - 30, true, "is locked"},
        {"hour 99", todayAt("99:00:00"), noon, false, "unm\366glicher Zeit"},
        {"minute 1326", todayAt("11:1326:00"), noon, false, "unm\366glicher Zeit"},
        {"31 February", "31.02.2025 11:58:00\nother-pc\n", noon, false, "unm\366glicher Zeit"},
        {"own", lockAt(noon - 60, "this-pc"), noon, false, nullptr},
        {"no computer", lockAt(noon - 60, ""), noon, false, "Sperre ohne Computer"},
        {"no computer line", lockAt(noon - 60, "").substr(0, 19), noon, false, "Sperre ohne Computer"},
        {"empty", "", noon, false, nullptr},
        {"garbage", "\x01\x02 nonsense\n", noon, false, "Sperre ohne Datum"},
        {"year 1999", "15.12.1999 11:58:00\nother-pc\n", noon, false, "Sperre ohne Datum"},
    };
    fs::create_directories(players() + "/anna");
    vxdate_setnow(noon);
    EXPECT_FALSE(IsPlayerLocked("data-d1/anna"));
    std::string log = std::string(SettingsDir) + "/log/quorbel_log.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string lock = players() + "/anna/lock";
        std::ofstream(lock, std::ios::binary) << c.lock;
        size_t before = readFile(log).size();
        vxdate_setnow(c.now);
        EXPECT_EQ(IsPlayerLocked("data-d1/anna"), c.locked);
        std::string logged = readFile(log).substr(before);
        if (c.logged) {
            EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        }
        // The removal reads it the same way: a lock that holds is never removed.
        bool removed = RemoveOwnLockFile(lock.c_str());
        EXPECT_EQ(removed, !fs::exists(lock));
        EXPECT_FALSE(c.locked && removed);
    }
}

// A lock of this computer whose program no longer runs (a kill, a second end signal) is
// removed at the next list load; one of a running program, of another computer or
// without a process line stays.
TEST_F(Players, LocksOfEndedProgramsOfThisComputerGo)
{
    vxheadless_set_computername("this-pc");
    pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    struct Case {
        const char* folder;
        std::string lock;
        bool stays;
    } cases[] = {
        {"ended", "01.01.2030 10:00:00\nthis-pc\n" + std::to_string(ended) + "\n", false},
        {"running", "01.01.2030 10:00:00\nthis-pc\n" + std::to_string(getppid()) + "\n", true},
        {"other", "01.01.2030 10:00:00\nother-pc\n" + std::to_string(ended) + "\n", true},
        {"noprocess", "01.01.2030 10:00:00\nthis-pc\n", true},
    };
    for (const Case& c : cases) {
        fs::create_directories(players() + "/" + c.folder);
        std::ofstream(players() + "/" + c.folder + "/name.txt") << c.folder;
        std::ofstream(players() + "/" + c.folder + "/lock") << c.lock;
    }
    LoadPlayerList();
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(players() + "/" + c.folder + "/lock"), c.stays) << c.folder;
    // This program's own lock names it.
    LockPlayer("data-d1/running");
    EXPECT_EQ(readFile(players() + "/running/lock").substr(20), "this-pc\n" + std::to_string(getpid()) + "\n");
    UnlockPlayer("data-d1/running");
}

TEST(PlayerList, Thumb)
{
    struct Case {
        int32_t count, first;
        bool draggable;
        int32_t offset, length;
    } cases[] = {{0, 0, false, 0, 240}, {7, 0, false, 0, 240}, {8, 0, true, 0, 210},
                 {8, 1, true, 30, 210}, {20, 13, true, 156, 84}, {20, 6, true, 72, 84}};
    for (const Case& c : cases) {
        ListThumb t;
        EXPECT_EQ(PlayerListThumb(c.count, c.first, &t), c.draggable) << c.count;
        EXPECT_EQ(t.offset, c.offset) << c.count << " " << c.first;
        EXPECT_EQ(t.length, c.length) << c.count;
    }
}

TEST(PlayerList, RowUnderThePointer)
{
    struct Case {
        int32_t x, y, row;
    } cases[] = {{631, 303, 0}, {700, 347, 0}, {700, 348, 1}, {934, 400, 2}, {935, 400, -1},
                 {630, 400, -1}, {700, 302, -1}, {700, 597, 6},  {700, 598, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerListRowAt(c.x, c.y), c.row) << c.x << "," << c.y;
}
