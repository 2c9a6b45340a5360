// The game in edition D1 under a scenario (scenario.h), for the shell's whole-program
// tests.
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"

static void GameHelperMain()
{
    RunScenario(EditionD1);
}
VXPROGRAM_MAIN(GameHelperMain);
