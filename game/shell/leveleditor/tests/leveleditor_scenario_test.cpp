// The level editor in the whole program (own process, headless, virtual time): the
// menu's button opens the options dialog, tab 5 makes a set and takes typed words, a
// test game starts on it and the dialog comes back on the editor afterwards; a set goes
// out and comes in through the file dialogs; another computer's lock shuts the tab.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "game/shell/tests/support/no_rename_flags.h"
#include "vexa/core/dbase/xbase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <thread>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

int recordCount(const std::string& table)
{
    vxXBase db;
    if (!db.open(table.c_str()))
        return -1;
    int n = db.getRecordCount();
    db.close();
    return n;
}

const std::string Shipped = std::string(VEXA_SOURCE_DIR) + "/content/shipped";

// The fixture program folder with the shipped template and level set.
void addLevelSets(const GameRun& run)
{
    BuildGameProgramFolder(run.program.path());
    for (const char* set : {"defaultlevel-d1", "levels001"})
        fs::copy(Shipped + "/" + set, run.program.path() + "/" + set, fs::copy_options::recursive);
}

// The pupil Anna at level 1, difficulty 1 on the shipped set, as the menu makes a player.
void addAnna(const GameRun& run)
{
    std::string dir = run.dataDir() + "/data-d1/anna";
    fs::create_directories(dir);
    std::ofstream(dir + "/name.txt") << "Anna";
    vxXBase t;
    ASSERT_TRUE(t.create((dir + "/settings.dbf").c_str(), 5, 5, 200));
    t.writeField("1", 0, 1);
    t.writeField("1", 1, 1);
    t.writeField("levels001", 3, 2);
    t.close();
}

// Two computers' runs on one shared data folder: each program folder's "netsetup.ini"
// names the share; its data folder.
std::string onOneShare(GameRun& a, GameRun& b, const std::string& share)
{
    fs::create_directories(share);
    for (GameRun* run : {&a, &b}) {
        addLevelSets(*run);
        run->program.put("netsetup.ini", share + "\r\n");
    }
    return share + "/quorbel4_appdata";
}

// Noon of a fixed day, local time: minutes later are the same day.
time_t fixedNoon()
{
    time_t noon = 1767268800;
    struct tm local;
    localtime_r(&noon, &local);
    return noon + (12 - local.tm_hour) * 3600 - local.tm_min * 60 - local.tm_sec;
}

// The menu's info bar noted, then the options' level editor on its tab "Test".
void toTheTestTab(GameRun& run)
{
    run.at(1900, "infobar pupil");
    run.at(2000, "menupress optionen");
    run.at(2100, "menurelease optionen");
    run.at(2600, "otab 5");
    run.at(2800, "osub 3");
}

} // namespace

namespace {

// The run of MakeTestExportImportAndTheLock; onShare: the data folder on a school's share
// (netsetup.ini) whose file system refuses rename flags.
void makeTestExportImportAndTheLock(bool onShare)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_LEHELPER);
    addLevelSets(run);
    std::string shipped = Shipped;
    std::string data = run.dataDir();
    std::unique_ptr<NoRenameFlagsFolder> share;
    if (onShare) {
        share = std::make_unique<NoRenameFlagsFolder>(scratch / "Schulserver/Daten, Kl. 3", SHELL_NORENAMEFLAGS);
        share->addTo(run.env);
        run.program.put("netsetup.ini", share->path() + "\r\n");
        data = share->path() + "/quorbel4_appdata";
    }
    std::string own = data + "/levels500", exported = scratch / "klasse3.qd1", other = scratch / "klasse4.qd1";
    // Another installation's set, as its export writes it.
    std::string otherFile = "Quorbel-d1 Datei\r\nKlasse 4\r\n01.02.2026 10:00:00\r\nQUORBEL Version 6.2\r\n<table>\r\n"
                            "Stufe|1|2|\r\nGeschwindigkeit [%]|5|10|\r\n</table>\r\n";
    for (int n = 1; n <= 12; n++) {
        char section[64];
        std::snprintf(section, sizeof section, "<woerter%02d>\r\nWal%d\r\n</woerter%02d>\r\n", n, n, n);
        otherFile += section;
    }
    scratch.put("klasse4.qd1", otherFile);

    run.at(2000, "menupress optionen");
    run.at(2100, "menurelease optionen");
    run.at(2600, "ostate opened");
    run.at(2700, "otab 5");
    run.at(2900, "osub 1");
    run.at(3100, "opress btNeu");
    run.at(3400, "ftype Klasse 3, Diktat");
    run.at(3500, "fkey return");
    run.at(3800, "ostate made");
    run.at(3900, "opress btDel");
    run.at(4000, "ofocus ed");
    run.at(4100, "ftype Igel");
    run.at(4200, "fkey return");
    run.at(4300, "ftype Dachs");
    run.at(4500, "opress bt2");
    run.at(4800, "osub 3");
    run.at(5000, "opress bttest_02_2");   // "Stufe 02 mittel"
    run.at(5600, "ostate playing");
    run.at(6000, "endgame");
    run.at(9000, "ostate back");
    run.at(9100, "osub 4");
    run.at(9300, "ostate io");
    run.at(9400, "opress btSave");
    run.at(9650, "fkey selectall");
    run.at(9700, "ftype " + exported);
    run.at(9800, "fkey return");
    run.at(10200, "opress btLoad");
    run.at(10450, "fkey selectall");
    run.at(10500, "ftype " + other);
    run.at(10600, "fkey return");
    run.at(11000, "ostate imported");
    run.at(11100, "olist lbVariante 1");   // levels500, the set exported
    run.at(11200, "opress btLoad");
    run.at(11450, "fkey selectall");
    run.at(11500, "ftype " + exported);
    run.at(11600, "fkey return");
    run.at(12000, "fkey tab");             // "Überschreiben?": "Nein" is the default,
    run.at(12050, "fkey return");          // Tab to "Ja"
    run.at(12400, "ostate again");
    run.at(12500, "otab 1");
    run.at(12700, "lockother");
    run.at(12800, "otab 5");
    run.at(13000, "ostate locked");
    run.at(13100, "otab 1");
    run.at(13300, "fkey escape");
    run.at(13700, "ostate closed");
    run.at(13800, "key f10");
    ASSERT_EQ(run.run(60), 0) << run.output() << run.log();

    // The menu's button opened the dialog; tab 5 made the set under the typed name.
    EXPECT_EQ(run.report("opened_tab"), "0");
    EXPECT_EQ(run.report("made_set"), "levels500|Klasse 3, Diktat");
    EXPECT_EQ(ScratchDir::read(own + "/_name.txt"), "Klasse 3, Diktat");
    EXPECT_EQ(ScratchDir::read(own + "/woerter01.txt"), "Igel\r\nDachs\r\n");
    EXPECT_EQ(ScratchDir::read(own + "/woerter02.txt"), ScratchDir::read(shipped + "/defaultlevel-d1/woerter02.txt"));

    // "Stufe 02 mittel": the dialog ended, the menu started the test player on the set,
    // and after the game the dialog was open again on the editor's "Test".
    EXPECT_EQ(run.report("playing_tab"), "-1");
    EXPECT_EQ(run.report("started1"), "Leveleditor|data-d1/leveleditor|levels500|2|2|Klasse 3, Diktat");
    EXPECT_EQ(run.report("openings"), "2");
    EXPECT_EQ(run.report("back_tab"), "5");
    EXPECT_EQ(run.report("back_sub"), "3");
    EXPECT_EQ(run.report("back_set"), "levels500|Klasse 3, Diktat");
    EXPECT_EQ(run.report("back_tabLE"), "1");

    // Export and import through the file dialogs.
    EXPECT_EQ(run.report("io_export"), "\"Klasse 3, Diktat\" exportieren");
    std::string file = ScratchDir::read(exported);
    EXPECT_THAT(file, StartsWith("Quorbel-d1 Datei\r\nKlasse 3, Diktat\r\n"));
    EXPECT_THAT(file, HasSubstr("<woerter01>\r\nIgel\r\nDachs\r\n</woerter01>\r\n"));
    EXPECT_EQ(run.report("imported_set"), "levels501|Klasse 4");
    EXPECT_EQ(run.report("imported_variants"), "Grundwortschatz 1-4|Klasse 3, Diktat|Klasse 4");
    EXPECT_EQ(ScratchDir::read(data + "/levels501/woerter12.txt"), "Wal12\r\n");
    // Back over its own set with "Ja": the folder kept (its players go on), the table
    // now the import's 30 records, no third set.
    EXPECT_EQ(run.report("again_set"), "levels500|Klasse 3, Diktat");
    EXPECT_EQ(recordCount(own + "/levels01.dbf"), 30);
    EXPECT_EQ(ScratchDir::read(own + "/woerter01.txt"), "Igel\r\nDachs\r\n");
    EXPECT_FALSE(fs::exists(data + "/levels502"));
    EXPECT_EQ(run.report("again_boxes"), "0") << run.report("box1");

    // Another computer's fresh lock: the one line, and leaving the tab keeps the lock.
    EXPECT_EQ(run.report("locked_tabLE"), "0");
    EXPECT_EQ(run.report("locked_locked"), "1");
    EXPECT_THAT(ScratchDir::read(data + "/le-d_lock"), HasSubstr("\nother-pc\n"));
    EXPECT_EQ(run.report("closed_tab"), "-1");
}

} // namespace

TEST(LeveleditorScenario, MakeTestExportImportAndTheLock)
{
    makeTestExportImportAndTheLock(false);
}

// The same on a share whose file system refuses rename flags (a bindfs mount, else the
// preload library): the new set, the import as a new set and the import over a set.
TEST(LeveleditorScenario, MakeTestExportImportAndTheLockOnAShareThatRefusesRenameFlags)
{
    makeTestExportImportAndTheLock(true);
}

// After a test game the menu's info bar is drawn from the selected pupil again.
TEST(LeveleditorScenario, AfterATestGameTheInfoBarNamesThePupil)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_LEHELPER);
    addLevelSets(run);
    addAnna(run);
    toTheTestTab(run);
    run.at(3100, "opress bttest_01_3");
    run.at(3600, "infobar playing");
    run.at(4000, "endgame");
    run.at(7000, "ostate back");
    run.at(7050, "infobar back");
    run.at(7100, "fkey escape");
    run.at(7600, "infobar closed");
    run.at(7700, "key f10");
    ASSERT_EQ(run.run(60), 0) << run.output() << run.log();

    EXPECT_EQ(run.report("back_tab"), "5");
    EXPECT_NE(run.report("pupil_infobar"), "");
    EXPECT_EQ(run.report("back_infobar"), run.report("pupil_infobar"));
    EXPECT_EQ(run.report("closed_infobar"), run.report("pupil_infobar"));
}

// A test game that cannot start is shown, and the dialog is back on the editor at once;
// the next pupil's game ends in the menu, not in the options.
TEST(LeveleditorScenario, ATestGameThatCannotStart)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_LEHELPER);
    addLevelSets(run);
    addAnna(run);
    toTheTestTab(run);
    run.at(3000, "failstart");
    run.at(3100, "opress bttest_01_3");
    run.at(6000, "ostate back");
    run.at(6050, "infobar back");
    run.at(6100, "fkey escape");
    run.at(6500, "key return");            // Anna's game
    run.at(7000, "endgame");
    run.at(10000, "ostate menu");
    run.at(10100, "key f10");
    ASSERT_EQ(run.run(60), 0) << run.output() << run.log();

    EXPECT_EQ(run.report("started1"), "Leveleditor|data-d1/leveleditor|levels001|1|3|Grundwortschatz 1-4");
    EXPECT_THAT(run.report("box1"), HasSubstr("Das Spiel konnte nicht gestartet werden"));
    // The menu's info bar names the selected pupil again, not the test player.
    EXPECT_EQ(run.report("back_infobar"), run.report("pupil_infobar"));
    EXPECT_EQ(run.report("back_tab"), "5");
    EXPECT_EQ(run.report("back_sub"), "3");
    EXPECT_FALSE(fs::exists(run.dataDir() + "/data-d1/leveleditor/lock"));
    EXPECT_EQ(run.report("started2"), "Anna|data-d1/anna|levels001|1|1|Grundwortschatz 1-4");
    EXPECT_EQ(run.report("openings"), "2");
    EXPECT_EQ(run.report("menu_tab"), "-1");
}

// Two computers on one shared data folder (each program folder's "netsetup.ini" names
// it): the first holds the editor's "Neues Stufenset" box open for six minutes of its
// virtual time, and the second, whose clock stands that much later, then opens the
// editor's tab. The first computer's lock is refreshed while the box is open, so the
// second never enters; leaving, the first removes only its own lock.
TEST(LeveleditorScenario, ABoxHeldOpenKeepsASecondComputerOut)
{
    ScratchDir scratchA, scratchB, shared;
    GameRun a(scratchA, SHELL_LEHELPER), b(scratchB, SHELL_LEHELPER);
    std::string data = onOneShare(a, b, shared / "Schulserver/Daten, Kl. 3");
    time_t noon = fixedNoon();
    struct tm local;
    std::string inBox = scratchA / "in box", done = scratchA / "second done";
    constexpr int Held = 6 * 60 * 1000 + 20000;   // the box's time open, in ms

    a.lines = {"computer pc-a", "date " + std::to_string(noon)};
    a.at(2000, "menupress optionen");
    a.at(2100, "menurelease optionen");
    a.at(2700, "otab 5");
    a.at(2900, "osub 1");
    a.at(3100, "opress btNeu");
    a.at(3100 + Held, "ostate held");
    a.at(3200 + Held, "touch " + inBox);
    a.at(3300 + Held, "waitfile " + done);
    a.at(3400 + Held, "ftype Klasse 5");
    a.at(3500 + Held, "fkey return");
    a.at(3800 + Held, "otab 1");
    a.at(4000 + Held, "fkey escape");
    a.at(4400 + Held, "ostate closed");
    a.at(4500 + Held, "key f10");
    pid_t first = a.start();
    ASSERT_GT(first, 0);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 24000 && !fs::exists(inBox) && !ended; i++) {
        ended = waitpid(first, &status, WNOHANG) == first;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(ended) << a.output() << a.log();
    bool reached = fs::exists(inBox);

    // The second computer's clock: where the first one's stands now.
    b.lines = {"computer pc-b", "date " + std::to_string(noon + Held / 1000 + 5)};
    b.at(2000, "menupress optionen");
    b.at(2100, "menurelease optionen");
    b.at(2700, "otab 5");
    b.at(2900, "ostate second");
    b.at(3000, "otab 1");
    b.at(3200, "fkey escape");
    b.at(3600, "key f10");
    int second = reached ? b.run(120) : -1;
    std::string lockMeanwhile = ScratchDir::read(data + "/le-d_lock");
    std::ofstream(done) << ".";
    ASSERT_EQ(GameRun::wait(first, 240), 0) << a.output() << a.log();
    ASSERT_TRUE(reached);
    ASSERT_EQ(second, 0) << b.output() << b.log();

    EXPECT_EQ(a.report("held_tabLE"), "1");
    EXPECT_EQ(b.report("second_tabLE"), "0");
    EXPECT_EQ(b.report("second_locked"), "1");
    EXPECT_THAT(b.log(), HasSubstr("LE is locked"));
    // The lock as the second computer found it: the first one's, of the last minute.
    char minute[8];
    time_t refreshed = noon + Held / 1000 - 60;
    localtime_r(&refreshed, &local);
    std::snprintf(minute, sizeof minute, "%02d:%02d", local.tm_hour, local.tm_min);
    EXPECT_THAT(lockMeanwhile, HasSubstr("\npc-a\n"));
    EXPECT_GE(lockMeanwhile.substr(11, 5), std::string(minute)) << lockMeanwhile;
    // The first computer left the editor: its lock is gone.
    EXPECT_EQ(a.report("closed_tab"), "-1");
    EXPECT_FALSE(fs::exists(data + "/le-d_lock"));
}

// A logout, a shutdown or Ctrl+C while the teacher works in the editor: the program ends
// as its close box ends it. The word typed is in the set's file, the lock and "running"
// are gone, the settings were saved and the log has its clean end; a box that was open
// (the name of a new set) lets the end through, and so does the menu's new-player dialog.
TEST(LeveleditorScenario, ASignalEndsTheProgramAsItsCloseBoxDoes)
{
    struct Case {
        const char* signal;
        std::vector<std::string> before;   // the steps between the typed word and the signal
        bool inEditor;
    };
    const Case cases[] = {
        {"TERM", {}, true},
        {"HUP", {"opress btNeu"}, true},   // the input box for the new set's name stays open
        {"INT", {}, false},                // the menu's new-player dialog, a name half typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        ScratchDir scratch;
        GameRun run(scratch, SHELL_LEHELPER);
        addLevelSets(run);
        int at = 2000;
        if (c.inEditor) {
            for (const char* step : {"menupress optionen", "menurelease optionen", "otab 5", "osub 1", "opress btDel",
                                     "ofocus ed", "ftype Igel"}) {
                run.at(at, step);
                at += 200;
            }
        } else {
            run.at(at, "char n");
            run.at(at += 400, "ftype Lou");
            at += 200;
        }
        for (const std::string& step : c.before)
            run.at(at += 200, step);
        run.at(at += 300, std::string("signal ") + c.signal);
        ASSERT_EQ(run.run(60), 0) << run.failure();

        std::string data = run.dataDir();
        if (c.inEditor)
            EXPECT_EQ(ScratchDir::read(data + "/levels001/woerter01.txt"), "Igel");
        else
            EXPECT_FALSE(fs::exists(data + "/data-d1/lou"));
        EXPECT_FALSE(fs::exists(data + "/le-d_lock"));
        EXPECT_FALSE(fs::exists(data + "/running"));
        std::vector<std::string> log = run.logTexts();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "exit") << run.failure();
        std::string text = run.log();
        EXPECT_THAT(text, HasSubstr("Signal "));
        EXPECT_THAT(text, HasSubstr("Speichere Einstellungen"));
        if (c.inEditor) {
            EXPECT_THAT(text, HasSubstr("Unlock LE"));
        }
    }
}

// A second end signal during the editor's save ends the program at once: its editor lock
// and "running" stay. The next start on the same computer removes that lock (its program
// no longer runs), so the other computers are not kept out for five minutes; the
// temporary file of the cut save goes too. A lock of another computer stays.
TEST(LeveleditorScenario, ASecondSignalDuringTheSaveLeavesNoLockAfterTheNextStart)
{
    for (bool own : {true, false}) {
        SCOPED_TRACE(own ? "own lock" : "another computer's lock");
        ScratchDir scratch;
        GameRun first(scratch, SHELL_LEHELPER);
        addLevelSets(first);
        first.lines = {"computer pc-a"};
        int at = 2000;
        for (const char* step : {"menupress optionen", "menurelease optionen", "otab 5", "osub 1", "opress btDel",
                                 "ofocus ed", "ftype Igel", "signalinsave TERM", "signal TERM"}) {
            first.at(at, step);
            at += 200;
        }
        ASSERT_EQ(first.run(60), 128 + SIGTERM) << first.failure();
        std::string data = first.dataDir(), lock = data + "/le-d_lock";
        ASSERT_TRUE(fs::exists(lock));
        ASSERT_TRUE(fs::exists(data + "/running"));
        if (!own)
            std::ofstream(lock) << ScratchDir::read(lock).substr(0, 20) << "pc-b\n4242\n";

        GameRun next(scratch, SHELL_LEHELPER);
        next.lines = {"computer pc-a"};
        next.at(2000, "key f10");
        ASSERT_EQ(next.run(60), 0) << next.failure();
        EXPECT_EQ(fs::exists(lock), !own);
        if (own) {
            EXPECT_THAT(next.log(), HasSubstr("Sperre eines beendeten Programms entfernt"));
        }
        for (const auto& e : fs::directory_iterator(data + "/levels001"))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }
}

// Two computers on one shared data folder, the first one asleep for eight minutes (a
// closed lid: its date jumps, its own clock does not) with a typed word on its page. The
// second one finds the lock stale, enters, saves its words and stays. The first one
// wakes: its lock refresh leaves the second one's lock alone, its level switch saves
// nothing over the second one's words, the teacher is told, and its leave deletes no lock.
TEST(LeveleditorScenario, ASleepingComputerTakesNoLockAndSavesNoOldWords)
{
    ScratchDir scratchA, scratchB, shared;
    GameRun a(scratchA, SHELL_LEHELPER), b(scratchB, SHELL_LEHELPER);
    std::string data = onOneShare(a, b, shared / "Schulserver/Daten, Kl. 3");
    time_t noon = fixedNoon();
    std::string asleep = scratchA / "asleep", inside = scratchB / "inside", aDone = scratchA / "done";
    auto toTheWords = [](GameRun& run, const char* word) {
        int at = 2000;
        for (std::string step : {"menupress optionen", "menurelease optionen", "otab 5", "osub 1", "opress btDel",
                                 "ofocus ed", "ftype"}) {
            run.at(at, step == "ftype" ? step + " " + word : step);
            at += 200;
        }
    };

    a.lines = {"computer pc-a", "date " + std::to_string(noon)};
    toTheWords(a, "Igel");
    a.at(3600, "touch " + asleep);
    a.at(3700, "waitfile " + inside);
    a.at(3800, "datejump 480");
    a.at(66000, "opress bt2");   // the refresh came meanwhile (once a minute)
    a.at(66500, "ostate woke");
    a.at(66600, "otab 1");
    a.at(67000, "fkey escape");
    a.at(67400, "key f10");
    pid_t first = a.start();
    ASSERT_GT(first, 0);
    for (int i = 0; i < 24000 && !fs::exists(asleep); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(asleep)) << a.failure();

    b.lines = {"computer pc-b", "date " + std::to_string(noon + 490)};
    toTheWords(b, "Dachs");
    b.at(3500, "opress bt2");    // saves level 1
    b.at(3700, "touch " + inside);
    b.at(3800, "waitfile " + aDone);
    b.at(3900, "otab 1");
    b.at(4300, "fkey escape");
    b.at(4700, "key f10");
    pid_t second = b.start();
    ASSERT_GT(second, 0);
    int firstEnd = GameRun::wait(first, 240);
    std::string lockMeanwhile = ScratchDir::read(data + "/le-d_lock");
    std::string wordsMeanwhile = ScratchDir::read(data + "/levels001/woerter01.txt");
    std::ofstream(aDone) << ".";
    ASSERT_EQ(GameRun::wait(second, 240), 0) << b.failure();
    ASSERT_EQ(firstEnd, 0) << a.failure();

    EXPECT_THAT(lockMeanwhile, HasSubstr("\npc-b\n"));
    EXPECT_EQ(wordsMeanwhile, "Dachs");
    EXPECT_THAT(a.report("box1"), HasSubstr("auf einem anderen Computer verwendet"));
    EXPECT_EQ(a.report("woke_tabLE"), "0");
    EXPECT_EQ(a.report("woke_locked"), "1");
    // The second computer left afterwards: its lock went with it, its words stay.
    EXPECT_FALSE(fs::exists(data + "/le-d_lock"));
    EXPECT_EQ(ScratchDir::read(data + "/levels001/woerter01.txt"), "Dachs");
}

// Words that did not change are not written again on a level switch; changed ones are.
TEST(LeveleditorScenario, OnlyChangedWordsAreSaved)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_LEHELPER);
    addLevelSets(run);
    run.at(2000, "menupress optionen");
    run.at(2100, "menurelease optionen");
    run.at(2700, "otab 5");
    run.at(2900, "osub 1");
    run.at(3100, "opress bt2");
    run.at(3300, "opress bt3");
    run.at(3500, "opress bt1");
    run.at(3700, "ofocus ed");
    run.at(3800, "ftype Igel");
    run.at(3900, "opress bt2");
    run.at(4100, "otab 1");
    run.at(4500, "fkey escape");
    run.at(4900, "key f10");
    ASSERT_EQ(run.run(60), 0) << run.failure();
    std::vector<std::string> log = run.logTexts();
    size_t saves = std::count_if(log.begin(), log.end(),
                                 [](const std::string& l) { return l.rfind("LE: Speichere W", 0) == 0; });
    EXPECT_EQ(saves, 1u) << run.log();
    EXPECT_THAT(ScratchDir::read(run.dataDir() + "/levels001/woerter01.txt"), HasSubstr("Igel"));
}

// An editor whose lock cannot be written is not entered (another computer would not be
// kept out): the tab says so.
TEST(LeveleditorScenario, AnEditorWithoutItsLockIsNotEntered)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_LEHELPER);
    addLevelSets(run);
    fs::create_directories(run.dataDir() + "/le-d_lock/taken");   // the lock's name is a folder's
    run.at(2000, "menupress optionen");
    run.at(2100, "menurelease optionen");
    run.at(2700, "otab 5");
    run.at(2900, "ostate shut");
    run.at(3000, "otab 1");
    run.at(3400, "fkey escape");
    run.at(3800, "key f10");
    ASSERT_EQ(run.run(60), 0) << run.failure();
    EXPECT_EQ(run.report("shut_tabLE"), "0");
    EXPECT_EQ(run.report("shut_locked"), "1");
    EXPECT_THAT(run.log(), HasSubstr("Sperre nicht geschrieben"));
    EXPECT_TRUE(fs::is_directory(run.dataDir() + "/le-d_lock/taken"));
}

// The stop file, written while one of the editor's boxes waits, ends the program from
// the box: it answers as its cancel, the editor saves the words it holds and gives its
// lock back, the settings are saved, "running" goes and the log ends with "exit".
TEST(LeveleditorScenario, TheStopFileEndsTheProgramFromTheEditorsBoxes)
{
    struct Case {
        const char* label;
        int sub;
        const char* button;
    } cases[] = {
        {"the new set's name", 1, "btNeu"},
        {"the question before a set is deleted", 1, "btLoeschen"},
        {"the file dialog of an export", 4, "btSave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir scratch;
        GameRun run(scratch, SHELL_LEHELPER);
        addLevelSets(run);
        run.at(2000, "menupress optionen");
        run.at(2100, "menurelease optionen");
        run.at(2700, "otab 5");
        run.at(2900, "osub 1");
        run.at(3100, "ofocus ed");
        run.at(3200, "ftype Igel");
        run.at(3400, "osub " + std::to_string(c.sub));
        run.at(3600, std::string("opress ") + c.button);
        run.at(3650, "when dialog stopfile");
        ASSERT_EQ(run.run(60), 0) << run.failure();

        EXPECT_NE(run.report("when_1"), "");
        std::vector<std::string> log = run.logTexts();
        EXPECT_NE(std::find(log.begin(), log.end(), "Stopdatei gefunden"), log.end()) << run.failure();
        EXPECT_EQ(log.back(), "exit");
        EXPECT_THAT(ScratchDir::read(run.dataDir() + "/levels001/woerter01.txt"), HasSubstr("Igel"));
        EXPECT_TRUE(fs::exists(run.dataDir() + "/levels001/levels01.dbf"));
        EXPECT_FALSE(fs::exists(run.dataDir() + "/levels500"));
        EXPECT_FALSE(fs::exists(run.dataDir() + "/le-d_lock"));
        EXPECT_FALSE(fs::exists(run.dataDir() + "/running"));
        EXPECT_FALSE(fs::exists(run.dataDir() + "/stop"));
        EXPECT_TRUE(fs::exists(run.settingsDir() + "/settings-d.dbf"));
    }
}
