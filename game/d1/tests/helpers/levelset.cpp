// Writes the fast level set of the D1 whole-game tests (support/fast_levelset.h) into a
// folder, for the X server test, at a speed and show time of its own.
//   d1_levelset FOLDER SPEED SHOWMS
#include "game/d1/tests/support/fast_levelset.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    return WriteFastD1LevelSet(argv[1], std::atoi(argv[2]), std::atoi(argv[3])) ? 0 : 1;
}
