// The copy to a USB stick: finding the stick, the tab's polling, the copy's tree and
// its failures, the progress and the estimate.
#include "game/d1/tests/support/fast_levelset.h"
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/tests/support/small_filesystem.h"
#include "game/shell/tests/support/usbstick_fixture.h"
#include "vexa/core/app/entry.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using UsbStick = UsbStickFixture;

TEST_F(UsbStick, TheStickIsARemovableVolumeLabelledExactly)
{
    struct Case {
        const char* what;
        std::vector<vxplat_volume> volumes;
        const char* found;
    };
    const Case cases[] = {
        {"none", {}, nullptr},
        {"the stick", {{"/media/a", "QUORBEL-T", "/dev/sdb1", true}}, "/media/a"},
        {"lower case", {{"/media/a", "quorbel-t", "/dev/sdb1", true}}, nullptr},
        {"a fixed disk so labelled", {{"/data", "QUORBEL-T", "/dev/sda3", false}}, nullptr},
        {"the first of two",
         {{"/media/x", "ANDERS", "/dev/sdc1", true}, {"/media/b", "QUORBEL-T", "/dev/sdd1", true},
          {"/media/c", "QUORBEL-T", "/dev/sde1", true}},
         "/media/b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxheadless_set_volumes(c.volumes);
        EXPECT_EQ(FindUsbStick(), c.found != nullptr);
        EXPECT_EQ(UsbStickPath, c.found ? c.found : "");
    }
}

// The tab tests the stick at its first timer event and then at the first one 3 s after
// the last test, whatever the timer's rhythm: every 250 ms at rest, every 10 ms while a
// sound plays. btCopy follows.
TEST_F(UsbStick, TheTabPollsEveryThreeSecondsOfTime)
{
    vxheadless_set_volumes({});
    OptionsTab = TabUsbStick;
    ASSERT_TRUE(OpenOptionsWindow());
    auto* copy = static_cast<vxButton*>(GamePage->element("btCopy"));
    ASSERT_NE(copy, nullptr);
    int timer = GameTimer->eventCode;
    HandleUsbStickEvent(timer);
    EXPECT_EQ(UsbStickPath, "");
    EXPECT_TRUE(copy->head.greyed);
    vxheadless_set_volumes({{stick(), "QUORBEL-T", "/dev/sdb1", true}});
    for (int i = 1; i < 12; i++) {   // 2.75 s of events at rest
        vxheadless_advance(250);
        HandleUsbStickEvent(timer);
    }
    EXPECT_TRUE(copy->head.greyed);
    vxheadless_advance(250);
    HandleUsbStickEvent(timer);
    EXPECT_EQ(UsbStickPath, stick());
    EXPECT_FALSE(copy->head.greyed);
    vxheadless_set_volumes({});
    for (int i = 0; i < 299; i++) {   // 2.99 s of events while a sound plays
        vxheadless_advance(10);
        HandleUsbStickEvent(timer);
    }
    EXPECT_FALSE(copy->head.greyed);
    vxheadless_advance(10);
    HandleUsbStickEvent(timer);
    EXPECT_TRUE(copy->head.greyed);
}

// A stick pulled after one with a long path was shown: its line holds only the red
// "Kein USB-Stick angeschlossen.", nothing of the old path beside it.
TEST_F(UsbStick, APulledSticksPathIsClearedWhole)
{
    std::string longPath = stick() + "/ein/sehr/langer/Pfad/zum/Einhaengepunkt/des/Sticks";
    std::filesystem::create_directories(longPath);
    vxheadless_set_volumes({{longPath, "QUORBEL-T", "/dev/sdb1", true}});
    OptionsTab = TabUsbStick;
    ASSERT_TRUE(OpenOptionsWindow());
    int timer = GameTimer->eventCode;
    HandleUsbStickEvent(timer);
    ASSERT_EQ(UsbStickPath, longPath);
    int x = GamePage->getValue("dix"), y = GamePage->getValue("diy");
    vxpxmap* page = GameDialogWindow->currentPage->content;
    // Ink of the text on the line, right of the first 300 pixels, and of the shorter
    // red message.
    auto inkRightOf = [&](int from) {
        int ink = 0;
        for (int py = y; py < y + 30; py++)
            for (int px = x + from; px < GameDialogWindow->getWidth(); px++)
                ink += (vxpxmap_getpixel(page, px, py) & 0xFFFFFF) != 0xFFFFFF;
        return ink;
    };
    ASSERT_GT(inkRightOf(300), 0);
    vxheadless_set_volumes({});
    vxheadless_advance(UsbPollMs);
    HandleUsbStickEvent(timer);
    ASSERT_EQ(UsbStickPath, "");
    EXPECT_EQ(inkRightOf(300), 0);
    EXPECT_GT(inkRightOf(0), 0);
}

TEST_F(UsbStick, ACopyGivesTheLayoutsTree)
{
    SoundSet[2] = 0;   // nextlevel off: no file although set 2 has one
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    EXPECT_EQ(tree(stick()), (std::vector<std::string>{
                                 "quorbel_dateien/avatar001/avatar-1-1.pcx",
                                 "quorbel_dateien/charset001/chs01.pcx",
                                 "quorbel_dateien/data-d1/spieler/name.txt",
                                 "quorbel_dateien/data-d1/spieler/settings.dbf",
                                 "quorbel_dateien/graphic/knopf.pcx",
                                 "quorbel_dateien/graphic_game001/_settings.txt",
                                 "quorbel_dateien/graphic_menu001/menu.pcx",
                                 "quorbel_dateien/info/index.html",
                                 "quorbel_dateien/levels001/woerter01.txt",
                                 "quorbel_dateien/portable.txt",
                                 "quorbel_dateien/quorbel",
                                 "quorbel_dateien/settings-d.dbf",
                                 "quorbel_dateien/sound001/_compat.txt",
                                 "quorbel_dateien/sound001/_name.txt",
                                 "quorbel_dateien/sound001/right.wav",
                                 "quorbel_dateien/sound001/wrong.wav",
                                 "quorbel_dateien/success/erfolg1.pcx",
                                 "start.sh",
                             }));
    // The chosen player's own set, though another player is selected in the menu.
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/levels001/woerter01.txt"), "Alm,alm\n");
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/graphic_game001/_settings.txt"), "graphic_game002/_settings.txt");
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/sound001/right.wav"), "sound002/right.wav");
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/sound001/_compat.txt"), "#D1#\n#D2#\n#D3#\n");
    EXPECT_EQ(std::filesystem::status(stick() + "/quorbel_dateien/quorbel").permissions() &
                  std::filesystem::perms::owner_exec,
              std::filesystem::perms::owner_exec);
    // The menu's state is not touched.
    EXPECT_TRUE(PlayerTable[1].selected);
    // The estimate: the bytes copied (the player's "times.txt" too, deleted after the
    // copy) and a tenth; the stick was ejected.
    int64_t bytes = int64_t(std::string("1;2;3\n").size());
    for (const std::string& f : tree(stick()))
        if (f.find("sound001/_") == std::string::npos && f != "quorbel_dateien/portable.txt" &&
            f != "quorbel_dateien/settings-d.dbf")
            bytes += int64_t(std::filesystem::file_size(stick() + "/" + f));
    EXPECT_EQ(CopyTotalEstimate.load(), bytes + bytes / 10);
    EXPECT_EQ(vxheadless_ejects(), (std::vector<std::string>{stick()}));
    EXPECT_TRUE(boxes().empty());
}

// An own set takes its sheets from its folder and the rest (the turn-and-mirror table,
// the underscore) from the charset folder: both go.
TEST_F(UsbStick, AnOwnCharsetGoesAsItsFolderBesideTheCharsetFolder)
{
    UseOwnCharset[0] = true;
    put(data() + "/typeforge-d1/c1n.pcx", "own");
    put(program() + "/charset001/drehspiegeltab.txt", "b d p q\n");
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(1));
    EXPECT_EQ(tree(stick() + "/quorbel_dateien/typeforge-d1"), (std::vector<std::string>{"c1n.pcx"}));
    EXPECT_EQ(tree(stick() + "/quorbel_dateien/charset001"),
              (std::vector<std::string>{"chs01.pcx", "drehspiegeltab.txt"}));
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/levels001/woerter01.txt"), "Bau,bau\n");
}

// A second copy over an earlier one: what the first copy (or the pupil's games at home)
// left in the folders a copy owns is gone.
TEST_F(UsbStick, ASecondCopyKeepsNothingOfTheFirst)
{
    SoundSet[2] = 2;   // nextlevel on for the first copy
    UseOwnCharset[0] = true;
    put(data() + "/typeforge-d1/c1n.pcx", "own");
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    put(stick() + "/quorbel_dateien/data-d1/spieler/statistik.txt", "Anna's");
    put(stick() + "/quorbel_dateien/levels001/woerter12.txt", "Anna's words");
    put(stick() + "/quorbel_dateien/quorbel.tmp-AbC123", "cut");
    ASSERT_TRUE(std::filesystem::exists(stick() + "/quorbel_dateien/sound001/nextlevel.wav"));

    SoundSet[2] = 0;
    UseOwnCharset[0] = false;
    ResetCopyProgress();
    ASSERT_TRUE(CreateUsbStick(1));
    std::vector<std::string> files = tree(stick());
    for (const char* stale : {"quorbel_dateien/data-d1/spieler/statistik.txt", "quorbel_dateien/levels001/woerter12.txt",
                              "quorbel_dateien/sound001/nextlevel.wav", "quorbel_dateien/typeforge-d1/c1n.pcx",
                              "quorbel_dateien/quorbel.tmp-AbC123"})
        EXPECT_EQ(std::count(files.begin(), files.end(), stale), 0) << stale;
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/data-d1/spieler/name.txt"), "Ben");
}

// Writes in progress that a kill left in the player's folder or the level set are no
// files of them: the copy leaves them out.
TEST_F(UsbStick, TemporaryFilesAreNotCopied)
{
    put(data() + "/data-d1/anna/settings.dbf.4711.tmp", "half");
    put(data() + "/data-d1/anna/lock.4711.tmp", "half");
    put(data() + "/levels030/woerter01.txt.tmp-AbC123", "half");
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    EXPECT_EQ(tree(stick() + "/quorbel_dateien/data-d1/spieler"), (std::vector<std::string>{"name.txt", "settings.dbf"}));
    EXPECT_EQ(tree(stick() + "/quorbel_dateien/levels001"), (std::vector<std::string>{"woerter01.txt"}));
}

// The stick runs full at each point of the copy in turn: a tmpfs of 1 MB mounted as the
// stick with all but that much filled (as root, where mounts work), else the copy's own
// write limit. Afterwards the stick holds either the whole copy or nothing of it: no
// starter, no "portable.txt", no cut file.
TEST_F(UsbStick, AFullStickLeavesAWholeCopyOrNone)
{
    SoundSet[2] = 2;
    SmallFilesystem small(stick(), 1024);
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    const std::vector<std::string> whole = tree(stick());
    std::map<std::string, std::string> bytes;
    for (const std::string& f : whole)
        bytes[f] = readFile(stick() + "/" + f);
    ASSERT_EQ(bytes["quorbel_dateien/quorbel"], "quorbel-d1");
    // The file system's pages, or the bytes the write limit counts (the settings table
    // is the table library's own write).
    int64_t needed = small.used();
    if (!small.mounted()) {
        needed = 0;
        for (const std::string& f : whole)
            if (f != "quorbel_dateien/settings-d.dbf")
                needed += int64_t(bytes[f].size());
    }
    std::cout << (small.mounted() ? "a tmpfs of 1 MB" : "the copy's write limit") << ", " << needed
              << " bytes for the whole copy\n";
    ASSERT_GT(needed, 0);
    int whole_copies = 0, none = 0;
    // Past the whole copy's need by a little: the player's "times.txt" is copied and
    // then deleted.
    int64_t step = small.mounted() ? 4096 : 16;
    for (int64_t room = 0; room <= needed + 4 * step; room += step) {
        SCOPED_TRACE(room);
        std::filesystem::remove_all(stick() + "/quorbel_dateien");
        std::filesystem::remove(stick() + "/start.sh");
        if (small.mounted())
            ASSERT_TRUE(small.leaveFree(room));
        else
            SetUsbStickWriteLimit(room);
        ResetCopyProgress();
        bool made = CreateUsbStick(0);
        SetUsbStickWriteLimit(-1);
        std::vector<std::string> files = tree(stick());
        files.erase(std::remove(files.begin(), files.end(), SmallFilesystem::Filler), files.end());
        if (made) {
            whole_copies++;
            ASSERT_EQ(files, whole);
            for (const std::string& f : files)
                EXPECT_EQ(readFile(stick() + "/" + f), bytes[f]) << f;
            EXPECT_STREQ(UsbStickResultText(true), "USB-Stick erstellt.");
        } else {
            none++;
            // Said so: a full stick is not "Fehler oder abgebrochen."
            EXPECT_TRUE(UsbStickRanFull());
            EXPECT_STREQ(UsbStickResultText(false), "Der USB-Stick ist voll.");
            EXPECT_EQ(files, std::vector<std::string>{});
            EXPECT_FALSE(std::filesystem::exists(stick() + "/start.sh"));
            EXPECT_FALSE(std::filesystem::exists(stick() + "/quorbel_dateien/portable.txt"));
        }
    }
    EXPECT_GT(whole_copies, 0);
    EXPECT_GT(none, 10);
}

TEST_F(UsbStick, CancelAndFailures)
{
    ASSERT_TRUE(FindUsbStick());
    OptionsTab = TabUsbStick;
    ASSERT_TRUE(OpenOptionsWindow());
    // Cancel pressed while the first file copies: nothing after it.
    vxevent_post(static_cast<vxButton*>(GamePage->element("btCancel"))->head.codes[0]);
    EXPECT_FALSE(CreateUsbStick(0));
    EXPECT_TRUE(CopyCancelled());
    EXPECT_EQ(tree(stick()), (std::vector<std::string>{"quorbel_dateien/success/erfolg1.pcx"}));
    EXPECT_TRUE(vxheadless_ejects().empty());

    // A file that cannot be copied (the starter, copied last) fails the copy: what it
    // wrote is removed again.
    ResetCopyProgress();
    std::filesystem::remove(program() + "/start.sh");
    EXPECT_FALSE(CreateUsbStick(0));
    EXPECT_EQ(tree(stick()), std::vector<std::string>{});
    EXPECT_FALSE(UsbStickRanFull());
    EXPECT_STREQ(UsbStickResultText(false), "Fehler oder abgebrochen.");

    // A failed eject is shown; the copy counts as made.
    ResetCopyProgress();
    put(program() + "/start.sh", "#!/bin/sh\n");
    vxheadless_set_eject_result(false);
    EXPECT_TRUE(CreateUsbStick(0));
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Der USB-Stick konnte nicht ausgeworfen werden. Bitte versuchen Sie es selbst."}));
}

// A logout while the copy runs (the run flag cleared, in a child process): the copy stops
// as at Cancel, after the file in progress, and what it wrote goes again, as after a full
// stick: nobody is left to see a part copy.
TEST_F(UsbStick, ALogoutStopsTheCopyAndLeavesNothing)
{
    ASSERT_TRUE(FindUsbStick());
    OptionsTab = TabUsbStick;
    ASSERT_TRUE(OpenOptionsWindow());
    EXPECT_EXIT(
        {
            vxstoprunning();
            bool made = CreateUsbStick(0);
            std::exit(!made && CopyCancelled() && tree(stick()).empty() &&
                              !std::filesystem::exists(stick() + "/quorbel_dateien")
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(UsbStick, ProgressAgainstTheEstimate)
{
    constexpr int64_t MB = 1024 * 1024;
    struct Case {
        int64_t sum, estimate;
        int32_t percent;
    };
    const Case cases[] = {
        {14 * MB, 0, 50},          // 28 MB before the first copy
        {14 * MB, 5, 50},          // a damaged table's 5 bytes never divide by 0
        {MB / 2, MB, 50},
        {30 * MB, 20 * MB, 100},   // clamped
        {3000 * MB, 4000 * MB, 75},
        {0, 10 * MB, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyPercent(c.sum, c.estimate), c.percent) << c.sum << " of " << c.estimate;
    OptionsTab = TabUsbStick;
    ASSERT_TRUE(OpenOptionsWindow());
    EXPECT_EQ(DrawCopyProgress(0, 0), 0);
    EXPECT_EQ(DrawCopyProgress(40, 10), 40);
    EXPECT_EQ(DrawCopyProgress(30, 20), 40);   // never back
    EXPECT_EQ(DrawCopyProgress(95, 30), 95);
}

#ifdef QUORBEL_D1
// The copied program, run from the stick in its own process (headless, the stop file
// written once its main loop runs, so that it ends at its next timer duties), is a
// portable copy: its data folder is its own folder, and the copied player is listed with
// the stick's level set.
TEST_F(UsbStick, TheCopyRunsAsAPortableCopy)
{
    BuildGameProgramFolder(program());
    std::filesystem::copy_file(QUORBEL_D1, program() + "/quorbel-d1",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    std::string folder = stick() + "/quorbel_dateien";
    pid_t pid = 0;
    std::string exe = folder + "/quorbel";
    char* argv[] = {exe.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = -1;
    for (int i = 0; i < 1200 && waitpid(pid, &status, WNOHANG) == 0 &&
                    readFile(logFile()).find("Hauptschleife") == std::string::npos;
         i++)
        usleep(50000);
    put(folder + "/stop", ".");
    for (int i = 0; i < 1200 && waitpid(pid, &status, WNOHANG) == 0; i++)
        usleep(50000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the copy did not end";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The log stays in the settings folder.
    std::string log = readFile(logFile());
    EXPECT_NE(log.find("AppData=" + folder), std::string::npos);
    EXPECT_NE(log.find("  Anna [data-d1/spieler]"), std::string::npos);
    EXPECT_EQ(readFile(folder + "/recentmodul"), "quorbel-d1");
}
#endif

#ifdef D1_GAMEHELPER
// The copy as a pupil starts it at home: "start.sh" on the stick, default folders (no
// XDG_* variables, a home folder of its own), the program a D1 game that plays the
// first word of a round by keys (the D1 game helper in place of quorbel-d1). It plays
// with the standard letters and with an own letter set, and leaves no lock behind.
TEST_F(UsbStick, TheCopyStartsFromTheStickAndPlaysAWord)
{
    namespace fs = std::filesystem;
    BuildGameProgramFolder(program());
    fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", program() + "/charset001",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(D1_GAMEHELPER, program() + "/quorbel-d1", fs::copy_options::overwrite_existing);
    fs::copy_file(std::string(VEXA_SOURCE_DIR) + "/game/shell/dist/start.sh", program() + "/start.sh",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(data() + "/levels030");
    ASSERT_TRUE(WriteFastD1LevelSet(data() + "/levels030", 100, 0));
    // The own set: the shipped sheets under the generator's names.
    std::string own = data() + "/typeforge-d1", shipped = program() + "/charset001";
    fs::create_directories(own);
    fs::copy_file(shipped + "/chs01.pcx", own + "/c1n.pcx");
    fs::copy_file(shipped + "/wrong.pcx", own + "/c1w.pcx");
    fs::copy_file(shipped + "/right.pcx", own + "/c1r.pcx");
    std::string media = scratch / "media/Kl. 3, Gruppe A";
    fs::create_directories(media + "/QUORBEL-T");
    struct Case {
        const char* what;
        bool own;
    } cases[] = {{"standard letters", false}, {"own letters", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseOwnCharset[0] = c.own;
        UsbStickPath = media + "/QUORBEL-T";
        ResetCopyProgress();
        ASSERT_TRUE(CreateUsbStick(0));
        std::string folder = UsbStickPath + "/quorbel_dateien";
        ASSERT_EQ(fs::exists(folder + "/typeforge-d1/c1n.pcx"), c.own);

        // The pupil's computer: a home folder of its own, no XDG_* variables.
        std::string home = scratch / (std::string("home ") + (c.own ? "own" : "std"));
        fs::create_directories(home);
        std::string scenario = scratch / "stick.scenario";
        put(scenario, "menu\n"
                      "at 150 startgame Anna spieler 1 1\n"
                      "at 3500 pressstart\n"
                      "at 3600 releasestart\n"
                      "at 3700 play 0\n"
                      "at 3700 endafter 1\n");
        std::vector<std::string> env = {"HOME=" + home, "GAME_SCENARIO=" + scenario, "VEXA_BACKEND=headless",
                                        "PATH=/usr/bin:/bin"};
        for (char** e = environ; *e; e++)
            if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0 || std::strncmp(*e, "UBSAN_OPTIONS=", 14) == 0 ||
                std::strncmp(*e, "LSAN_OPTIONS=", 13) == 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& v : env)
            envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string starter = UsbStickPath + "/start.sh";
        char* argv[] = {starter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, starter.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        int code = GameRun::wait(pid, 120);
        std::string log = readFile(home + "/.local/share/quorbel4/log/quorbel_log.txt");
        std::string report = readFile(scenario + ".report");
        EXPECT_EQ(code, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
        EXPECT_NE(report.find("startgame 1"), std::string::npos) << report;
        EXPECT_NE(log.find("AppData=" + folder), std::string::npos);
        EXPECT_NE(log.find("Zeiten: 1"), std::string::npos);
        EXPECT_EQ(log.find("DrehSpiegelTab kann nicht geladen werden"), std::string::npos);
        EXPECT_EQ(log.find("typeforge-d1/c1n.pcx") != std::string::npos, c.own);
        EXPECT_FALSE(fs::exists(folder + "/data-d1/spieler/lock"));
        EXPECT_FALSE(fs::exists(folder + "/running"));
    }
}
#endif
