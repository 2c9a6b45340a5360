// A whole D1 game in its own process on virtual time (the D1 game helper with the test
// player of helpers/d1player.cpp) over the fixture program folder with the shipped first
// character set as both charsets, and the fast level set (fast_levelset.h) at speed 100
// without show time in the data folder.
#pragma once

#include "game/d1/tests/support/fast_levelset.h"
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

// Keeps a D1 run's log beside the build for a look, as "d1play_<name>.log".
inline void KeepD1PlayLog(const std::string& name, const std::string& log)
{
    std::ofstream(std::string(VEXA_BINARY_DIR) + "/d1play_" + name + ".log", std::ios::binary) << log;
}

namespace d1play {

struct Play {
    ScratchDir scratch;
    GameRun run{scratch, D1_GAMEHELPER};
    Play()
    {
        BuildGameProgramFolder(run.program.path());
        for (const char* folder : {"/charset001", "/charset002"})
            std::filesystem::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001",
                                  run.program.path() + folder, std::filesystem::copy_options::recursive);
        EXPECT_TRUE(WriteFastD1LevelSet(run.dataDir() + "/levels001", 100, 0));
    }
    // Runs the game to its end: its exit code; the helper's output and the log's end
    // are shown when it is not 0.
    int go(int limitSeconds = 240)
    {
        int rc = run.run(limitSeconds);
        if (rc != 0) {
            std::string l = run.log();
            ADD_FAILURE() << run.output() << l.substr(l.size() > 8000 ? l.size() - 8000 : 0);
        }
        return rc;
    }
    std::string player() { return run.dataDir() + "/data-d1/anna"; }
    // The game's log kept beside the build for a look, as "d1play_<name>.log".
    void keepLog(const std::string& name) { KeepD1PlayLog(name, run.log()); }
};

} // namespace d1play
