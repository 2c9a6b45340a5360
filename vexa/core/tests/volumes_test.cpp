// The volume service: the mount table's reading, the stand-in volumes of a folder and
// the headless volumes with their recorded ejects.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/volumes.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The expected result keeps three of the eight lines: the root, the first mount of device 8:17 and
// the loop device. It leaves out /proc, the second mount of 8:17, the bind mount whose root is
// /home/anna rather than /, the line without fields and the line that ends at the separator.
TEST(Volumes, MountTableEscapesBindMountsAndSecondMounts)
{
    const std::string table =
        "22 1 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
        "29 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
        "40 29 8:17 / /media/anna/QUORBEL\\040T rw,nosuid shared:30 - vfat /dev/sdb1 rw\n"
        "41 29 8:17 / /mnt/again rw shared:30 - vfat /dev/sdb1 rw\n"
        "42 29 8:2 /home/anna /mnt/bind rw shared:1 - ext4 /dev/sda2 rw\n"
        "43 29 7:0 / /media/root/Gr\\303\\274n rw master:2 unbindable - vfat /dev/loop0 rw\n"
        "broken line\n"
        "44 29 7:1 / /x rw -\n";
    // Entries come out in table order, so the root, read before the vfat mounts, is v[0].
    std::vector<vxplat_volume> v = vxplat_parsemountinfo(table);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].mountPoint, "/");
    EXPECT_EQ(v[0].device, "/dev/sda2");
    EXPECT_EQ(v[1].mountPoint, "/media/anna/QUORBEL T");   // \040 is a blank
    EXPECT_EQ(v[1].device, "/dev/sdb1");                   // its second mount is left out
    EXPECT_EQ(v[2].mountPoint, "/media/root/Gr\xC3\xBCn");  // optional fields skipped
    EXPECT_EQ(v[2].device, "/dev/loop0");

    // Each backslash with three octal digits becomes one byte: 134 a backslash, 011 a tab, 012 a
    // newline.
    EXPECT_EQ(vxplat_unescapemount("a\\134b\\011c\\012"), "a\\b\tc\n");
    EXPECT_EQ(vxplat_unescapemount("end\\04"), "end\\04");   // cut short: as it stands
    // 9 is not an octal digit, so the sequence is left untouched, as the short one above is.
    EXPECT_EQ(vxplat_unescapemount("\\999"), "\\999");
}

// Every test here needs the headless backend and starts with VEXA_VOLUMES_ROOT unset and an empty
// volume list; TearDown puts the variable back as it was.
class VolumesHeadless : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(vxplat_start(), vxplat_headless);
        const char* r = std::getenv("VEXA_VOLUMES_ROOT");
        if (r)
            saved = r;
        // Kept apart from saved, so that a variable set to an empty value is restored as set
        // rather than removed.
        had = r != nullptr;
        unsetenv("VEXA_VOLUMES_ROOT");
        // Clears the set volumes and the recorded ejects, so no test sees another's.
        vxheadless_clear_volumes();
    }
    void TearDown() override
    {
        if (had)
            setenv("VEXA_VOLUMES_ROOT", saved.c_str(), 1);
        else
            unsetenv("VEXA_VOLUMES_ROOT");
        vxheadless_clear_volumes();
    }
    bool had = false;
    std::string saved;
    ScratchDir scratch;
};

TEST_F(VolumesHeadless, VolumesSetByTestsAndRecordedEjects)
{
    EXPECT_TRUE(vxplat_volumes().empty());
    vxheadless_set_volumes({{"/media/a", "QUORBEL-T", "/dev/sdb1", true}, {"/data", "QUORBEL-T", "/dev/sda3", false}});
    ASSERT_EQ(vxplat_volumes().size(), 2u);
    EXPECT_TRUE(vxplat_volume_eject("/media/a"));
    // A mount point that is not listed fails and is not recorded: the final list has two entries,
    // not three.
    EXPECT_FALSE(vxplat_volume_eject("/media/unknown"));
    vxheadless_set_eject_result(false);
    // With the result forced to false the eject still fails, but it is recorded like the first.
    EXPECT_FALSE(vxplat_volume_eject("/media/a"));
    EXPECT_EQ(vxheadless_ejects(), (std::vector<std::string>{"/media/a", "/media/a"}));
}

TEST_F(VolumesHeadless, AFolderOfStandInVolumes)
{
    std::filesystem::create_directories(scratch / "vol/QUORBEL-T");
    std::filesystem::create_directories(scratch / "vol/Anders");
    // A plain file in the root folder is not counted as a volume.
    scratch.put("vol/not-a-folder", "x");
    setenv("VEXA_VOLUMES_ROOT", (scratch / "vol").c_str(), 1);
    // Once the root variable is set, the folder's subfolders are listed instead of this list.
    vxheadless_set_volumes({{"/media/a", "X", "/dev/sdb1", true}});   // replaced by the folder's
    std::vector<vxplat_volume> v = vxplat_volumes();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].label, "Anders");
    EXPECT_EQ(v[1].label, "QUORBEL-T");
    // A folder volume's mount point is its full path, and that path is what an eject records.
    EXPECT_EQ(v[1].mountPoint, scratch / "vol/QUORBEL-T");
    EXPECT_TRUE(v[1].removable);
    EXPECT_TRUE(vxplat_volume_eject(v[1].mountPoint.c_str()));
    EXPECT_EQ(vxheadless_ejects(), (std::vector<std::string>{v[1].mountPoint}));
}
