// A passed level: the success picture, raising the level and the player's settings
// table.
#include "game/shell/round/round.h"

#include "game/shell/filebytes.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

constexpr int NewTableRecords = 20;
constexpr int NewTableFields = 5;
constexpr int NewTableWidth = 250;

void writeRows(vxXBase& t)
{
    t.writeField("Stufe", 0, 0);
    t.setInt(0, 1, Level);
    t.writeField("Schwierigkeit", 1, 0);
    t.setInt(1, 1, Difficulty);
    t.writeField("Level erhoehen", 2, 0);
    t.setInt(2, 1, LevelUp.load() ? 1 : 0);
    t.writeField("Woerterset", 3, 0);
    t.writeField(WordSetName, 3, 1);
    t.writeField(spielerstufenvz, 3, 2);
    t.writeField("durchgespielt", 4, 0);
    t.setInt(4, 1, AllLevelsDone.load() ? 1 : 0);
}

bool rowsHold(const char* name)
{
    vxXBase t;
    return t.open(name) && t.getInt(0, 1) == Level.load() && t.getInt(1, 1) == Difficulty.load() &&
           t.getInt(4, 1) == (AllLevelsDone.load() ? 1 : 0) && t.getString(3, 2) == spielerstufenvz;
}

// Whether the table holds a level above the one in memory: another computer raised the
// player meanwhile (one whose game went on after it slept, or that kept an old level).
// Then its level is taken into memory, and true.
bool tableHoldsMore(const std::string& table)
{
    vxXBase t;
    if (!vxfile_exists(table.c_str()) || !t.open(table.c_str()))
        return false;
    int32_t level = t.getInt(0, 1), difficulty = t.getInt(1, 1), done = t.getInt(4, 1) != 0 ? 1 : 0;
    t.close();
    if (level < 1 || level > MaxLevel || difficulty < 1 || difficulty > 3)
        return false;
    int32_t held = (level * 4 + difficulty) * 2 + done;
    int32_t mine = (Level.load() * 4 + Difficulty.load()) * 2 + (AllLevelsDone.load() ? 1 : 0);
    if (held <= mine)
        return false;
    LogPrintf("  %s h\344lt schon Stufe %d, Schwierigkeit %d: bleibt", table.c_str(), level, difficulty);  // "hält"
    Level = level;
    Difficulty = difficulty;
    AllLevelsDone = done;
    return true;
}

// The player's settings table with the current values: the old table (or a new one
// when there is none or it does not open) copied, written and renamed over the old
// one, so a crash or a full disk never leaves half a table. A table that holds a higher
// level stays. Data folder current.
bool writePlayerSettings()
{
    std::string table = std::string(PlayerDir) + "/settings.dbf";
    if (tableHoldsMore(table))
        return true;
    std::string temp = table + "." + std::to_string(getpid()) + ".tmp";
    vxXBase t;
    bool open = vxfile_exists(table.c_str()) && vxllgui_copyfile(table.c_str(), temp.c_str()) > 0 &&
                t.open(temp.c_str());
    if (!open && !t.create(temp.c_str(), NewTableRecords, NewTableFields, NewTableWidth))
        return false;
    writeRows(t);
    t.close();
    std::string tempName = vxpath_resolve(temp.c_str());
    if (rowsHold(temp.c_str()) && SyncPath(tempName.c_str()) &&
        std::rename(tempName.c_str(), vxpath_resolve(table.c_str()).c_str()) == 0)
        return true;
    std::remove(tempName.c_str());
    return false;
}

} // namespace

void ShowLevelPassed()
{
    ShowInAnimalArea(&PanelPictures.success, OutlineColour, nullptr);
    ChdirProgramDir();
    PlayGameSound(3);
    LogPrintf("Level geschafft");
    FullPresents = 4;
}

void RaiseLevel()
{
    LogPrintf("Level erh\366hen");  // "Level erhöhen"
    if (++Difficulty > 3) {
        Difficulty = 1;
        ++Level;
    }
    if (Level.load() > MaxLevel) {
        Level = MaxLevel;
        Difficulty = 3;
        AllLevelsDone = 1;
    }
    ChdirDataDir();
    // The player was taken over by another computer while this one slept (its lock is
    // another's or gone), or the folder is another player's now: that computer's level
    // stays, and the pupil or teacher is told once a game.
    if (PlayerLoss loss = PlayerLockLoss()) {
        LogPrintf("  nicht gespeichert: %s wird inzwischen woanders gespielt", PlayerDir);
        if (FirstNoticeOfLostPlayer())
            PostGameMessage(LostPlayerText(loss, "Die neue Stufe").c_str());
    } else if (!writePlayerSettings()) {
        LogPrintf("  %s/settings.dbf kann nicht geschrieben werden", PlayerDir);
        char text[PathRoom + 200];
        std::snprintf(text, sizeof text,
                      "Die neue Stufe konnte nicht gespeichert werden (%s/settings.dbf). Bitte pr\374fen Sie, ob "
                      "der Datenordner beschreibbar ist.",
                      PlayerDir);
        PostGameMessage(text);
    }
    ChdirProgramDir();
}
