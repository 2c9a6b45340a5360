// Edition D2 in the test's own process (edition_game.h): a level set "levels002" in the
// data folder whose table (15 records) and word files the test writes, the player
// "data-d2/anna" at level 3, difficulty 1, and letter
// sheets written into the program folder: large cells of 40 x 48 ("charset_l", slot 2)
// and small ones of 28 x 32 ("charset_s", slot 4), whose cell k is CellColour (k) plus a
// sheet mark (normal, mutilated, pointer over, pressed, wrong, right) with a black,
// transparent top-left pixel.
#pragma once

#include "game/d2/common/lettersize.h"
#include "game/shell/charset/charset.h"
#include "game/shell/tests/support/edition_game.h"
#include "vexa/core/image/image.h"

#include <filesystem>
#include <fstream>
#include <string>

class D2Game : public EditionGameTest {
protected:
    D2Game() : EditionGameTest(EditionD2, 15) {}

    static constexpr int LargeW = 40, LargeH = 48, SmallW = 28, SmallH = 32;
    // Sheet marks, added to a cell's colour.
    enum Mark { Normal = 0, Mutilated = 0x40, Hover = 0x80, Pressed = 0xC0, Wrong = 0x10, Right = 0x20 };
    static constexpr int32_t CellColour(int k, int mark = Normal) { return 0x200000 + k * 0x000300 + mark; }

    void SetUp() override
    {
        EditionGameTest::SetUp();
        for (int i = 0; i < CharsetSlots; i++)
            UseOwnCharset[i] = false;
        std::snprintf(CharsetDir[1], SetDirRoom, "charset_l");
        std::snprintf(CharsetDir[3], SetDirRoom, "charset_s");
        if (!std::filesystem::exists(program() + "/charset_l/chs01.pcx")) {
            writeSheets(program() + "/charset_l/chs%02d%s.pcx", program() + "/charset_l/%s.pcx", LargeW, LargeH);
            writeSheets(program() + "/charset_s/chs%02d%s.pcx", program() + "/charset_s/%s.pcx", SmallW, SmallH);
        }
        LoadedCharsetSize = -1;
        smallcharset = false;
    }
    void TearDown() override
    {
        LoadCharsetBySizeHook = nullptr;
        EditionGameTest::TearDown();
    }

    // A sheet of 16 x 4 cells of w x h: cell k in CellColour (k, mark), its top-left
    // pixel black.
    static void writeSheet(const std::string& path, int w, int h, int mark)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        vxImage s("xs=%d,ys=%d,truecolor,nostdout", 16 * w, 4 * h);
        for (int k = 0; k < 64; k++) {
            int x = (k % 16) * w, y = (k / 16) * h;
            s.fillRect(x, y, w, h, CellColour(k, mark));
            s.setPixel(x, y, 0);
        }
        ASSERT_TRUE(s.save("%s", path.c_str())) << path;
    }
    // Sheet 1 (normal, pointer over, pressed), sheet 2 (mutilated), wrong and right, by
    // two patterns: "%02d%s" (sheet, "" / "_m" / "_p") and "%s" ("wrong", "right").
    static void writeSheets(const std::string& sheet, const std::string& named, int w, int h)
    {
        char path[1000];
        std::snprintf(path, sizeof path, sheet.c_str(), 1, "");
        writeSheet(path, w, h, Normal);
        std::snprintf(path, sizeof path, sheet.c_str(), 1, "_m");
        writeSheet(path, w, h, Hover);
        std::snprintf(path, sizeof path, sheet.c_str(), 1, "_p");
        writeSheet(path, w, h, Pressed);
        std::snprintf(path, sizeof path, sheet.c_str(), 2, "");
        writeSheet(path, w, h, Mutilated);
        std::snprintf(path, sizeof path, named.c_str(), "wrong");
        writeSheet(path, w, h, Wrong);
        std::snprintf(path, sizeof path, named.c_str(), "right");
        writeSheet(path, w, h, Right);
    }

    void writeExceptions(const std::string& bytes)
    {
        std::ofstream(setFolder + "/ausnahmen.txt", std::ios::binary) << bytes;
    }
    static uint32_t fieldPixel(int x, int y) { return uint32_t(FieldBuffer.getPixel(x, y)) & 0xFFFFFF; }
    static uint32_t sheetPixel(const vxImage& s, int k, int w, int h)
    {
        return uint32_t(SheetColour(const_cast<vxImage&>(s), (k % 16) * w + 1, (k / 16) * h + 1)) & 0xFFFFFF;
    }
};
