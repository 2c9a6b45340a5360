// The game's own character set end to end: a fixture program folder holds the real
// typeforge and a charset folder with its script and mask; CreateCustomCharset runs the
// generator in the data folder's work folder, and LoadCharset then loads the own set.
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/image/image.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int Background = 0x203040;
constexpr int Glyph = 0xF0E000;

class OwnCharset : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        program = scratch / "Quorbel Programm";
        fs::create_directories(program + "/charset001");
        fs::copy_file(TYPEFORGE_PROGRAM, program + "/typeforge");
        ASSERT_TRUE(FixProgramDirForTests(program.c_str()));
        SetUpFolders();
        vxplat_start();
        SelectEdition(EditionD1);
        for (int i = 0; i < CharsetSlots; i++) {
            std::snprintf(CharsetDir[i], SetDirRoom, "charset001");
            UseOwnCharset[i] = false;
        }
        ChdirDataDir();
        data = DataDir;
        // The set's script: no colour before the first sheet, so the chosen colours hold.
        std::ofstream(program + "/charset001/script.txt", std::ios::binary)
            << "font=Arial,points=17,bold\r\nxs=48\r\nys=48\r\nyoffs=4\r\nsave=c1n.pcx\r\nhgfarbechg=30\r\n"
               "save=c1m.pcx\r\nhgfarbechg=-60\r\nxoffs=4\r\nyoffs=8\r\nsave=c1p.pcx\r\n"
               "hgfarbe=(200,40,40)\r\nsave=c1w.pcx\r\nhgfarbe=(40,160,40)\r\nsave=c1r.pcx\r\nunterstrich\r\n";
        vxImage mask("xs=768,ys=192,truecolor,nostdout");
        mask.clear(0);
        mask.fillRect(60, 20, 30, 4, 0xFF0000);   // a stroke across cell 'a'
        ASSERT_TRUE(mask.save("%s", (program + "/charset001/verstuemmelt.pcx").c_str()));
    }
    void TearDown() override
    {
        SelectEdition(EditionD1);
        ShellFolders::TearDown();
    }
    std::string program, data;
};

TEST_F(OwnCharset, TheGameLoadsTheSetMadeInItsColours)
{
    ASSERT_TRUE(CreateCustomCharset("charset001", Background, Glyph));
    EXPECT_TRUE(UseOwnCharset[0]);
    LoadCharset();
    ASSERT_TRUE(UseOwnCharset[0]);
    EXPECT_EQ(chs_xs, 48);
    EXPECT_EQ(chs_ys, 48);
    EXPECT_EQ(SheetColour(GlyphSheets[0], 24, 24), Background);   // inside the blank cell
    // The glyph colour inside cell 'a' (the second cell), and nowhere in the blank one.
    auto inks = [](vxImage& sheet, int cx) {
        int n = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                n += SheetColour(sheet, cx + x, y) == Glyph;
        return n;
    };
    EXPECT_GT(inks(GlyphSheets[0], 48), 30);
    EXPECT_EQ(inks(GlyphSheets[0], 0), 0);
    EXPECT_TRUE(HasGlyphSheetHover[0]);
    EXPECT_TRUE(HasGlyphSheetPressed[0]);
    EXPECT_EQ(SheetColour(GlyphSheetsHover[0], 24, 24), 0x3E4E5E);
    // The mutilated sheet is the second one, with the stroke cut out of the 'a'.
    EXPECT_EQ(GlyphSheetCount, 2);
    EXPECT_LT(inks(GlyphSheets[1], 48), inks(GlyphSheets[0], 48));
    EXPECT_EQ(WrongSheet.pxmap.width, 768);
    EXPECT_EQ(SheetColour(WrongSheet, 24, 24), 0xC82828);
    EXPECT_EQ(RightSheet.pxmap.height, 192);
    EXPECT_EQ(SheetColour(RightSheet, 24, 24), 0x28A028);
    vxImage mark("load=%s,nostdout", (data + "/typeforge-d1/unterstrich.pcx").c_str());
    EXPECT_EQ(mark.pxmap.width, 48);
    EXPECT_EQ(mark.pxmap.height, 6);

    // Edition D2's small letters in a work folder of their own.
    SelectEdition(EditionD2);
    ASSERT_TRUE(CreateCustomCharset("charset001", 0x000001, 0xFFFFFF, true));
    EXPECT_TRUE(UseOwnCharset[3]);
    vxImage small("load=%s,nostdout", (data + "/typeforge-d2a/c1n.pcx").c_str());
    EXPECT_EQ(small.pxmap.width, 768);
    EXPECT_EQ(small.getPixel(24, 24), 0x000001);
}

} // namespace
