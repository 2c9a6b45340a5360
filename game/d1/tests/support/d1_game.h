// Edition D1's game in the test's own process (edition_game.h): a level set "levels001"
// in the data folder with a level table of 20 records and word files written by the
// test, the player "data-d1/anna" at level 3, difficulty 1, D1's rules registered, and
// a small letter sheet of 20 x 24 cells whose cell k is one colour of its own
// (CellColour) with a black, transparent top-left pixel, and a white underscore of
// 20 x 4.
#pragma once

#include "game/d1/config.h"
#include "game/d1/game.h"
#include "game/shell/charset/charset.h"
#include "game/shell/tests/support/edition_game.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

class D1Game : public EditionGameTest {
protected:
    D1Game() : EditionGameTest(EditionD1, 20) {}

    static constexpr int CellW = 20, CellH = 24, UnderscoreH = 4;
    static constexpr int32_t CellColour(int k) { return 0x200020 + k * 0x000300; }

    void SetUp() override
    {
        EditionGameTest::SetUp();
        SetEditionRules(D1Rules);
        makeSheet();
    }
    void TearDown() override
    {
        LoadGameConfigHook = nullptr;
        UnderscoreGlyph.free();
        EditionGameTest::TearDown();
    }

    // The level's word file of count rows "w0" ... (or of the given words).
    using EditionGameTest::writeWords;
    void writeWords(int count)
    {
        std::ofstream f(setFolder + "/woerter03.txt", std::ios::binary);
        for (int i = 0; i < count; i++)
            f << "w" << i << ",x\r\n";
    }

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
};
