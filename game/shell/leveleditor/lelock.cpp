// The lock "le-d_lock" that keeps a second computer out of the level editor, and the
// test player "Leveleditor".
#include "game/shell/leveleditor/lecore.h"

#include "game/shell/boxes.h"
#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

std::string lock_path()
{
    ChdirDataDir();
    return std::string(DataDir) + "/le-d_lock";
}

} // namespace

void WriteLeLock()
{
    LogPrintf("Lock Leveleditor");
    WriteLockFile(lock_path().c_str());
    LeLockRefreshCount = 0;
}

bool IsLeLocked()
{
    LeLockedElsewhere = false;
    if (!IsLockHeldElsewhere(lock_path().c_str(), "LE"))
        return false;
    LeLockedElsewhere = true;
    return true;
}

void RemoveLeLock()
{
    if (LeLockedElsewhere)
        return;
    LogPrintf("Unlock LE");
    std::remove(vxplat_cp1252_to_utf8(lock_path().c_str()).c_str());
}

bool WriteLeTestPlayerIn(const char* dataFolder, int level, int difficulty, const char* setFolder)
{
    LogPrintf("LE: Teste Stufe %d Schwierigkeit %d", level, difficulty);
    std::string players = std::string(dataFolder) + "/data" + EditionSuffix();
    std::string dir = players + "/leveleditor";
    vxdir_create(players.c_str());
    vxdir_create(dir.c_str());
    vxXBase db;
    bool ok = vxdir_exists(dir.c_str()) && vxfile_writetext("Leveleditor", (dir + "/name.txt").c_str()) &&
              db.create((dir + "/settings.dbf").c_str(), 5, 3, 200);
    if (ok) {
        db.setInt(0, 1, level);
        db.setInt(1, 1, difficulty);
        db.setInt(2, 1, 0);
        db.setString(3, 1, "%s", "Leveleditor");
        db.setString(3, 2, "%s", setFolder);
        db.close();
    } else {
        LogPrintf("  Spieler Leveleditor nicht geschrieben");
    }
    return ok;
}

void WriteLeTestPlayer(int level, int difficulty)
{
    ChdirDataDir();
    if (WriteLeTestPlayerIn(DataDir, level, difficulty, LeChosenFolder()))
        TestGameRequested = true;
    else
        ShowMessageBox("Es ist ein Fehler aufgetreten.");
}
