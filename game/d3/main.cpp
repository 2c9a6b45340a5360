// quorbel-d3: the game in edition D3.
#include "game/d2/common/optionsd2.h"
#include "game/d3/game.h"
#include "game/d3/lepages.h"
#include "game/shell/menu/menu.h"
#include "game/shell/startup/gamemain.h"
#include "vexa/core/app/entry.h"

static void QuorbelD3Main()
{
    // Every hook is installed before RunGame, so D3 starts with its rules, the menu, D2's options
    // dialog and its editor pages in place.
    SetEditionRules(D3Rules);
    RegisterMenu();
    SetOptionsDialog(RunOptionsDialogD2);
    RegisterLeveleditorPagesD3();
    RunGame(EditionD3);
}
VXPROGRAM_MAIN(QuorbelD3Main);
