// quorbel-d2: the game in edition D2.
#include "game/d2/common/optionsd2.h"
#include "game/d2/game.h"
#include "game/d2/lepages.h"
#include "game/shell/menu/menu.h"
#include "game/shell/startup/gamemain.h"
#include "vexa/core/app/entry.h"

static void QuorbelD2Main()
{
    // The edition rules, menu, options dialog and level-editor pages are all set up before RunGame
    // takes control.
    SetEditionRules(D2Rules);
    RegisterMenu();
    SetOptionsDialog(RunOptionsDialogD2);
    RegisterLeveleditorPagesD2();
    RunGame(EditionD2);
}
VXPROGRAM_MAIN(QuorbelD2Main);
