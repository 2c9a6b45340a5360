// Making and removing player folders: a new player, a deleted one, the test players.
//
// A player is made in a work folder beside the others and renamed into place whole, and
// a deleted one is renamed aside before its files go, so a kill at any moment leaves a
// player listed whole or gone, never a half one that blocks its name. The work folders
// are named ".new-<computer>.<process>.<random>" and ".del-<computer>.<process>.<random>";
// the leading dot keeps them out of the list, and the next list load removes those whose
// program has ended.
#include "game/shell/players/players.h"

#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/folderplace.h"
#include "game/shell/log.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/state.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/services/desktop.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int NewTableRecords = 5;
constexpr int NewTableFields = 5;
constexpr int NewTableWidth = 200;

const char kMakingMark[] = ".new-";
const char kDeletingMark[] = ".del-";
// A work folder of another computer untouched for this long is what a killed program
// left behind.
constexpr time_t kLeftoverAge = 3600;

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

// This computer's name as a work folder carries it: letters and digits, the rest '_'.
std::string computerTag()
{
    std::string tag;
    for (const char* p = vxllgui_computername(); *p && tag.size() < 40; p++) {
        char c = *p;
        tag += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    }
    return tag;
}

// A new empty work folder in the players' folder (platform names); "" when none can be
// made. Renamed into place it is the player's folder.
std::string makeWorkFolder(const std::string& players, const char* mark)
{
    return MakeRandomFolder(players + "/" + mark + computerTag() + "." + std::to_string(getpid()) + ".");
}

// Whether a work folder's program has ended: one of this computer whose process is gone,
// or one of any computer untouched for an hour.
bool workFolderAbandoned(const std::string& path, const char* own)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    std::string rest = own + std::strlen(kMakingMark);
    size_t dot = rest.find('.');
    if (dot != std::string::npos && rest.compare(0, dot, computerTag()) == 0) {
        long pid = std::strtol(rest.c_str() + dot + 1, nullptr, 10);
        if (pid > 0 && pid != getpid() && kill((pid_t)pid, 0) != 0 && errno == ESRCH)
            return true;
    }
    return st.st_mtime < time(nullptr) - kLeftoverAge;
}

bool holdsFolder(const std::string& path)
{
    bool found = false;
    if (DIR* d = opendir(path.c_str())) {
        while (struct dirent* e = readdir(d)) {
            struct stat st;
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0 &&
                fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
                found = true;
        }
        closedir(d);
    }
    return found;
}

// The new player's files in the work folder, each read back and on disk.
// work is the platform's name of the folder, libraryWork the library's.
bool writeNewPlayer(const std::string& work, const std::string& libraryWork, const char* name, const std::string& set,
                    const std::string& setFolder)
{
    std::string table = libraryWork + "/settings.dbf", nameFile = libraryWork + "/name.txt";
    vxXBase t;
    if (!t.create(table.c_str(), NewTableRecords, NewTableFields, NewTableWidth))
        return false;
    writeKeyed(t, 0, "Stufe", 1);
    writeKeyed(t, 1, "Schwierigkeit", 1);
    writeKeyed(t, 2, "Level erhoehen", 1);
    t.writeField("Woerterset", 3, 0);
    t.writeField(set.c_str(), 3, 1);
    t.writeField(setFolder.c_str(), 3, 2);
    writeKeyed(t, 4, "durchgespielt", 0);
    t.close();
    vxXBase check;
    char back[80] = {};
    return check.open(table.c_str()) && check.getString(3, 2) == setFolder &&
           vxfile_writetext(name, nameFile.c_str()) && vxfile_readtext(back, sizeof back, nameFile.c_str()) &&
           std::strcmp(back, name) == 0 && SyncPath((work + "/settings.dbf").c_str()) &&
           SyncPath((work + "/name.txt").c_str()) && SyncPath(work.c_str());
}

} // namespace

bool MakeNewPlayer(const char* name, int32_t levelSetLine, std::string* cause)
{
    std::string folder = NewPlayerFolder(name);
    LogPrintf("  dir=%s", folder.c_str());
    // Another program or computer may have made a player of that name meanwhile.
    if (folder.empty() || PlayerNameTaken(name)) {
        if (cause)
            *cause = FileErrorText(EEXIST);
        return false;
    }
    std::string set, setFolder;
    levelSetOfLine(levelSetLine, &set, &setFolder);
    std::string parent = folder.substr(0, folder.rfind('/'));
    if (!vxdir_exists(parent.c_str()))
        vxdir_create(parent.c_str());
    std::string players = vxpath_resolve(parent.c_str()), target = vxpath_resolve(folder.c_str());
    std::string work = makeWorkFolder(players, kMakingMark);
    std::string libraryWork = work.empty() ? "" : parent + work.substr(players.size());
    // Into place only where no folder of that name is: one made meanwhile by another
    // program or computer is never touched. On a file system that refuses rename flags
    // the name file goes last, so the player is listed only once whole.
    bool made = !work.empty() && writeNewPlayer(work, libraryWork, name, set, setFolder) &&
                MoveFolderNoReplace(work, target, "name.txt");
    if (!made) {
        int error = errno;
        LogPrintf("  %s konnte nicht angelegt werden (%s)", folder.c_str(), std::strerror(error));
        if (!work.empty())
            RemoveSetFolder(work);
        if (cause)
            *cause = FileErrorText(error);
        return false;
    }
    SyncPath(players.c_str());
    LogPrintf("Name angelegt: %s Woerterset=%s vz=%s", name, set.c_str(), setFolder.c_str());
    return true;
}

bool DeletePlayerFolder(const char* dir)
{
    std::string folder = vxpath_resolve((std::string(DataDir) + "/" + dir).c_str());
    std::string players = folder.substr(0, folder.rfind('/'));
    struct stat st;
    // A folder that holds a folder stays whole and listed.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || holdsFolder(folder))
        return false;
    // Out of the list in one step; its files go afterwards.
    std::string aside = makeWorkFolder(players, kDeletingMark);
    if (aside.empty() || rename(folder.c_str(), aside.c_str()) != 0) {
        if (!aside.empty())
            rmdir(aside.c_str());
        return false;
    }
    SyncPath(players.c_str());
    RemoveSetFolder(aside);
    return true;
}

void RemovePlayerLeftovers(const char* playersFolder)
{
    std::string players = vxplat_cp1252_to_utf8(playersFolder);
    std::vector<std::string> work, folders;
    if (DIR* d = opendir(players.c_str())) {
        while (struct dirent* e = readdir(d)) {
            if (std::strncmp(e->d_name, kMakingMark, std::strlen(kMakingMark)) == 0 ||
                std::strncmp(e->d_name, kDeletingMark, std::strlen(kDeletingMark)) == 0)
                work.push_back(e->d_name);
            else if (e->d_name[0] != '.')
                folders.push_back(e->d_name);
        }
        closedir(d);
    }
    for (const std::string& name : work) {
        std::string path = players + "/" + name;
        if (workFolderAbandoned(path, name.c_str())) {
            LogPrintf("  Rest entfernt: %s", vxplat_utf8_to_cp1252(name.c_str()).c_str());
            RemoveCutFolderMove(path, "name.txt");
            RemoveSetFolder(path);
        }
    }
    // A player's table or lock that a killed program did not rename into place; an hour
    // old, so no save in progress on another computer is touched.
    time_t old = time(nullptr) - kLeftoverAge;
    for (const std::string& name : folders) {
        // The lock of a game of this computer that did not end cleanly (a kill, a second
        // end signal) would keep the other computers out for five minutes.
        RemoveEndedProgramsLock(vxplat_utf8_to_cp1252((players + "/" + name + "/lock").c_str()).c_str());
        DIR* d = opendir((players + "/" + name).c_str());
        if (!d)
            continue;
        while (struct dirent* e = readdir(d)) {
            struct stat st;
            if (IsLeftoverTempName(e->d_name) && fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode) && st.st_mtime < old)
                unlinkat(dirfd(d), e->d_name, 0);
        }
        closedir(d);
    }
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
