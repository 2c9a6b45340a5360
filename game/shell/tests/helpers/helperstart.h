// The start of a small helper program that works on the game's folders as the game
// does: the platform, edition D1, the program folder given and the data folder (from
// XDG_DATA_HOME and HOME, as the test set them) current.
#pragma once

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "vexa/core/platform/plat.h"

// False when the program folder cannot be taken.
inline bool StartShellHelper(const char* programFolder)
{
    vxplat_start();
    SelectEdition(EditionD1);
    if (!FixProgramDirForTests(programFolder))
        return false;
    ChdirDataDir();
    return true;
}
