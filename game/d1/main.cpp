// quorbel-d1: the game in edition D1.
#include "game/d1/game.h"
#include "game/shell/menu/menu.h"
#include "game/shell/options/options.h"
#include "game/shell/startup/gamemain.h"
#include "vexa/core/app/entry.h"

static void QuorbelD1Main()
{
    // D1's rules, the menu and the options dialog are registered before RunGame starts the game
    // shell for EditionD1.
    SetEditionRules(D1Rules);
    RegisterMenu();
    SetOptionsDialog(RunOptionsDialog);
    RunGame(EditionD1);
}
VXPROGRAM_MAIN(QuorbelD1Main);
