// A fast level set "levels001" of edition D1 for the whole-game tests: every level the
// same, 2 words a round, 1 round to pass within 300 s, a punish time of 1 s, a wall row
// away after 1 right word, letters turned and mirrored, "x" as extra letter, 0.1 s of
// wait after a right or a wrong word; the speed and the show time as given; the words
// "Haus" and "Baum" at levels 1 and 12.
#pragma once

#include "vexa/core/dbase/xbase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// Writes "levels01.dbf" and the word files into the folder; false when the table could
// not be made.
inline bool WriteFastD1LevelSet(const std::string& set, int speed, int showMs)
{
    std::filesystem::create_directories(set);
    vxXBase t;
    if (!t.create((set + "/levels01.dbf").c_str(), 20, 13, 101))
        return false;
    std::string speedText = std::to_string(speed), showText = std::to_string(showMs);
    const char* values[][2] = {{"1", speedText.c_str()}, {"2", "2"},   {"3", "1"},
                               {"4", "300000"},          {"5", "1000"}, {"6", showText.c_str()},
                               {"9", "1"},               {"10", "gespiegelt+gedreht"},
                               {"11", "x"},              {"12", "100"}, {"13", "100"}};
    t.writeField("Stufe", 0, 0);
    for (auto& v : values)
        for (int level = 1; level <= 12; level++)
            t.writeField(v[1], std::atoi(v[0]), level);
    t.close();
    for (const char* file : {"/woerter01.txt", "/woerter12.txt"})
        std::ofstream(set + file, std::ios::binary) << "Haus\r\nBaum\r\n";
    return true;
}
