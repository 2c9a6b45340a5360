// Writes a fast level table of edition D3 and its word files into a level-set folder,
// for the X server test: one group a round, one round to pass, a click wait of a
// minute, the right answer shown 3 s.
//   d3_levelset FOLDER
#include "vexa/core/dbase/xbase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::string set = argv[1];
    std::filesystem::create_directories(set);
    vxXBase t;
    if (!t.create((set + "/levels01.dbf").c_str(), 14, 13, 101))
        return 1;
    const char* values[][2] = {{"1", "60000"}, {"2", "1"}, {"3", "1"}, {"4", "100000"}, {"5", "500"},
                               {"6", "3000"},  {"7", "3000"}, {"9", "0"}, {"12", "0"}};
    for (int level = 1; level <= 12; level++)
        for (auto& v : values)
            t.writeField(v[1], std::atoi(v[0]), level);
    t.close();
    for (int level = 1; level <= 12; level++) {
        char name[32];
        std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
        std::ofstream(set + name, std::ios::binary) << "Haus Hauss Hhaus\r\n";
    }
    return 0;
}
