// The main menu in the whole program (own process, headless, virtual time): a pupil
// makes a player, starts, comes back, meets another computer's lock, deletes the
// player; the test players and a name of mark-up and format characters.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/dbase/xbase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

using ::testing::HasSubstr;
using ::testing::Not;

TEST(MenuScenario, APupilMakesStartsAndDeletesAPlayer)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    run.args = {"-testkeys"};   // a run for testing: the developers' keys "r" and "a" act
    run.at(1800, "state empty");
    run.at(1900, "key return");           // an empty list: the new-player dialog
    run.at(2200, "ftype Anna");
    run.at(2300, "fkey return");
    run.at(2700, "state made");
    run.at(2800, "key return");          // start
    run.at(3100, "state playing");
    run.at(4700, "endgame");
    run.at(7500, "state back");
    run.at(7600, "lockother 2");
    run.at(7700, "key return");          // refused: another computer plays Anna
    run.at(8000, "state refused");
    run.at(8050, "lockother 10");       // stale: no longer blocks
    run.at(8100, "failstart");
    run.at(8200, "key return");          // the start fails: shown, back in the menu
    run.at(9500, "state failed");
    run.at(9600, "char l");
    run.at(9900, "fkey return");         // "Nein", the default: Return alone keeps the player
    run.at(10300, "state kept");
    run.at(10400, "char l");
    run.at(10700, "fkey tab");
    run.at(10750, "fkey return");        // "Ja"
    run.at(11100, "state deleted");
    run.at(11200, "char r");
    run.at(11300, "char a");              // the 36 test players, listed at the next load
    run.at(11500, "char n");
    run.at(11800, "ftype <b>50%s");
    run.at(11900, "fkey return");
    run.at(12300, "state tests");
    run.at(12400, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("empty_rows"), "0");
    EXPECT_EQ(run.report("made_rows"), "1");
    EXPECT_EQ(run.report("made_selected"), "Anna|data-d1/anna");
    EXPECT_EQ(run.report("started1"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("playing_menu"), "0");
    EXPECT_EQ(run.report("playing_lock"), "1");
    EXPECT_EQ(run.report("back_menu"), "1");
    EXPECT_EQ(run.report("back_lock"), "0");
    EXPECT_EQ(run.report("refused_boxes"), "1");
    EXPECT_EQ(run.report("box1"), "Anna spielt gerade...");
    EXPECT_EQ(run.report("started2"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("failed_menu"), "1");
    EXPECT_EQ(run.report("failed_lock"), "0");
    EXPECT_THAT(run.report("box2"), HasSubstr("levels011"));
    EXPECT_EQ(run.report("kept_rows"), "1");
    EXPECT_EQ(run.report("deleted_rows"), "0");
    EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/data-d1/anna"));
    EXPECT_EQ(run.report("tests_rows"), "37");
    EXPECT_EQ(run.report("tests_first"), "<b>50%s");
    EXPECT_EQ(run.report("tests_selected"), "<b>50%s|data-d1/_b_50_s");
    EXPECT_EQ(run.report("tests_last"), "Stufe 12-3");
    EXPECT_THAT(run.log(), HasSubstr("Name angelegt: Anna"));
    EXPECT_THAT(run.log(), HasSubstr("Anna sollte DOCH NICHT gel\366scht werden"));
    // Every picture of the menu went onto it (none refused for its format).
    EXPECT_THAT(run.output(), Not(HasSubstr("unsupported formats")));
}

// A touchpad's tap (press and release within one frame, no move before) acts on the
// player list and the menu's picture buttons as a hand's click does.
TEST(MenuScenario, TapsAndClicksOnTheListAndTheButtons)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    run.at(2000, "char n");
    run.at(2600, "ftype Anna");
    run.at(2800, "fkey return");
    run.at(5000, "char n");
    run.at(5600, "ftype Bert");
    run.at(5800, "fkey return");
    run.at(8000, "state made");
    run.at(8500, "tap row 0");
    run.at(9000, "state row0");
    run.at(9500, "down row 1");          // a hand's click
    run.at(9600, "up row 1");
    run.at(10000, "state row1");
    run.at(10500, "tap row 0");
    run.at(11000, "tap start");
    run.at(12500, "state playing");
    run.at(13000, "endgame");
    run.at(20000, "state back");
    run.at(20500, "down start");         // a hand's click
    run.at(20600, "up start");
    run.at(22000, "state again");
    run.at(22500, "endgame");
    run.at(30000, "tap new");
    run.at(31000, "fkey escape");
    run.at(32000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("made_rows"), "2");
    EXPECT_EQ(run.report("row0_selected"), "Anna|data-d1/anna");
    EXPECT_EQ(run.report("row1_selected"), "Bert|data-d1/bert");
    EXPECT_EQ(run.report("started1"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("playing_menu"), "0");
    EXPECT_EQ(run.report("back_menu"), "1");
    EXPECT_EQ(run.report("started2"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("again_menu"), "0");
    // Two dialogs for the names, one for the tap on "new".
    std::string log = run.log();
    size_t asked = 0;
    for (size_t at = 0; (at = log.find("Neuen Namen eingeben", at)) != std::string::npos; at++)
        asked++;
    EXPECT_EQ(asked, 3u) << log;
}

// Keys pressed right after the new-player box closes act on the menu, together with the
// name's Return or a moment after it: Return starts the new player's game, F10 ends the
// program. The name's Return itself acts once (the box closes; no start of its own).
TEST(MenuScenario, KeysRightAfterTheNewPlayerBoxAct)
{
    for (int gap : {0, 50}) {
        SCOPED_TRACE(gap);
        ScratchDir scratch;
        GameRun run(scratch, SHELL_MENUHELPER);
        BuildGameProgramFolder(run.program.path());
        run.at(2000, "char n");
        run.at(2600, "ftype Anna");
        run.at(2800, "fkey return");
        run.at(2800 + gap, "key return");
        run.at(3500, "state playing");
        run.at(4000, "endgame");
        run.at(7000, "char n");
        run.at(7600, "ftype Bert");
        run.at(7800, "fkey return");
        run.at(7800 + gap, "key f10");
        run.at(9000, "state late");   // the program has ended before
        run.at(9100, "key f10");
        ASSERT_EQ(run.run(), 0) << run.output();
        EXPECT_EQ(run.report("started1"), "Anna|data-d1/anna|3");
        EXPECT_EQ(run.report("started2"), "");
        EXPECT_EQ(run.report("playing_menu"), "0");
        EXPECT_EQ(run.report("late_menu"), "");
        EXPECT_THAT(run.log(), HasSubstr("Name angelegt: Bert"));
    }
}

// A name typed at once after a tap on "name-neu" goes into the box: the tap acts at its
// release, before the letters after it are taken (it acted at a later frame tick, and the
// letters went to the menu).
TEST(MenuScenario, ANameTypedRightAfterATapOnNew)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    run.at(2000, "tap new");
    run.at(2000, "ftype Anna");
    run.at(2600, "fkey return");
    run.at(3000, "state made");
    run.at(3100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("made_selected"), "Anna|data-d1/anna");
}

namespace {

// A player of the data folder with its settings table at that level and difficulty.
void addPlayer(const std::string& data, const std::string& folder, const std::string& name, const char* level,
               const char* difficulty)
{
    std::string dir = data + "/data-d1/" + folder;
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/name.txt") << name;
    vxXBase t;
    ASSERT_TRUE(t.create((dir + "/settings.dbf").c_str(), 5, 5, 200));
    t.writeField(level, 0, 1);
    t.writeField(difficulty, 1, 1);
    t.close();
}

// The animal pictures the menu loaded, in order ("3-2" for "avatar-3-2.pcx"), and those
// it could not load.
std::vector<std::string> animalsLoaded(const std::vector<std::string>& log, bool loaded)
{
    std::vector<std::string> out;
    const std::string tail = loaded ? ".pcx geladen" : ".pcx nicht geladen";
    for (const std::string& l : log) {
        size_t at = l.rfind("/avatar-");
        bool ends = l.size() > tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
        if (at != std::string::npos && ends)
            out.push_back(l.substr(at + 8, l.size() - tail.size() - at - 8));
    }
    return out;
}

} // namespace

// The menu shows the selected player's animal from its first picture on, and the new
// one's at once when the selection moves (it asked for "avatar-0-0.pcx" at every start
// and showed the player selected before).
TEST(MenuScenario, TheAnimalIsTheSelectedPlayersFromTheFirstPicture)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    addPlayer(run.dataDir(), "anna", "Anna", "3", "2");
    addPlayer(run.dataDir(), "ben", "Ben", "5", "1");
    run.at(1800, "state start");
    run.at(1900, "key down");
    run.at(2500, "state moved");
    run.at(2600, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("start_selected"), "Anna|data-d1/anna");
    EXPECT_EQ(run.report("moved_selected"), "Ben|data-d1/ben");
    std::vector<std::string> log = run.logTexts();
    EXPECT_EQ(animalsLoaded(log, false), std::vector<std::string>{}) << run.log();
    std::vector<std::string> shown = animalsLoaded(log, true);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "3-2");
    EXPECT_EQ(shown.back(), "5-1");
}

// A start whose level table is damaged says which file of which set it is (it was shown
// as a missing set or word file).
TEST(MenuScenario, AStartWithADamagedLevelTableNamesIt)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    run.at(1800, "damagetable levels011");   // the new player's set
    run.at(1850, "loadstart");
    run.at(1900, "key return");   // an empty list: the new-player dialog
    run.at(2200, "ftype Anna");
    run.at(2300, "fkey return");
    run.at(2800, "key return");   // the start fails: shown, back in the menu
    run.at(4000, "state failed");
    run.at(4100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("failed_menu"), "1");
    EXPECT_EQ(run.report("failed_boxes"), "1");
    EXPECT_THAT(run.report("box1"), HasSubstr("Das Spiel konnte nicht gestartet werden: Die Datei \"levels01.dbf\" "
                                              "des Spielstufensets"));
    EXPECT_THAT(run.report("box1"), HasSubstr("(levels011) ist besch\xE4" "digt"));
}

// Names that share a folder name ("Jörg", "Jürg") make two players, each in a folder of
// its own; a name with a letter the game cannot write (it came as '?') is refused with
// a message that says why, and the dialog stays open for another name.
TEST(MenuScenario, NamesThatShareAFolderNameMakeTwoPlayers)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    run.at(2000, "char n");
    run.at(2600, "ftype J\xF6rg");
    run.at(2800, "fkey return");
    run.at(4000, "state one");
    run.at(5000, "char n");
    run.at(5600, "ftype J\xFCrg");
    run.at(5800, "fkey return");
    run.at(7500, "state two");
    run.at(8000, "char n");
    run.at(8600, "ftype Ay?e");
    run.at(8800, "fkey return");
    run.at(9500, "state refused");
    run.at(9600, "fkey selectall");
    run.at(9700, "ftype Ayse");
    run.at(9800, "fkey return");
    run.at(11500, "state three");
    run.at(12000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("one_selected"), "J\xF6rg|data-d1/j_rg");
    EXPECT_EQ(run.report("two_rows"), "2");
    EXPECT_EQ(run.report("two_selected"), "J\xFCrg|data-d1/j_rg_2");
    EXPECT_EQ(run.report("refused_rows"), "2");
    EXPECT_EQ(run.report("refused_boxes"), "1");
    EXPECT_THAT(run.report("box1"), HasSubstr("ein Zeichen, das das Spiel nicht schreiben kann"));
    EXPECT_EQ(run.report("three_selected"), "Ayse|data-d1/ayse");
}

// The same menu on SDL's dummy drivers: real time and the frame timer's own thread (the
// ThreadSanitizer build's check of the menu). A cursor key and Enter queued together
// start the row below, with that row's name and folder; the player dialogs open while
// the timer thread draws, a wheel step queued just before them.
TEST(MenuSdl, CursorDownPlusEnterAndTheDialogsOnRealThreads)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    run.sdl = true;
    run.env["LSAN_OPTIONS"] = "suppressions=" + std::string(VEXA_SOURCE_DIR) +
                              "/game/shell/tests/helpers/lsan_sdl_threads.supp";
    BuildGameProgramFolder(run.program.path());
    run.at(3000, "wheel down");
    run.at(3000, "char n");
    run.at(3600, "ftype Anna");
    run.at(3800, "fkey return");
    run.at(6000, "wheel up");
    run.at(6000, "char n");
    run.at(6600, "ftype Bert");
    run.at(6800, "fkey return");
    run.at(9000, "key up");
    run.at(10000, "state before");
    run.at(10500, "key down");
    run.at(10500, "key return");
    run.at(12000, "state playing");
    run.at(12500, "endgame");
    run.at(20000, "state back");
    // Under load the menu may still be coming back, and the box take its time to open.
    run.at(20500, "when menu wheel up");
    run.at(20500, "when +0 char l");
    run.at(20500, "when dialog fkey tab");
    run.at(20500, "when +0 fkey return");   // "Ja"
    run.at(20500, "when +2000 state deleted");
    run.at(20500, "when +500 key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("before_rows"), "2");
    EXPECT_EQ(run.report("before_selected"), "Anna|data-d1/anna");
    EXPECT_EQ(run.report("started1"), "Bert|data-d1/bert|3");
    EXPECT_EQ(run.report("started2"), "");
    EXPECT_EQ(run.report("playing_menu"), "0");
    EXPECT_EQ(run.report("back_menu"), "1");
    EXPECT_EQ(run.report("back_lock"), "0");
    // The dialog asked about one row and deleted that row's folder, whichever row the
    // wheel left selected.
    EXPECT_EQ(run.report("deleted_rows"), "1");
    std::string log = run.log();
    bool annaGone = log.find("Anna wird gel\366scht") != std::string::npos;  // "Anna wird gelöscht"
    bool bertGone = log.find("Bert wird gel\366scht") != std::string::npos;  // "Bert wird gelöscht"
    EXPECT_NE(annaGone, bertGone) << log;
    EXPECT_EQ(std::filesystem::exists(run.dataDir() + "/data-d1/anna"), !annaGone);
    EXPECT_EQ(std::filesystem::exists(run.dataDir() + "/data-d1/bert"), !bertGone);
    EXPECT_EQ(run.report("deleted_first"), annaGone ? "Bert" : "Anna");
    EXPECT_EQ(run.report("deleted_boxes"), "0");
}

namespace {

// Each letter of the word typed into the menu, 50 ms apart from ms on, then Return.
int typeIntoMenu(GameRun& run, int ms, const std::string& word)
{
    for (char c : word)
        run.at(ms += 50, std::string("char ") + c);
    run.at(ms += 50, "key return");
    return ms;
}

} // namespace

// A pupil types a name into the menu instead of the new-player dialog: the developers'
// hidden keys do nothing there ("Sarah": "r" turned the rotor on and the second "a" made
// 36 test players; "Harper": "r" and the hidden key set autoplay for every later game).
// Return starts the selected player's game, as it should.
TEST(MenuScenario, ANameTypedIntoTheMenuMakesNoPlayersAndNoAutoplay)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    addPlayer(run.dataDir(), "anna", "Anna", "1", "1");
    run.at(1800, "state before");
    typeIntoMenu(run, 2000, "Sarah");
    run.at(3000, "endgame");
    typeIntoMenu(run, 7000, "Harper");
    run.at(8000, "endgame");
    run.at(11000, "state after");
    run.at(11100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("before_rows"), "1");
    EXPECT_EQ(run.report("started1"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("started2"), "Anna|data-d1/anna|3");
    EXPECT_EQ(run.report("after_rows"), "1");
    EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/data-d1/stufe_01_1"));
    std::string log = run.log();
    EXPECT_THAT(log, Not(HasSubstr("Rotor an")));
    EXPECT_THAT(log, Not(HasSubstr("Autoplay")));
}

// "lena" typed into the menu: "l" asks whether the selected player is to be deleted, the
// box takes "ena", and Return gives the question's default answer "Nein" (a destructive
// question's default; the box's own change). The player stays.
TEST(MenuScenario, ANameWithLTypedIntoTheMenuDeletesNoPlayer)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    addPlayer(run.dataDir(), "anna", "Anna", "1", "1");
    typeIntoMenu(run, 2000, "lena");
    run.at(3500, "state after");
    run.at(3600, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("after_rows"), "1");
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/data-d1/anna/settings.dbf"));
    EXPECT_NE(run.log().find("Anna sollte DOCH NICHT gel\366scht werden"), std::string::npos);
}

// A player who plays on another computer is not deleted (that game writes into the
// folder): the start's own message, and no question.
TEST(MenuScenario, APlayerWhoPlaysElsewhereIsNotDeleted)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    addPlayer(run.dataDir(), "anna", "Anna", "1", "1");
    run.at(1800, "lockother 2");
    run.at(1900, "char l");
    run.at(2300, "fkey return");   // would answer a question "Ja"
    run.at(2800, "state refused");
    run.at(2900, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("box1"), "Anna spielt gerade...");
    EXPECT_EQ(run.report("refused_rows"), "1");
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/data-d1/anna/settings.dbf"));
    EXPECT_THAT(run.log(), Not(HasSubstr("Anna wird gel\366scht")));
}

namespace {

// Noon of a fixed day, local time: minutes later are the same day.
time_t fixedNoon()
{
    time_t noon = 1767268800;
    struct tm local;
    localtime_r(&noon, &local);
    return noon + (12 - local.tm_hour) * 3600 - local.tm_min * 60 - local.tm_sec;
}

// A process stopped as a closed lid stops it; woken (its file written, SIGCONT) at the
// latest when it goes out of scope, so that a failed test leaves none stopped.
struct Suspended {
    pid_t pid;
    std::string woke;
    Suspended(pid_t p, std::string file) : pid(p), woke(std::move(file)) { kill(pid, SIGSTOP); }
    void wake()
    {
        if (pid <= 0)
            return;
        std::ofstream(woke) << ".";
        kill(pid, SIGCONT);
        pid = 0;
    }
    ~Suspended() { wake(); }
};

// Two computers' menus on one shared data folder (each program folder's "netsetup.ini"
// names it) with the player Anna at level 1, easy; the data folder.
std::string menusOnOneShare(GameRun& a, GameRun& b, const std::string& share)
{
    std::filesystem::create_directories(share);
    for (GameRun* run : {&a, &b}) {
        BuildGameProgramFolder(run->program.path());
        run->program.put("netsetup.ini", share + "\r\n");
    }
    std::string data = share + "/quorbel4_appdata";
    addPlayer(data, "anna", "Anna", "1", "1");
    return data;
}

// Waits (real time, at most two minutes) for a file that another process writes.
bool waitForFile(const std::string& file)
{
    for (int i = 0; i < 12000 && !std::filesystem::exists(file); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(file);
}

} // namespace

// Two computers on one shared data folder (each program folder's "netsetup.ini" names
// it): pc-b's menu read Anna at level 1, easy; then she passes twice on pc-a (level 1,
// hard). Started on pc-b afterwards, her game begins where pc-a left her, and her next
// pass writes level 2, easy: pc-b's old values never set her back.
TEST(MenuScenario, ASecondComputerStartsThePupilWhereTheFirstLeftHer)
{
    ScratchDir scratchA, scratchB, shared;
    GameRun a(scratchA, SHELL_MENUHELPER), b(scratchB, SHELL_MENUHELPER);
    std::string data = menusOnOneShare(a, b, shared / "Schulserver/Daten, Kl. 3");
    std::string bReady = scratchB / "ready", aDone = scratchA / "done";

    b.lines = {"computer pc-b"};
    b.at(1800, "level listed");
    b.at(1900, "touch " + bReady);
    b.at(2000, "waitfile " + aDone);
    b.at(2100, "key return");
    b.at(2600, "level started");
    b.at(2700, "raise");
    b.at(2800, "endgame");
    b.at(6000, "key f10");
    pid_t second = b.start();
    ASSERT_GT(second, 0);
    bool ready = waitForFile(bReady);

    a.lines = {"computer pc-a"};
    a.at(2000, "key return");
    a.at(2500, "raise");
    a.at(2600, "raise");
    a.at(2700, "level passed");
    a.at(2800, "endgame");
    a.at(6000, "key f10");
    int first = ready ? a.run(120) : -1;
    std::ofstream(aDone) << ".";
    ASSERT_EQ(GameRun::wait(second, 240), 0) << b.output() << b.log();
    ASSERT_TRUE(ready);
    ASSERT_EQ(first, 0) << a.output() << a.log();

    EXPECT_EQ(b.report("listed_level"), "1/1");
    EXPECT_EQ(a.report("passed_level"), "1/3");
    EXPECT_EQ(b.report("started_level"), "1/3");
    vxXBase t;
    ASSERT_TRUE(t.open((data + "/data-d1/anna/settings.dbf").c_str()));
    EXPECT_EQ(t.getInt(0, 1), 2);
    EXPECT_EQ(t.getInt(1, 1), 1);
    t.close();
}

// A game whose player lock cannot be written starts all the same, and says that a second
// computer is not kept out (here the lock's name is taken by a folder).
TEST(MenuScenario, AGameWithoutItsLockSaysSo)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    addPlayer(run.dataDir(), "anna", "Anna", "1", "1");
    std::filesystem::create_directories(run.dataDir() + "/data-d1/anna/lock/taken");
    run.at(2000, "key return");
    run.at(2600, "state playing");
    run.at(3000, "endgame");
    run.at(6000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("started1").substr(0, 15), "Anna|data-d1/an");
    EXPECT_THAT(run.report("box1"), HasSubstr("Der Spieler \"Anna\" konnte nicht gesperrt werden"));
    EXPECT_EQ(run.report("playing_menu"), "0");
}

// The stop file, written while a box waits, ends the program from the box as it does
// from the menu: the box answers as its cancel, then the normal end (settings saved,
// "running" gone, "exit" the log's last line). Each box was open when the file came.
TEST(MenuScenario, TheStopFileEndsTheProgramFromEveryBox)
{
    struct Case {
        const char* label;
        std::vector<std::pair<int, std::string>> steps;
        const char* cancelled;   // a log line of the box's cancel ("" for none)
    } cases[] = {
        {"new player", {{1900, "char n"}, {1950, "when dialog stopfile"}}, ""},
        {"delete question", {{1900, "char l"}, {1950, "when dialog stopfile"}}, "Anna sollte DOCH NICHT gel\366scht werden"},
        {"colour chooser",
         {{1900, "tap options"}, {2500, "otab 4"}, {2700, "opress btChangeColor"},
          {2750, "when title=Hintergrundfarbe stopfile"}},
         "Farbwahl abgebrochen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir scratch;
        GameRun run(scratch, SHELL_MENUHELPER);
        BuildGameProgramFolder(run.program.path());
        addPlayer(run.dataDir(), "anna", "Anna", "1", "1");
        for (const auto& [ms, step] : c.steps)
            run.at(ms, step);
        ASSERT_EQ(run.run(60), 0) << run.failure();

        EXPECT_NE(run.report("when_1"), "");
        std::vector<std::string> log = run.logTexts();
        auto found = std::find(log.begin(), log.end(), "Stopdatei gefunden");
        ASSERT_NE(found, log.end()) << run.failure();
        EXPECT_EQ(log.back(), "exit");
        if (*c.cancelled) {
            EXPECT_NE(std::find(found, log.end(), c.cancelled), log.end()) << run.failure();
        }
        EXPECT_TRUE(std::filesystem::exists(run.dataDir() + "/data-d1/anna/settings.dbf"));
        EXPECT_TRUE(std::filesystem::exists(run.settingsDir() + "/settings-d.dbf"));
        EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/running"));
        EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/stop"));
    }
}

// Anna plays on pc-a, whose lid closes (the process stopped) for longer than the lock's
// five minutes. She starts on pc-b (the lock is stale), passes twice to level 1, hard,
// and ends there. pc-a wakes (its date eight minutes on): its lock refresh writes no
// lock where pc-b's was, and her pass there saves no level over pc-b's and says so.
TEST(MenuScenario, AComputerThatSleptSetsNoPupilBack)
{
    ScratchDir scratchA, scratchB, shared;
    GameRun a(scratchA, SHELL_MENUHELPER), b(scratchB, SHELL_MENUHELPER);
    std::string data = menusOnOneShare(a, b, shared / "Schulserver/Daten, Kl. 3");
    time_t noon = fixedNoon();
    std::string playing = scratchA / "playing", woke = scratchA / "woke";

    a.lines = {"computer pc-a", "date " + std::to_string(noon)};
    a.at(2000, "key return");
    a.at(2300, "touch " + playing);
    a.at(2400, "waitfile " + woke);
    a.at(2500, "datejump 480");
    a.at(2600, "refresh");
    a.at(2700, "state woke");
    a.at(2800, "raise");
    a.at(3000, "endgame");
    a.at(6000, "key f10");
    pid_t first = a.start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForFile(playing)) << a.failure();
    int second = -1;
    {
        Suspended lid(first, woke);
        b.lines = {"computer pc-b", "date " + std::to_string(noon + 490)};
        b.at(2000, "key return");
        b.at(2300, "raise");
        b.at(2400, "raise");
        b.at(2500, "level passed");
        b.at(2800, "endgame");
        b.at(6000, "key f10");
        second = b.run(120);
    }
    ASSERT_EQ(GameRun::wait(first, 240), 0) << a.failure();
    ASSERT_EQ(second, 0) << b.failure();

    EXPECT_EQ(b.report("started1"), "Anna|data-d1/anna|3");
    EXPECT_EQ(b.report("passed_level"), "1/3");
    EXPECT_EQ(a.report("woke_lock"), "0");
    EXPECT_EQ(a.report("box1"),
              "Anna spielt inzwischen auf einem anderen Computer. Die neue Stufe wurde hier nicht gespeichert.");
    EXPECT_THAT(a.log(), HasSubstr("Sperre von data-d1/anna nicht mehr die eigene"));
    vxXBase t;
    ASSERT_TRUE(t.open((data + "/data-d1/anna/settings.dbf").c_str()));
    EXPECT_EQ(t.getInt(0, 1), 1);
    EXPECT_EQ(t.getInt(1, 1), 3);
    t.close();
    EXPECT_FALSE(std::filesystem::exists(data + "/data-d1/anna/lock"));
}

// pc-a lists Jörg ("j_rg") and Jürg ("j_rg_2"). Meanwhile on pc-b the teacher deletes
// Jörg and makes Järg, who gets the freed "j_rg". pc-a's start of "Jörg" from its old
// list starts nobody: the list is read again and a box says so; Järg keeps her level
// and gets no lock. The delete of "Jörg" from the old list deletes nobody either.
TEST(MenuScenario, AStaleListStartsOrDeletesNoOtherPupil)
{
    for (const char* act : {"start", "delete"}) {
        SCOPED_TRACE(act);
        ScratchDir scratch;
        GameRun run(scratch, SHELL_MENUHELPER);
        BuildGameProgramFolder(run.program.path());
        std::string data = run.dataDir();
        addPlayer(data, "j_rg", "J\xF6rg", "4", "2");
        addPlayer(data, "j_rg_2", "J\xFCrg", "1", "1");
        std::string listed = scratch / "listed", changed = scratch / "changed";
        run.at(1800, "state listed");
        run.at(1900, "touch " + listed);
        run.at(2000, "waitfile " + changed);
        if (std::string(act) == "start") {
            run.at(2100, "key return");
        } else {
            run.at(2100, "char l");
            run.at(2500, "fkey return");   // "Nein" to a question, were one asked
        }
        run.at(2800, "state after");
        run.at(3000, "key f10");
        pid_t pid = run.start();
        ASSERT_GT(pid, 0);
        waitForFile(listed);
        // What pc-b did meanwhile.
        std::filesystem::remove_all(data + "/data-d1/j_rg");
        addPlayer(data, "j_rg", "J\xE4rg", "1", "1");
        std::ofstream(changed) << ".";
        ASSERT_EQ(GameRun::wait(pid, 240), 0) << run.failure();

        EXPECT_EQ(run.report("listed_selected"), "J\xF6rg|data-d1/j_rg");
        if (std::string(act) == "start") {
            EXPECT_EQ(run.report("started1"), "") << run.failure();
        }
        EXPECT_THAT(run.log(), Not(HasSubstr("gel\366scht werden")));
        EXPECT_EQ(run.report("box1"), "Den Spieler \"J\xF6rg\" gibt es nicht mehr: Er wurde auf einem anderen "
                                      "Computer gel\xF6scht. Die Spielerliste wurde neu geladen.");
        EXPECT_EQ(run.report("after_rows"), "2");
        EXPECT_EQ(run.report("after_first"), "J\xE4rg");
        EXPECT_FALSE(std::filesystem::exists(data + "/data-d1/j_rg/lock"));
        vxXBase t;
        ASSERT_TRUE(t.open((data + "/data-d1/j_rg/settings.dbf").c_str()));
        EXPECT_EQ(t.getInt(0, 1), 1);
        t.close();
    }
}

// Every cursor key and wheel notch moves the list one row, however quickly they come:
// three Up at once and Return start the player three rows up (they were one step and
// started the player one row up); three notches at once and "l" ask about the player
// three rows down.
TEST(MenuScenario, EveryQuickPressAndNotchMovesTheListOneRow)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    BuildGameProgramFolder(run.program.path());
    for (const char* name : {"Anna", "Bert", "Carla", "Dora", "Emil"}) {
        std::string folder = name;
        folder[0] = char(folder[0] - 'A' + 'a');
        addPlayer(run.dataDir(), folder, name, "1", "1");
    }
    for (int i = 0; i < 4; i++)
        run.at(2000 + 200 * i, "key down");
    run.at(3000, "state last");
    for (int i = 0; i < 3; i++)
        run.at(3500, "key up");
    run.at(3500, "key return");
    run.at(4000, "state playing");
    run.at(4500, "endgame");
    for (int i = 0; i < 3; i++)
        run.at(8000, "wheel down");
    run.at(8000, "char l");
    run.at(8500, "fkey return");   // "Nein"
    run.at(9000, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("last_selected"), "Emil|data-d1/emil");
    EXPECT_EQ(run.report("started1"), "Bert|data-d1/bert|3");
    EXPECT_EQ(run.report("playing_menu"), "0");
    EXPECT_THAT(run.log(), HasSubstr("Emil sollte DOCH NICHT gel\366scht werden"));
}
