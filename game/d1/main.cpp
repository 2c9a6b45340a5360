// quorbel-d1: the game in edition D1.
#include "game/shell/menu/menu.h"
#include "game/shell/startup/gamemain.h"
#include "vexa/core/app/entry.h"

static void QuorbelD1Main()
{
    RegisterMenu();
    RunGame(EditionD1);
}
VXPROGRAM_MAIN(QuorbelD1Main);
