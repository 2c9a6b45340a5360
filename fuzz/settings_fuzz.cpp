// Reads the input as the settings table: whatever it holds, every folder setting is a
// plain folder name of its pattern and the window mode one of the eight.
#include "fuzz_files.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder of our own, also the settings folder of the log.
std::string scratch_folder()
{
    return fuzzfiles::home();
}

void check(const char* folder, const char* prefix)
{
    if (!IsSetFolderName(folder, prefix))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = scratch_folder();
    std::string table = folder + "/settings-d.dbf";
    FILE* f = std::fopen(table.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    ForgetSettings();
    LoadSettingsFrom(folder.c_str(), folder.c_str());
    if (WinMode < 1 || WinMode > 8)
        std::abort();
    for (auto& dir : CharsetDir)
        check(dir, "charset");
    check(GameColorSetDir, "graphic_game");
    check(MenuColorSetDir, "graphic_menu");
    check(PictureSetDir, "avatar");
    return 0;
}
