// Edition D1 as a user runs it (game/shell/tests/helpers/userrun.h).
#include "game/d1/game.h"
#include "game/shell/tests/helpers/userrun.h"
#include "vexa/core/app/entry.h"

static void D1UserMain()
{
    RunUserScenario(EditionD1, D1Rules, nullptr);
}
VXPROGRAM_MAIN(D1UserMain);
