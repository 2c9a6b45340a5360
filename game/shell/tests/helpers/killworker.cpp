// The kill loop's worker: makes, deletes and saves players and the level editor's files
// in the data folder without end, until the test kills it. Run as
//   shell_killworker PROGRAMFOLDER SEED
// with XDG_DATA_HOME and HOME set by the test; it writes one byte to standard output once
// it works, so that the kill falls in the middle of its work.
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/players/players.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/helperstart.h"
#include "game/shell/tests/helpers/killworker.h"
#include "vexa/core/platform/plat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (!StartShellHelper(argv[1]))
        return 3;
    std::string data = DataDir;
    ScanContentSets(LevelSetKind, DataDir);
    std::srand(unsigned(std::atoi(argv[2])));
    if (write(1, "w", 1) != 1)
        return 4;
    for (;;) {
        int which = std::rand() % KillPlayerCount;
        std::string dir = std::string("data-d1/") + KillPlayerFolders[which];
        switch (std::rand() % 6) {
        case 0:
            MakeNewPlayer(KillPlayerNames[which], -1);
            break;
        case 1:
            DeletePlayerFolder(dir.c_str());
            break;
        case 2:
            // A passed level: the player's table written anew.
            std::snprintf(PlayerDir, sizeof PlayerDir, "%s", dir.c_str());
            std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels001");
            Level = 1 + std::rand() % 12;
            Difficulty = 1 + std::rand() % 3;
            RaiseLevel();
            break;
        case 3: {
            bool ticked[LeLevels] = {};
            for (bool& t : ticked)
                t = std::rand() % 2 == 0;
            const std::string& text = KillWordTexts()[size_t(std::rand()) % KillWordTexts().size()];
            WriteLeWordFiles(data + "/levels500", 1 + std::rand() % LeLevels, ticked, text);
            break;
        }
        case 4: {
            std::string folder;
            // At most the sets 501 to 503 beside the edited one.
            if (std::rand() % 2 && FreeLevelSetNumber(DataDir) <= 503)
                MakeLevelSetFrom((data + "/levels500").c_str(), DataDir, "Kopie", &folder);
            else
                RemoveLevelSetFolder(DataDir, LevelSetFolderName(501 + std::rand() % 3).c_str());
            break;
        }
        default:
            LockPlayer(dir.c_str());
            if (std::rand() % 2)
                UnlockPlayer(dir.c_str());
            break;
        }
    }
}
