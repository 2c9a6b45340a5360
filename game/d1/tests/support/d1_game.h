// Edition D1's game in the test's own process: the game screen (game_screen_fixture.h),
// a level set "levels001" in the data folder with a level table and word files written
// by the test, the player "data-d1/anna" at level 3, difficulty 1, D1's rules
// registered, and a small letter sheet of 20 x 24 cells whose cell k is one colour of
// its own (CellColour) with a black, transparent top-left pixel, and a white
// underscore of 20 x 4.
#pragma once

#include "game/d1/config.h"
#include "game/d1/game.h"
#include "game/shell/charset/charset.h"
#include "game/shell/tests/support/game_screen_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class D1Game : public GameScreenTest {
protected:
    static constexpr int CellW = 20, CellH = 24, UnderscoreH = 4;
    static constexpr int32_t CellColour(int k) { return 0x200020 + k * 0x000300; }

    void SetUp() override
    {
        GameScreenTest::SetUp();
        std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels001");
        std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/anna");
        std::snprintf(PlayerName, sizeof PlayerName, "Anna");
        setFolder = dataDir() + "/levels001";
        std::filesystem::create_directories(setFolder);
        std::filesystem::create_directories(dataDir() + "/data-d1/anna");
        Level = 3;
        Difficulty = 1;
        SetEditionRules(D1Rules);
        makeSheet();
    }
    void TearDown() override
    {
        vxdate_setnow(0);
        LoadGameConfigHook = nullptr;
        GameActive = false;
        GameRunning = false;
        GameGeneration++;
        FreeGlyphSheets();
        UnderscoreGlyph.free();
        GameScreenTest::TearDown();
    }

    // "levels01.dbf" of 20 records and 13 fields of 101 characters; each value of the
    // level's column (3) is set by a row of (record, text).
    void writeTable(const std::vector<std::pair<int, std::string>>& values)
    {
        vxXBase t;
        ASSERT_TRUE(t.create((setFolder + "/levels01.dbf").c_str(), 20, 13, 101));
        t.writeField("Stufe", 0, 0);
        for (const auto& [record, text] : values)
            t.writeField(text.c_str(), record, 3);
        t.close();
    }
    // The level's word file of count rows "w0" ... (or of the given words).
    void writeWords(int count)
    {
        std::ofstream f(setFolder + "/woerter03.txt", std::ios::binary);
        for (int i = 0; i < count; i++)
            f << "w" << i << ",x\r\n";
    }
    void writeWords(const std::vector<std::string>& words)
    {
        std::ofstream f(setFolder + "/woerter03.txt", std::ios::binary);
        for (const std::string& w : words)
            f << w << "\r\n";
    }
    std::string wordFile() { return readFile(dataDir() + "/wrd.txt"); }
    // A whole line of the log (each ends with CR LF).
    bool logged(const std::string& line) { return log().find(" " + line + "\r\n") != std::string::npos; }

    static void makeSheet()
    {
        chs_xs = CellW;
        chs_ys = CellH;
        vxImage& s = GlyphSheets[0];
        ASSERT_TRUE(s.load("xs=%d,ys=%d,directx,nostdout", 16 * CellW, 4 * CellH));
        for (int k = 0; k < 64; k++) {
            int x = (k % 16) * CellW, y = (k / 16) * CellH;
            s.fillRect(x, y, CellW, CellH, CellColour(k));
            s.setPixel(x, y, 0);
        }
        HasGlyphSheet[0] = true;
        ASSERT_TRUE(UnderscoreGlyph.load("xs=%d,ys=%d,directx,nostdout", CellW, UnderscoreH));
        UnderscoreGlyph.clear(0xFFFFFF);
    }
    // The word laid out in the word row as NewWord does (every letter from sheet 0).
    static void layOutWord(const char* w)
    {
        std::snprintf(CurrentWord, sizeof CurrentWord, "%s", w);
        WordLength = int32_t(std::strlen(w));
        for (int i = 0; i < WordLength.load(); i++)
            LetterSheet[i] = 0;
        const FieldRect& f = CurrentEdition().field;
        WordX = CellW * (((f.w - WordLength.load() * CellW) / 2 + CellW / 2) / CellW);
        WordBaseline = f.h - CellH * WallRows.load();
    }
    static uint32_t fieldPixel(int x, int y) { return uint32_t(FieldBuffer.getPixel(x, y)) & 0xFFFFFF; }

    std::string setFolder;
};
