// Writes a fresh settings table with the given window mode:
//   shell_winmode FOLDER MODE
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    ForgetSettings();
    WinMode = std::atoi(argv[2]);
    return SaveSettingsTo(argv[1]) ? 0 : 1;
}
