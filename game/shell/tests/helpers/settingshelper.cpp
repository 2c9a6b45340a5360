// A small program that saves the settings again and again until it is killed:
//   shell_settingshelper FOLDER FIRST   loads the table in FOLDER, then saves it in a
//                                       loop with the save's number (from FIRST on)
//                                       in several records
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    LoadSettingsFrom(argv[1], argv[1]);
    for (int32_t i = std::atoi(argv[2]);; i++) {
        TitleGagSolved = i;
        for (auto& s : SoundSet)
            s = i;
        StufenSet = i;
        CopyTotalEstimate = i;
        if (!SaveSettingsTo(argv[1]))
            return 1;
    }
}
