// The copy to a USB stick: finding the stick, the tab's polling, the copy's tree and
// its failures, the progress and the estimate.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/usbstick_fixture.h"

#include "vexa/core/app/timers.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/widgets/button.h"

#include <gtest/gtest.h>

#include <csignal>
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

// The tab tests the stick at its first timer event and then every 300th; btCopy follows.
TEST_F(UsbStick, TheTabPollsEvery300TimerEvents)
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
    for (int i = 1; i < UsbPollEvents; i++)
        HandleUsbStickEvent(timer);
    EXPECT_TRUE(copy->head.greyed);
    HandleUsbStickEvent(timer);
    EXPECT_EQ(UsbStickPath, stick());
    EXPECT_FALSE(copy->head.greyed);
    vxheadless_set_volumes({});
    for (int i = 0; i < UsbPollEvents; i++)
        HandleUsbStickEvent(timer);
    EXPECT_TRUE(copy->head.greyed);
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

TEST_F(UsbStick, AnOwnCharsetGoesAsItsFolder)
{
    UseOwnCharset[0] = true;
    put(data() + "/typeforge-d1/c1n.pcx", "own");
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(1));
    EXPECT_EQ(tree(stick() + "/quorbel_dateien/typeforge-d1"), (std::vector<std::string>{"c1n.pcx"}));
    EXPECT_FALSE(std::filesystem::exists(stick() + "/quorbel_dateien/charset001"));
    EXPECT_EQ(readFile(stick() + "/quorbel_dateien/levels001/woerter01.txt"), "Bau,bau\n");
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

    // A file that cannot be copied stops the copy after its step.
    ResetCopyProgress();
    std::filesystem::remove(program() + "/start.sh");
    EXPECT_FALSE(CreateUsbStick(0));
    EXPECT_FALSE(std::filesystem::exists(stick() + "/quorbel_dateien/quorbel"));

    // A failed eject is shown; the copy counts as made.
    ResetCopyProgress();
    put(program() + "/start.sh", "#!/bin/sh\n");
    vxheadless_set_eject_result(false);
    EXPECT_TRUE(CreateUsbStick(0));
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "Der USB-Stick konnte nicht ausgeworfen werden. Bitte versuchen Sie es selbst."}));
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
// written first so that it ends at its first timer duties), is a portable copy: its data
// folder is its own folder, and the copied player is listed with the stick's level set.
TEST_F(UsbStick, TheCopyRunsAsAPortableCopy)
{
    BuildGameProgramFolder(program());
    std::filesystem::copy_file(QUORBEL_D1, program() + "/quorbel-d1",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(FindUsbStick());
    ASSERT_TRUE(CreateUsbStick(0));
    std::string folder = stick() + "/quorbel_dateien";
    put(folder + "/stop", ".");
    pid_t pid = 0;
    std::string exe = folder + "/quorbel";
    char* argv[] = {exe.data(), nullptr};
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    int status = -1;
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
