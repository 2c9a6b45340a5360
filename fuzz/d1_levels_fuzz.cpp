// Reads the input as a level set of edition D1 as a teacher or a damaged disk may have
// left it: its first two bytes (little-endian) give the length of "levels01.dbf", the
// rest is the level's word file. Whatever they hold, the level's values read are within
// their ranges and the extra letters end within their room (the word lines picked from
// the file are d1_wordlines' input).
#include "fuzz_game.h"
#include "game/d1/config.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzzgame::dataFolder(EditionD1, "levels001") + "/levels001";
    if (!fuzzgame::putTwo(data, size, folder + "/levels01.dbf", folder + "/woerter02.txt"))
        return 0;
    Level = 2;
    Difficulty = 1 + int(size % 3);
    if (!LoadGameConfig())
        return 0;
    for (int32_t v : {WordsPerRound.load(), erfolgskontrolle_cnt.load(), erfolgskontrolle_sek.load(),
                      punishtime.load(), waitright.load(), waitwrong.load(), richtigefuermauerweg.load()})
        if (v < 0)
            std::abort();
    if (fallgeschwindigkeit.load() < 1 || !std::memchr(zusaetzlichezeichentab, 0, ExtraLettersRoom))
        std::abort();
    return 0;
}
