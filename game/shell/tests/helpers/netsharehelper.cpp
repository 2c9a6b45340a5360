// One step of the game on a data folder, in a process of its own, for the tests of a
// data folder on a file system that refuses rename flags (netshare_test.cpp). Run as
//   shell_netsharehelper PROGRAMFOLDER player NAME       a new player
//   shell_netsharehelper PROGRAMFOLDER set NAME          a new level set from levels001
//   shell_netsharehelper PROGRAMFOLDER charset COLOUR [STEP]
//                                                        an own set in the background
//                                                        COLOUR (hex) from charset003,
//                                                        killed (SIGKILL) at the swap's
//                                                        STEP (0..3)
// with XDG_DATA_HOME and HOME set by the test. It ends with 0 when the step was done, 1
// when it failed (its cause on standard output).
#include "game/shell/charset/charset.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/players/players.h"
#include "game/shell/tests/helpers/helperstart.h"
#include "game/shell/state.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int g_killAt = -1;

void killAtStep(int step)
{
    if (step == g_killAt)
        raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    if (!StartShellHelper(argv[1]))
        return 3;
    std::string what = argv[2], name = vxplat_utf8_to_cp1252(argv[3]);
    bool ok = false;
    std::string cause;
    if (what == "player") {
        ok = MakeNewPlayer(name.c_str(), -1, &cause);
    } else if (what == "set") {
        std::string folder;
        ok = MakeLevelSetFrom((std::string(DataDir) + "/levels001").c_str(), DataDir, name.c_str(), &folder);
        cause = folder;
    } else if (what == "charset") {
        for (int i = 0; i < CharsetSlots; i++)
            std::snprintf(CharsetDir[i], SetDirRoom, "charset003");
        g_killAt = argc > 4 ? std::atoi(argv[4]) : -1;
        SetCharsetSwapTestHook(killAtStep);
        ok = CreateCustomCharset("charset003", int(std::strtol(argv[3], nullptr, 16)), 0xFFFF00);
        cause = CustomCharsetProblem();
    }
    std::printf("%s\n", cause.c_str());
    return ok ? 0 : 1;
}
