// Writes a fast level table of edition D2 or D3 and its word files into a level-set
// folder, for the X server tests: one round to pass, a target far above the punish time;
// D2 two words a round, D3 one group. The answers (right and wrong) stand ten minutes,
// until a press in the field ends them, and so does level 1's click wait: a script, slow
// on a busy machine, never races them. The levels after the first wait 4 s for the
// click, the time a script leaves to run out; D2 plays them in small letters, level 1 in
// large ones.
//   game_levelset d2|d3 FOLDER
#include "vexa/core/dbase/xbase.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    bool d2 = std::strcmp(argv[1], "d2") == 0;
    std::string set = argv[2];
    std::filesystem::create_directories(set);
    // (record, value) of each level's column; record 1 is the click wait.
    const char* longTime = "600000";
    std::vector<std::pair<int, const char*>> values;
    if (d2)
        values = {{1, longTime}, {2, "2"},       {3, "1"},  {4, "100000"}, {5, "500"}, {6, "1"},
                  {7, longTime}, {8, longTime}, {10, "0"}, {11, "0"},     {13, "0"},  {14, "0"}};
    else
        values = {{1, longTime}, {2, "1"},       {3, "1"}, {4, "100000"}, {5, "500"},
                  {6, longTime}, {7, longTime}, {9, "0"}, {12, "0"}};
    vxXBase t;
    if (!t.create((set + "/levels01.dbf").c_str(), d2 ? 15 : 14, 13, 101))
        return 1;
    for (int level = 1; level <= 12; level++)
        for (auto& [record, value] : values)
            t.writeField(value, record, level);
    for (int level = 2; level <= 12; level++) {
        t.writeField("4000", 1, level);   // the click wait
        if (d2)
            t.writeField("0", 6, level);   // small letters
    }
    t.close();
    for (int level = 1; level <= 12; level++) {
        char name[32];
        std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
        std::ofstream(set + name, std::ios::binary) << (d2 ? "Sonne,Somne\r\nGarten,Gartem\r\n" : "Haus Hauss Hhaus\r\n");
    }
    return 0;
}
