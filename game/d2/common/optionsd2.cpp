// Edition D2's entries of the options dialog. What differs from edition D1 is the
// edition's record and its charset slots, which the shared dialog reads from the
// running edition: these entries add no code of their own.
#include "game/d2/common/optionsd2.h"

#include "game/shell/options/options.h"

void BuildOptionsPageD2()
{
    BuildOptionsPage();
}

bool OpenOptionsWindowD2()
{
    return OpenOptionsWindow();
}

void RunOptionsDialogD2()
{
    RunOptionsDialog();
}
