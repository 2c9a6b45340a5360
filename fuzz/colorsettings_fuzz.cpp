// Reads the input as a game colour set's "_settings.txt": any bytes give at most nine
// colours, read without overrun.
#include "fuzz_files.h"
#include "game/shell/charset/charset.h"
#include "game/shell/folders.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A program folder of our own, also the settings folder of the log.
std::string scratch_folder()
{
    std::string keep = fuzzfiles::home();
    std::filesystem::create_directories(keep + "/graphic_game001");
    FixProgramDirForTests(keep.c_str());
    return keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = scratch_folder();
    std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game001");
    FILE* f = std::fopen((folder + "/graphic_game001/_settings.txt").c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
    LoadColorSettings();
    return 0;
}
