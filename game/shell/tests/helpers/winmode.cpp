// Writes a fresh settings table with the given window mode:
//   shell_winmode FOLDER MODE
// FOLDER is the Linux name (UTF-8), as a shell gives it.
#include "game/shell/settings/settings.h"
#include "game/shell/state.h"
#include "vexa/core/platform/text.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    ForgetSettings();
    WinMode = std::atoi(argv[2]);
    return SaveSettingsTo(vxplat_utf8_to_cp1252(argv[1]).c_str()) ? 0 : 1;
}
