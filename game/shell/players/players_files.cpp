// Making and removing player folders: a new player, a deleted one, the test players.
#include "game/shell/players/players.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int NewTableRecords = 5;
constexpr int NewTableFields = 5;
constexpr int NewTableWidth = 200;

void writeKeyed(vxXBase& t, int record, const char* key, int value)
{
    t.writeField(key, record, 0);
    t.setInt(record, 1, value);
}

// The level set of a line of the level-set list (filled in table order): its display
// name and folder; the edition's player set without such a line.
void levelSetOfLine(int32_t line, std::string* name, std::string* folder)
{
    if (line >= 0 && line < LevelSets.count.load()) {
        *name = LevelSets.rows[line].name;
        *folder = LevelSets.rows[line].folder;
        return;
    }
    *folder = CurrentEdition().playerLevelSet;
    *name = LookupLevelSetName(folder->c_str());
}

} // namespace

bool MakeNewPlayer(const char* name, int32_t levelSetLine)
{
    std::string folder = PlayerNameToDir(name);
    LogPrintf("  dir=%s", folder.c_str());
    std::string set, setFolder;
    levelSetOfLine(levelSetLine, &set, &setFolder);
    std::string table = folder + "/settings.dbf";
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!vxdir_exists(parent.c_str()))
        vxdir_create(parent.c_str());
    bool made = vxdir_create(folder.c_str());
    if (made) {
        vxXBase t;
        made = t.create(table.c_str(), NewTableRecords, NewTableFields, NewTableWidth);
        if (made) {
            writeKeyed(t, 0, "Stufe", 1);
            writeKeyed(t, 1, "Schwierigkeit", 1);
            writeKeyed(t, 2, "Level erhoehen", 1);
            t.writeField("Woerterset", 3, 0);
            t.writeField(set.c_str(), 3, 1);
            t.writeField(setFolder.c_str(), 3, 2);
            writeKeyed(t, 4, "durchgespielt", 0);
            t.close();
            vxXBase check;
            made = check.open(table.c_str()) && check.getString(3, 2) == setFolder;
        }
        // The name last: a folder without it is never listed.
        made = made && vxfile_writetext(name, (folder + "/name.txt").c_str());
    }
    if (!made) {
        LogPrintf("  %s konnte nicht angelegt werden", folder.c_str());
        std::error_code ec;
        std::filesystem::remove_all(vxpath_resolve(folder.c_str()), ec);
        return false;
    }
    LogPrintf("Name angelegt: %s Woerterset=%s vz=%s", name, set.c_str(), setFolder.c_str());
    return true;
}

bool DeletePlayerFolder(const char* dir)
{
    std::filesystem::path folder = vxpath_resolve((std::string(DataDir) + "/" + dir).c_str());
    std::error_code ec;
    // Every regular file, "lock" (no dot) among them; a subfolder keeps the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) || entry.is_symlink(ec))
            std::filesystem::remove(entry.path(), ec);
    return std::filesystem::remove(folder, ec) && !ec;
}

void CreateTestPlayers()
{
    LogPrintf("Testspieler anlegen");
    const char* players = CurrentEdition().playerFolder;
    vxdir_create((std::string(DataDir) + "/" + players).c_str());
    for (int level = 1; level <= MaxLevel; level++)
        for (int difficulty = 1; difficulty <= 3; difficulty++) {
            char folder[PathRoom + 40], name[40];
            std::snprintf(folder, sizeof folder, "%s/%s/stufe_%02d_%d", DataDir, players, level, difficulty);
            std::snprintf(name, sizeof name, "Stufe %02d-%d", level, difficulty);
            vxdir_create(folder);
            vxXBase t;
            if (t.create((std::string(folder) + "/settings.dbf").c_str(), NewTableRecords, NewTableFields,
                         NewTableWidth)) {
                writeKeyed(t, 0, "Stufe", level);
                writeKeyed(t, 1, "Schwierigkeit", difficulty);
                writeKeyed(t, 2, "Level erhoehen", 0);
                t.close();
            }
            if (!vxfile_writetext(name, (std::string(folder) + "/name.txt").c_str()))
                LogPrintf("  %s nicht angelegt", folder);
        }
}
