// An edition's game in the test's own process, the part the editions' fixtures share
// (d1_game.h, d2_game.h, d3_game.h): the game screen (game_screen_fixture.h) as the
// edition, its level set ("levels001" for D1) in the data folder whose level table and
// word files the test writes, and the player "anna" of the edition's players' folder
// ("data-d1/anna") at level 3, difficulty 1. After the test the game is stopped, its
// letter sheets freed and the clock's date the real one again. runPhase steps a phase
// through the edition's phase table.
#pragma once

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/round/gameframe.h"
#include "game/shell/tests/support/game_screen_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/dates.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class EditionGameTest : public GameScreenTest {
protected:
    // The edition, and the records of its level table (writeTable).
    EditionGameTest(const GameEdition& edition, int tableRecords) : edition_(&edition), tableRecords_(tableRecords)
    {
    }

    void SetUp() override
    {
        GameScreenTest::SetUp();
        SelectEdition(*edition_);   // spielerstufenvz: the edition's level set
        std::snprintf(PlayerDir, sizeof PlayerDir, "%s/anna", edition_->playerFolder);
        std::snprintf(PlayerName, sizeof PlayerName, "Anna");
        setFolder = dataDir() + "/" + edition_->defaultLevelSet;
        std::filesystem::create_directories(setFolder);
        std::filesystem::create_directories(dataDir() + "/" + PlayerDir);
        Level = 3;
        Difficulty = 1;
    }
    void TearDown() override
    {
        vxdate_setnow(0);
        GameActive = false;
        GameRunning = false;
        GameGeneration++;
        FreeGlyphSheets();
        GameScreenTest::TearDown();
    }

    // "levels01.dbf" of the edition's records (or the given ones) and fields of 101
    // characters; each value of the level's column (3) is set by a row of (record, text).
    void writeTable(const std::vector<std::pair<int, std::string>>& values, int records = 0, int fields = 13)
    {
        vxXBase t;
        ASSERT_TRUE(t.create((setFolder + "/levels01.dbf").c_str(), records ? records : tableRecords_, fields, 101));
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
    std::string wordFile() { return readFile(dataDir() + "/wrd.txt"); }
    // A whole line of the log (each ends with CR LF).
    bool logged(const std::string& line) { return log().find(" " + line + "\r\n") != std::string::npos; }

    // Calls the current phase's handler (its row looked up by find) until the phase
    // changes, each round with kind and then, with draw and the phase unchanged, with
    // GameFrameDraw; the rounds made (limit + 1 when it never changed).
    static int runPhase(const GamePhaseRow* (*find)(int32_t), int kind, bool draw, int limit)
    {
        int32_t phase = GamePhase.load();
        const GamePhaseRow* row = find(phase);
        EXPECT_NE(row, nullptr) << phase;
        if (!row)
            return 0;
        for (int n = 1; n <= limit; n++) {
            row->handler(kind);
            if (draw && GamePhase.load() == phase)
                row->handler(GameFrameDraw);
            if (GamePhase.load() != phase)
                return n;
        }
        return limit + 1;
    }

    std::string setFolder;

private:
    const GameEdition* edition_;
    int tableRecords_;
};
