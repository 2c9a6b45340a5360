// The copy to a USB stick checked by outside tools: the stick's settings table read by
// Debian's python3-dbfread, and, as root where loop devices work, a FAT image labelled
// by mkfs.vfat and mounted as a stick.
#include "game/shell/tests/support/run_python.h"
#include "game/shell/tests/support/usbstick_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

using UsbStickExternal = UsbStickFixture;

// The table WriteStickSettings writes is read in strict cp1252 as 20 records of ten 241-wide
// character fields with column C0 empty. The script prints, for each of the first ten rows,
// columns C1 to C9 joined by '|' with trailing empty columns trimmed, and joins the rows with ';'.
TEST_F(UsbStickExternal, TheSticksSettingsTableReadByDbfread)
{
    // Slot 3 now differs from the other slots, so the expected "0|0|0|1" row checks that each slot
    // gets its own column.
    UseOwnCharset[3] = true;
    ASSERT_TRUE(WriteStickSettings(stick()));
    const char* script = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')
assert t.header.numrecords == 20, t.header.numrecords
assert len(t.fields) == 10 and all(f.type == 'C' and f.length == 241 for f in t.fields), t.fields
rows = list(t)
assert all(r['C0'] == '' for r in rows)
print(';'.join('|'.join(r['C%d' % i] for i in range(1, 10)).rstrip('|') for r in rows[:10]))
)";
    std::string out = RunPython(scratch, script, stick() + "/settings-d.dbf");
    EXPECT_EQ(out, "2;1;1;0;1|1|1|1|1|1|1|1|1;0;0|avatar001;charset001|charset001|charset001|charset002;0|0|0|1;"
                   "graphic_game001|graphic_menu001|graphic_game001|graphic_game001\n");
}

namespace {

// Output is discarded and std::system's raw status comes back, so callers test only for zero.
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

} // namespace

TEST_F(UsbStickExternal, AFatImageMountedAsTheStick)
{
    // Each condition skips the test instead of failing it.
    if (geteuid() != 0 || access("/dev/loop-control", F_OK) != 0 || run("command -v mkfs.vfat") != 0)
        GTEST_SKIP() << "needs root, loop devices and mkfs.vfat";
    std::string image = scratch / "stick.img";
    std::string mountPoint = "/media/root/QUORBEL-T";
    ASSERT_EQ(run("truncate -s 16M " + image), 0);
    ASSERT_EQ(run("mkfs.vfat -n QUORBEL-T " + image), 0);
    // Whether the folder was created here, so that cleanup removes only a folder this test made.
    bool made = std::filesystem::create_directories(mountPoint);
    // The destructor also runs on GTEST_SKIP and on a failed ASSERT's return.
    struct Unmount {
        std::string at;
        bool mounted, made;
        ~Unmount()
        {
            if (mounted)
                run("umount " + at);
            if (made)
                std::filesystem::remove(at);
        }
    } unmount{mountPoint, false, made};
    if (run("mount -o loop " + image + " " + mountPoint) != 0)
        GTEST_SKIP() << "the image could not be mounted here (no vfat or no loop mounts)";
    unmount.mounted = true;
    // The fixture's scratch stick is replaced by the real mount list, so FindUsbStick must find
    // the loop mount by its label.
    vxheadless_set_volumes(vxplat_mountedvolumes());
    ASSERT_TRUE(FindUsbStick());
    EXPECT_EQ(UsbStickPath, mountPoint);
    ASSERT_TRUE(CreateUsbStick(0));
    std::vector<std::string> files = tree(mountPoint);
    ASSERT_FALSE(files.empty());
    // A level file is compared with its name in levels030. For
    // "quorbel_dateien/graphic/knopf.pcx", the program file is compared after the first folder is
    // cut off: "graphic/knopf.pcx".
    for (const std::string& f : files) {
        if (f.find("levels001/") != std::string::npos) {
            EXPECT_EQ(readFile(mountPoint + "/" + f), readFile(data() + "/levels030/" + f.substr(f.rfind('/') + 1))) << f;
        } else if (f.find("graphic/") != std::string::npos || f.find("success/") != std::string::npos) {
            EXPECT_EQ(readFile(mountPoint + "/" + f), readFile(program() + "/" + f.substr(f.find('/') + 1))) << f;
        }
    }
    EXPECT_EQ(readFile(mountPoint + "/quorbel_dateien/quorbel"), readFile(program() + "/quorbel-d1"));
}
