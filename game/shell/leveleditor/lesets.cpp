// Level sets made, copied and deleted by the level editor.
#include "game/shell/leveleditor/lecore.h"
#include "game/shell/leveleditor/lepage.h"

#include "game/shell/boxes.h"
#include "game/shell/content/contentsets.h"
#include "game/shell/edition.h"
#include "game/shell/filebytes.h"
#include "game/shell/folderplace.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

// Editor state shared with the other level-editor files. LeChosenSet is an index into
// LevelSets.rows and is checked against LevelSets.count before each use here; LeLevel counts from
// 1.
int32_t LeSubTab = 0;
int32_t LeChosenSet = 0;
int32_t LeLevel = 1;
bool LeLockedElsewhere = false;

namespace {

// Names held in CP1252 are converted to UTF-8 before they reach file system calls.
std::string plat(const char* name)
{
    return vxplat_cp1252_to_utf8(name);
}

// An exact, case-sensitive match against every listed set name.
bool name_taken(const std::string& name)
{
    for (int i = 0; i < LevelSets.count; i++)
        if (name == LevelSets.rows[i].name)
            return true;
    return false;
}

// Drops leading spaces, everything from the first line break on, then trailing spaces. Example: "
// Klasse 3a \r\nx" becomes "Klasse 3a", and a name of only spaces becomes empty.
void trim(std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    s.erase(0, first == std::string::npos ? s.size() : first);
    s = s.substr(0, s.find_first_of("\r\n"));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

// After a change of the table: the set of that folder chosen (0 when it is not listed).
void rescan_and_choose(const char* dataFolder, const std::string& folder)
{
    ScanContentSets(LevelSetKind, dataFolder);
    int index = LevelSetIndexOfFolder(folder.c_str());
    LeChosenSet = index < 0 ? 0 : index;
    FillLevelSetCombo();
}

// The failure, with its cause where a file operation failed (errno as the failed step
// left it; 0 for a refusal of the program's own).
void show_failure()
{
    // Read first, because building the text could change errno.
    int error = errno;
    std::string text = "Es ist ein Fehler aufgetreten.";
    if (error != 0)
        text = "Es ist ein Fehler aufgetreten: " + FileErrorText(error) + ".";
    ShowMessageBox(text.c_str());
}

} // namespace

const char* LeChosenFolder()
{
    // An index out of range, e.g. when no sets are listed, gives an empty folder name.
    if (LeChosenSet < 0 || LeChosenSet >= LevelSets.count)
        return "";
    return LevelSets.rows[LeChosenSet].folder;
}

std::string LevelSetFolderName(int number)
{
    char set[24];
    // At least three digits: 7 gives "levels007".
    std::snprintf(set, sizeof set, "levels%03d", number);
    return set;
}

int LevelSetIndexOfFolder(const char* folder)
{
    for (int i = 0; i < LevelSets.count; i++)
        if (std::strcmp(LevelSets.rows[i].folder, folder) == 0)
            return i;
    return -1;
}

// Trims the name, clips it to SetNameRoom - 1 bytes and uses "Neu" when nothing is left. While the
// name is taken, any tail from its last '#' is replaced by "#2", "#3" and so on, with the base
// shortened so the whole still fits. With "Neu" and "Neu#2" taken, "Neu" becomes "Neu#3". The
// search ends at "#99999" whether or not that name is free.
void MakeUniqueLevelSetName(std::string& name)
{
    LogPrintf("Neuen Namen \"%s\" checken", name.c_str());
    constexpr size_t room = SetNameRoom - 1;
    trim(name);
    if (name.size() > room)
        name.resize(room);
    // Clipping may leave spaces at the new end.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.empty())
        name = "Neu";
    for (int n = 2; name_taken(name) && n < 100000; n++) {
        size_t hash = name.rfind('#');
        std::string base = hash == std::string::npos ? name : name.substr(0, hash);
        std::string tail = "#" + std::to_string(n);
        if (base.size() + tail.size() > room)
            base.resize(room - tail.size());
        name = base + tail;
    }
    LogPrintf("  ok: %s", name.c_str());
}

// Returns the first number in the own-set range whose folder name has no entry in the data folder;
// any other lstat error, or a dangling link, counts as taken. Returns -1 when all numbers are in
// use.
int FreeLevelSetNumber(const char* dataFolder)
{
    std::string data = plat(dataFolder);
    for (int n = LeFirstOwnSet; n <= LeLastOwnSet; n++) {
        struct stat st;
        if (lstat((data + "/" + LevelSetFolderName(n)).c_str(), &st) != 0 && errno == ENOENT)
            return n;
    }
    return -1;
}

bool MakeLevelSetFrom(const char* from, const char* dataFolder, const char* name, std::string* folder)
{
    std::string data = plat(dataFolder);
    int number = FreeLevelSetNumber(dataFolder);
    std::string set = LevelSetFolderName(number < 0 ? LeFirstOwnSet : number);
    std::string temp = MakeSetTempFolder(data, set.c_str());
    if (temp.empty())
        return false;
    bool ok = CopySetFiles(plat(from), temp) && ReplaceFileWhole(temp + "/_name.txt", name) &&
              SyncPath(temp.c_str());
    if (!ok)
        LogPrintf("  %s nicht kopiert (%s)", from, std::strerror(errno));
    if (ok && PlaceNewLevelSet(temp, dataFolder, folder))
        return true;
    int error = errno;
    RemoveSetFolder(temp);
    errno = error;
    return false;
}

// Makes up to 10 tries, each with a freshly found free number. A move that finds the target
// present (EEXIST, ENOTEMPTY) goes on to the next number; any other error ends with that errno.
// *folder is written only on success.
bool PlaceNewLevelSet(const std::string& temp, const char* dataFolder, std::string* folder)
{
    std::string data = plat(dataFolder);
    // Another program may take a number meanwhile: then the next free one.
    for (int attempt = 0; attempt < 10; attempt++) {
        int number = FreeLevelSetNumber(dataFolder);
        if (number < 0)
            break;
        std::string set = LevelSetFolderName(number);
        std::string path = data + "/" + set;
        // On a file system that refuses rename flags the marker file goes last, so the set
        // is listed only once whole.
        if (MoveFolderNoReplace(temp, path, "_compat.txt")) {
            LogPrintf("  Verzeichnis %s", set.c_str());
            // A set the full table would not list could never be chosen: the editor
            // would show another one and take the teacher's words into it.
            ScanContentSets(LevelSetKind, dataFolder);
            if (LevelSetIndexOfFolder(set.c_str()) < 0) {
                LogPrintf("  %s w\344re nicht in der Liste (%d Stufensets)", set.c_str(), int(LevelSets.count));
                // The set goes back to the temporary folder so the caller's clean-up removes it;
                // if that rename fails, it is removed in place.
                if (rename(path.c_str(), temp.c_str()) != 0)
                    RemoveSetFolder(path);
                // Zero marks a refusal of the program's own, so the message shows no cause.
                errno = 0;
                return false;
            }
            *folder = set;
            // Flushes the data folder so the new entry is on disk.
            SyncPath(data.c_str());
            return true;
        }
        if (errno != EEXIST && errno != ENOTEMPTY) {
            int error = errno;
            LogPrintf("  %s kann nicht angelegt werden (%s)", set.c_str(), std::strerror(error));
            errno = error;
            return false;
        }
    }
    LogPrintf("  kein freies Verzeichnis levels%03d..levels%03d", LeFirstOwnSet, LeLastOwnSet);
    errno = 0;
    return false;
}

// Renames the set aside first, so it leaves the data folder in one step, then removes its contents
// there. If the rename fails, the empty folder MakeSetTempFolder made is removed with rmdir and
// the set stays.
bool RemoveLevelSetFolder(const char* dataFolder, const char* setFolder)
{
    std::string data = plat(dataFolder), path = data + "/" + setFolder;
    std::string aside = MakeSetTempFolder(data, setFolder);
    if (aside.empty() || rename(path.c_str(), aside.c_str()) != 0) {
        if (!aside.empty())
            rmdir(aside.c_str());
        return false;
    }
    RemoveSetFolder(aside);
    return true;
}

bool CreateLevelSet(const char* name)
{
    LogPrintf("Neues Spielstufenset anlegen: %s", name);
    ChdirDataDir();
    ChdirProgramDir();
    // The source is the edition's template set in the program folder, given as an absolute path.
    std::string from = std::string(ProgramDir) + "/" + CurrentEdition().levelSetTemplate, folder;
    if (!MakeLevelSetFrom(from.c_str(), DataDir, name, &folder)) {
        show_failure();
        return false;
    }
    rescan_and_choose(DataDir, folder);
    return true;
}

// Copies the chosen set's folder under the given name; nothing happens without a valid choice.
bool CopyLevelSet(const char* name)
{
    if (LeChosenSet < 0 || LeChosenSet >= LevelSets.count)
        return false;
    LogPrintf("Spielstufenset %s kopieren nach  %s", LevelSets.rows[LeChosenSet].name, name);
    ChdirDataDir();
    std::string from = std::string(DataDir) + "/" + LeChosenFolder(), folder;
    if (!MakeLevelSetFrom(from.c_str(), DataDir, name, &folder)) {
        show_failure();
        return false;
    }
    rescan_and_choose(DataDir, folder);
    return true;
}

bool DeleteLevelSet()
{
    if (LeChosenSet < 0 || LeChosenSet >= LevelSets.count)
        return false;
    const ContentSetRow& row = LevelSets.rows[LeChosenSet];
    LogPrintf("L\366sche Stufenset \"%s\"", row.name);  // "Lösche Stufenset \"%s\""
    // A shipped set is never deleted here: its button is greyed.
    bool ok = row.number >= LeFirstOwnSet && (ChdirDataDir(), RemoveLevelSetFolder(DataDir, row.folder));
    if (!ok)
        LogPrintf("  nicht gel\366scht");  // "  nicht gelöscht"
    // An empty folder name is never listed, so the first set is chosen whether or not the delete
    // worked.
    rescan_and_choose(DataDir, "");
    return ok;
}
