// Edition D3's game in the test's own process: the game screen (game_screen_fixture.h),
// a level set "levels003" with a level table and word files written by the test, the
// player "data-d3/anna" at level 3, difficulty 1, D3's rules registered, and letter
// sheets of 48 x 48 cells: each sheet's cell k is one colour of its own (Colour (sheet,
// k)) with a black, transparent top-left pixel. Sheets: 0 and 1 (mutilated), the hover
// and pressed companions of 0 and 1, the right and the wrong sheet.
#pragma once

#include "game/d1/common/gamestart.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d3/config.h"
#include "game/d3/game.h"
#include "game/d3/groups.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/tests/support/game_screen_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class D3Game : public GameScreenTest {
protected:
    static constexpr int Cell = 48;
    static constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
    enum Sheet { Normal0, Normal1, Hover0, Pressed0, Hover1, Pressed1, Right, Wrong, Sheets };
    static constexpr int32_t Colour(int sheet, int k) { return 0x100000 * (sheet + 1) + 0x000200 * k + 0x10; }

    void SetUp() override
    {
        GameScreenTest::SetUp();
        SelectEdition(EditionD3);
        std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels003");
        std::snprintf(PlayerDir, sizeof PlayerDir, "data-d3/anna");
        std::snprintf(PlayerName, sizeof PlayerName, "Anna");
        setFolder = dataDir() + "/levels003";
        std::filesystem::create_directories(setFolder);
        std::filesystem::create_directories(dataDir() + "/data-d3/anna");
        Level = 3;
        Difficulty = 1;
        Timeout = 500;
        punishtime = 300;
        waitright = 30;
        waitwrong = 40;
        LeftClicked = false;
        LeftDown = false;
        SetEditionRules(D3Rules);
        makeSheets();
        vxdate_setnow(1700000000);
    }
    void TearDown() override
    {
        vxdate_setnow(0);
        LoadGameConfigD3Hook = nullptr;
        GameActive = false;
        GameRunning = false;
        GameGeneration++;
        FreeGlyphSheets();
        GameScreenTest::TearDown();
    }

    // "levels01.dbf" of 14 records and 13 fields; each value of the level's column (3)
    // is set by a row of (record, text).
    void writeTable(const std::vector<std::pair<int, std::string>>& values)
    {
        vxXBase t;
        ASSERT_TRUE(t.create((setFolder + "/levels01.dbf").c_str(), 14, 13, 101));
        t.writeField("Stufe", 0, 0);
        for (const auto& [record, text] : values)
            t.writeField(text.c_str(), record, 3);
        t.close();
    }
    // The level's word file, one line each.
    void writeWords(const std::vector<std::string>& lines)
    {
        std::ofstream f(setFolder + "/woerter03.txt", std::ios::binary);
        for (const std::string& l : lines)
            f << l << "\r\n";
    }
    // A table and word file, loaded, the picks in file order.
    void loadGroups(const std::vector<std::string>& lines)
    {
        writeTable({{1, "5000"}, {2, "3"}, {3, "1"}, {4, "2000"}, {5, "3000"}, {6, "300"}, {7, "400"}});
        writeWords(lines);
        ASSERT_TRUE(LoadGameConfigD3());
        for (int i = 0; i < GroupPicks; i++)
            GroupPicksD3[i] = i % int(lines.size());
        WordIndex = 0;
    }
    // A whole line of the log (each ends with CR LF).
    bool logged(const std::string& line) { return log().find(" " + line + "\r\n") != std::string::npos; }
    size_t countLogged(const std::string& line)
    {
        std::string l = log(), needle = " " + line + "\r\n";
        size_t n = 0;
        for (size_t at = l.find(needle); at != std::string::npos; at = l.find(needle, at + 1))
            n++;
        return n;
    }

    static void makeSheet(vxImage& s, int sheet)
    {
        ASSERT_TRUE(s.load("xs=%d,ys=%d,directx,nostdout", 16 * Cell, 4 * Cell));
        for (int k = 0; k < 64; k++) {
            int x = (k % 16) * Cell, y = (k / 16) * Cell;
            s.fillRect(x, y, Cell, Cell, Colour(sheet, k));
            s.setPixel(x, y, 0);
        }
    }
    static void makeSheets()
    {
        chs_xs = Cell;
        chs_ys = Cell;
        for (int i = 0; i < 2; i++) {
            makeSheet(GlyphSheets[i], i == 0 ? Normal0 : Normal1);
            makeSheet(GlyphSheetsHover[i], i == 0 ? Hover0 : Hover1);
            makeSheet(GlyphSheetsPressed[i], i == 0 ? Pressed0 : Pressed1);
            HasGlyphSheet[i] = true;
            HasGlyphSheetHover[i] = true;
            HasGlyphSheetPressed[i] = true;
        }
        makeSheet(RightSheet, Right);
        makeSheet(WrongSheet, Wrong);
    }
    // The colour of the screen's pixel at (x, y) of the field.
    static uint32_t fieldPixel(int x, int y) { return uint32_t(BackBuffer.getPixel(FieldX + x, FieldY + y)) & 0xFFFFFF; }
    // The colour of letter j of row r where it is drawn (one pixel in from its corner).
    static uint32_t letterPixel(int r, int j, bool atTarget = true)
    {
        const SpellingRowD3& row = SpellingRows[r];
        return atTarget ? fieldPixel(row.targetX[j] + 1, row.y + 1)
                        : fieldPixel(row.currentX[j] + 1, row.currentY[j] + 1);
    }
    static uint32_t glyphColour(int sheet, char c) { return uint32_t(Colour(sheet, GlyphIndex((unsigned char)c))); }

    // Calls the current phase's handler with kind until the phase changes; the calls
    // made (limit + 1 when it never changed).
    static int calls(int kind, int limit = 100000)
    {
        int32_t phase = GamePhase.load();
        const GamePhaseRow* row = FindPhaseRowD3(phase);
        EXPECT_NE(row, nullptr) << phase;
        if (!row)
            return 0;
        for (int n = 1; n <= limit; n++) {
            row->handler(kind);
            if (GamePhase.load() != phase)
                return n;
        }
        return limit + 1;
    }
    // Runs the phase with a frame step and a draw per round until it changes; the rounds.
    static int frames(int limit = 100000)
    {
        int32_t phase = GamePhase.load();
        const GamePhaseRow* row = FindPhaseRowD3(phase);
        EXPECT_NE(row, nullptr) << phase;
        if (!row)
            return 0;
        for (int n = 1; n <= limit; n++) {
            row->handler(GameFrameStep);
            if (GamePhase.load() == phase)
                row->handler(GameFrameDraw);
            if (GamePhase.load() != phase)
                return n;
        }
        return limit + 1;
    }

    std::string setFolder;
};
