// Reads the input as a level set of edition D3 as a teacher or a damaged disk may have
// left it: its first two bytes (little-endian) give the length of "levels01.dbf", the
// rest is the level's word file. Whatever they hold, the level's values read are within
// their ranges, and each word group laid out from the rows (a row's spellings) keeps to
// its rooms and to the field.
#include "fuzz_game.h"
#include "game/d3/config.h"
#include "game/d3/groups.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzzgame::dataFolder(EditionD3, "levels003") + "/levels003";
    if (!fuzzgame::putTwo(data, size, folder + "/levels01.dbf", folder + "/woerter03.txt"))
        return 0;
    Level = 3;
    Difficulty = 1 + int(size % 3);
    if (!LoadGameConfigD3())
        return 0;
    for (int32_t v : {Timeout.load(), WordsPerRound.load(), erfolgskontrolle_cnt.load(), erfolgskontrolle_sek.load(),
                      punishtime.load(), waitright.load(), waitwrong.load()})
        if (v < 0)
            std::abort();
    int32_t rows = WordFileRowCount;
    if (rows < 1)
        std::abort();
    for (int i = 0; i < GroupPicks; i++)
        GroupPicksD3[i] = i % rows;
    WordIndex = 0;
    chs_xs = 48;
    chs_ys = 48;
    const FieldRect& f = CurrentEdition().field;
    for (int g = 0; g < 3; g++) {
        GamePhase = 1;
        NewWordGroupD3();
        if (GamePhase.load() == 0)
            break;   // no group fits: the game ends with a message
        if (SpellingCount < 1 || SpellingCount > MaxSpellings || SpellingCount * 48 >= f.h)
            std::abort();
        for (int i = 0; i < SpellingCount; i++) {
            const SpellingRowD3& r = SpellingRows[i];
            if (r.length < 0 || r.length >= SpellingRoom || r.length * 48 >= f.w ||
                !std::memchr(r.text, 0, SpellingRoom))
                std::abort();
        }
    }
    GamePhase = 1;
    return 0;
}
