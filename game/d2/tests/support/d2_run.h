// The whole D2 game in its own process (game_run.h) over the fixture program folder
// with a D2 colour set ("graphic_game003": the fixture's, with a field of 1000 x 225),
// letter sheets of 80-pixel cells (slot 2's "charset003") and 56-pixel cells (slot 4's
// "charset002") whose cell k has the colour Cell (k, mark), and a level set "levels002"
// whose level 1 plays large letters and level 2 small ones: 3 words a round, 1 round to
// pass, a click wait of 1.5 s, 0.5 s punish time and a 3 s target.
#pragma once

#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace d2run {

enum Mark { Normal = 0, Mutilated = 0x40, Hover = 0x80, Pressed = 0xC0, Wrong = 0x10, Right = 0x20 };
constexpr int32_t Cell(int k, int mark = Normal) { return 0x200000 + k * 0x000300 + mark; }

inline void sheet(const std::string& path, int cell, int mark)
{
    vxImage s("xs=%d,ys=%d,truecolor,nostdout", 16 * cell, 4 * cell);
    for (int k = 0; k < 64; k++) {
        int x = (k % 16) * cell, y = (k / 16) * cell;
        s.fillRect(x, y, cell, cell, Cell(k, mark));
        s.setPixel(x, y, 0);
    }
    s.save("%s", path.c_str());
}

inline void charset(const std::string& dir, int cell)
{
    std::filesystem::create_directories(dir);
    sheet(dir + "/chs01.pcx", cell, Normal);
    sheet(dir + "/chs01_m.pcx", cell, Hover);
    sheet(dir + "/chs01_p.pcx", cell, Pressed);
    sheet(dir + "/chs02.pcx", cell, Mutilated);
    sheet(dir + "/wrong.pcx", cell, Wrong);
    sheet(dir + "/right.pcx", cell, Right);
}

// The program folder and the data folder's level set; exceptions as given.
inline void prepare(GameRun& run, const std::string& words, const std::string& exceptions)
{
    namespace fs = std::filesystem;
    BuildGameProgramFolder(run.program.path());
    std::string p = run.program.path();
    fs::copy(p + "/graphic_game001", p + "/graphic_game003", fs::copy_options::recursive);
    game_folder::PutPlainPicture(p + "/graphic_game003/gamefield.pcx", 1000, 225, game_folder::GameField);
    charset(p + "/charset003", 80);
    charset(p + "/charset002", 56);

    std::string set = run.dataDir() + "/levels002";
    fs::create_directories(set);
    vxXBase t;
    ASSERT_TRUE(t.create((set + "/levels01.dbf").c_str(), 15, 13, 101));
    const char* rows[][3] = {{"1", "1500", "1500"}, {"2", "3", "3"},     {"3", "1", "1"},
                             {"4", "3000", "3000"}, {"5", "500", "500"}, {"6", "1", "0"},
                             {"7", "300", "300"},   {"8", "300", "300"}, {"13", "0", "0"},
                             {"14", "1", "1"}};
    for (auto& r : rows) {
        t.writeField(r[1], std::atoi(r[0]), 1);
        t.writeField(r[2], std::atoi(r[0]), 2);
    }
    t.close();
    for (const char* level : {"01", "02"})
        std::ofstream(set + "/woerter" + level + ".txt", std::ios::binary) << words;
    if (!exceptions.empty())
        std::ofstream(set + "/ausnahmen.txt", std::ios::binary) << exceptions;
}

} // namespace d2run
