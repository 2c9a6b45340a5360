// File names are Windows-1252 inside the program and UTF-8 on the disk.
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/find.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(FileNames, Windows1252InsideUtf8OnTheDisk)
{
    char tmp[] = "/tmp/vexa_namesXXXXXX";
    ASSERT_NE(mkdtemp(tmp), nullptr);
    std::string dir = tmp;
    const std::string folder = dir + "/Spieler J\374rgen";           // 0xFC in the program
    const std::string utf8folder = dir + "/Spieler J\xC3\xBCrgen";  // as Linux names it

    ASSERT_TRUE(vxdir_create(folder.c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(utf8folder));
    ASSERT_TRUE(vxfile_writetext("Gr\374\337e\r\n", (folder + "/Gr\366\337e.txt").c_str()));
    EXPECT_TRUE(std::filesystem::exists(utf8folder + "/Gr\xC3\xB6\xC3\x9F" "e.txt"));

    // The listing gives the program's names back.
    vxfile_findreset();
    const char* found = vxfile_findtext((folder + "/*.txt").c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), folder + "/Gr\366\337e.txt");  // "/Größe.txt"
    vxfile_findreset();

    // The thread's current folder is kept in the program's text too; relative names work.
    ASSERT_TRUE(vxdir_setcurrent(folder.c_str()));
    EXPECT_EQ(std::string(vxdir_current()).substr(std::string(vxdir_current()).size() - 14), "Spieler J\374rgen");
    std::string text;
    ASSERT_TRUE(vxfile_readall("Gr\366\337e.txt", text));  // "Größe.txt"
    EXPECT_EQ(text, "Gr\374\337e\r\n");  // "Grüße\r\n"
    ASSERT_TRUE(vxdir_setcurrent("/"));

    std::filesystem::remove_all(dir);
}
