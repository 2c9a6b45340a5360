// What the fuzz targets of the game's loaders share: the game's folders in a private data
// home, and inputs that stand for two files.
#pragma once

#include "fuzz_files.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/plat.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fuzzgame {

// The platform started, the edition chosen and the data folder fixed in the private data
// home, with a player "anna" and the level set of that name chosen for her; the data
// folder.
inline std::string dataFolder(const GameEdition& edition, const char* set)
{
    fuzzfiles::home();
    vxplat_start();
    vxllgui_init();
    SelectEdition(edition);
    ChdirDataDir();
    std::string data = DataDir;
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "%s", set);
    std::snprintf(PlayerDir, sizeof PlayerDir, "%s/anna", edition.playerFolder);
    std::filesystem::create_directories(data + "/" + set);
    std::filesystem::create_directories(data + "/" + PlayerDir);
    return data;
}

// The bytes written to the file; false when that fails.
inline bool put(const std::string& file, const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f)
        return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// An input that stands for two files: its first two bytes (little-endian) give the first
// one's length, the rest is the second; both written. False for an input of fewer than
// two bytes or a file that cannot be written.
inline bool putTwo(const uint8_t* data, size_t size, const std::string& first, const std::string& second)
{
    if (size < 2)
        return false;
    size_t n = std::min<size_t>(size - 2, size_t(data[0] | data[1] << 8));
    return put(first, data + 2, n) && put(second, data + 2 + n, size - 2 - n);
}

} // namespace fuzzgame
