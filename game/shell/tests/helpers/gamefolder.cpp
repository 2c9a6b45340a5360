// Writes the fixture program folder of the game screen (support/game_folder.h):
//   shell_gamefolder FOLDER
#include "game/shell/tests/support/game_folder.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    BuildGameProgramFolder(argv[1]);
    return std::filesystem::exists(std::string(argv[1]) + "/graphic_game001/background.pcx") ? 0 : 1;
}
