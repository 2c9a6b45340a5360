// Reads the input as a player's folder as another computer or a damaged disk may have
// left it: its first two bytes (little-endian) give the length of "name.txt", the rest is
// "settings.dbf". Whatever they hold, the list keeps the name ended within its room and
// the selected player's values in their ranges, and the level set is a set folder's name.
#include "fuzz_game.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzzgame::dataFolder(EditionD1, "levels001") + "/data-d1/anna";
    if (!fuzzgame::putTwo(data, size, folder + "/name.txt", folder + "/settings.dbf"))
        return 0;
    LoadPlayerList();
    int32_t count = PlayerCount.load();
    if (count < 0 || count > 1)
        std::abort();
    if (count == 1 && (!std::memchr(PlayerTable[0].name, 0, sizeof PlayerTable[0].name) ||
                       std::strstr(PlayerTable[0].name, LeTestPlayerName)))
        std::abort();
    int32_t level = 0, difficulty = 0;
    ListeGetStufenInfo(0, &level, &difficulty);
    if (level < 1 || level > MaxLevel || difficulty < 1 || difficulty > 3 ||
        !IsSetFolderName(spielerstufenvz, "levels") || !std::memchr(WordSetName, 0, sizeof WordSetName))
        std::abort();
    return 0;
}
