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
#include "vexa/core/app/timers.h"
#include "vexa/core/files/files.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/platform/text.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kRefreshMs = 60000;
char g_refreshTimer;   // the refresh's key in the timer table
bool g_held = false;   // this program wrote the lock and has not removed it
bool g_lost = false;   // another computer took the editor over meanwhile
bool g_told = false;   // and the teacher was told

std::string lock_path()
{
    ChdirDataDir();
    return std::string(DataDir) + "/le-d_lock";
}

// While this program holds the lock: the lock file is still this computer's. A computer
// that slept (a closed lid) may find that another one took the stale lock over, or that
// it is gone (the other one left again): then the editor is no longer this program's.
bool still_own()
{
    if (!g_held)
        return false;
    std::string path = std::string(DataDir) + "/le-d_lock", text;
    if (vxfile_exists(path.c_str()) && vxfile_readall(path.c_str(), text) && LockFileOwner(text) == vxllgui_computername())
        return true;
    LogPrintf("LE: Sperre nicht mehr die eigene, nichts mehr gespeichert");
    g_held = false;
    g_lost = true;
    LeLockedElsewhere = true;
    vxtimer_remove(&g_refreshTimer, 0);
    return false;
}

// Every minute while the lock is held, whichever loop waits meanwhile: the dialog's, or
// that of a box the editor opened (an input box, a question, a file dialog). It writes
// only over this computer's own lock. The current folder stays as the interrupted code
// left it.
intptr_t refresh(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    if (still_own()) {
        LogPrintf("Lock Leveleditor");
        WriteLockFile((std::string(DataDir) + "/le-d_lock").c_str());
    }
    return 0;
}

} // namespace

bool WriteLeLock()
{
    LogPrintf("Lock Leveleditor");
    g_lost = g_told = false;
    if (!WriteLockFile(lock_path().c_str()))
        return false;
    g_held = true;
    vxtimer_add(refresh, &g_refreshTimer, kRefreshMs, 0);
    return true;
}

bool LeLockLost()
{
    if (g_held)
        still_own();
    return g_lost;
}

bool TellLeLockLost()
{
    if (!LeLockLost() || g_told)
        return false;
    g_told = true;
    ShowMessageBox("Der Leveleditor wird inzwischen auf einem anderen Computer verwendet. Ihre letzten "
                   "\304nderungen wurden nicht gespeichert.");  // "Änderungen"
    return true;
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
    g_held = false;
    vxtimer_remove(&g_refreshTimer, 0);
    // A lock that another computer wrote meanwhile (this one's went stale) is theirs.
    RemoveOwnLockFile(lock_path().c_str());
}

void ReleaseLeLock()
{
    if (g_held)
        RemoveLeLock();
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
