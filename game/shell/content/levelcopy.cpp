// The shipped level sets in the data folder: copied in whole or not at all, and
// removed without following links.
#include "game/shell/content/contentsets.h"

#include "game/shell/boxes.h"
#include "game/shell/filebytes.h"
#include "game/shell/folderplace.h"
#include "game/shell/folders.h"
#include "game/shell/log.h"
#include "game/shell/players/playerlock.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A copy in progress lies in "levels001.tmp-XXXXXX" beside its set. One untouched for
// this long is what a killed program left behind.
const char kTempMark[] = ".tmp-";
// A set moved aside while a new one takes its place ("levels500.swap-XXXXXX"), where the
// file system cannot swap two folders in one step.
const char kAsideMark[] = ".swap-";
constexpr time_t kLeftoverAge = 3600;

std::string plat(const std::string& name)
{
    return vxplat_cp1252_to_utf8(name.c_str());
}

std::vector<std::string> folder_entries(const char* path)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(path)) {
        while (struct dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// A new empty folder for a set's copy beside it; "" when none can be made.
std::string temp_folder(const std::string& data, const char* set)
{
    return MakeRandomFolder(data + "/" + set + kTempMark);
}

// Deletes the folder's regular files and links (a link itself, never what it points
// to), then the folder; false when the folder stays. A link in place of the folder is
// not entered.
bool remove_set_folder(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return false;
    }
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d))
        names.push_back(e->d_name);
    for (const std::string& name : names) {
        struct stat st;
        if (fstatat(dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            unlinkat(dirfd(d), name.c_str(), 0);
    }
    closedir(d);
    return rmdir(path.c_str()) == 0;
}

// Copies one file and reads the copy back; false unless it is on disk and the same.
bool copy_checked(const std::string& from, const std::string& to)
{
    int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    bool ok = fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    int out = ok ? open(to.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666) : -1;
    ok = out >= 0 && CopyFileBytes(in, out, 0, st.st_size) && fsync(out) == 0 && SameFileBytes(in, out, st.st_size);
    if (out >= 0)
        close(out);
    close(in);
    return ok;
}

// Copies the set's regular files into a temporary folder, then renames it into place.
bool copy_set(const std::string& program, const std::string& data, const char* set)
{
    std::string from = program + "/" + set, to = data + "/" + set;
    std::string temp = temp_folder(data, set);
    if (temp.empty())
        return false;
    bool ok = CopySetFiles(from, temp) && SyncPath(temp.c_str());
    if (ok && rename(temp.c_str(), to.c_str()) == 0)
        return SyncPath(data.c_str());
    // Another program that copies the same set at the same time may have been first.
    struct stat st;
    ok = ok && lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    remove_set_folder(temp);
    return ok;
}

// "levels" with three digits followed by the mark.
bool is_marked_name(const std::string& name, const char* mark)
{
    return name.size() > 9 + std::strlen(mark) && IsSetFolderName(name.substr(0, 9).c_str(), "levels") &&
           name.compare(9, std::strlen(mark), mark) == 0;
}

bool is_temp_name(const std::string& name)
{
    return is_marked_name(name, kTempMark);
}

// Tests: called at each step of a replacement; the exchange taken as refused.
void (*g_replaceStep)(int) = nullptr;
bool g_refuseExchange = false;

void replace_step(int step)
{
    if (g_replaceStep)
        g_replaceStep(step);
}

// Swaps the two folders in one step; false with errno when it could not (EINVAL where
// the file system cannot exchange).
bool exchange(const std::string& a, const std::string& b)
{
    if (g_refuseExchange) {
        errno = EINVAL;
        return false;
    }
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Removes the temporary files that saves into the set folder left (a kill between the
// write and the rename). While another computer holds the level editor, only those
// untouched for an hour: its saves in progress are its own.
void remove_temp_files(const std::string& set, bool editorElsewhere, time_t now)
{
    for (const std::string& name : folder_entries(set.c_str())) {
        struct stat st;
        std::string path = set + "/" + name;
        if (IsLeftoverTempName(name.c_str()) && lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (!editorElsewhere || st.st_mtime < now - kLeftoverAge)) {
            LogPrintf("  Rest entfernt: %s", vxplat_utf8_to_cp1252(path.c_str()).c_str());
            unlink(path.c_str());
        }
    }
}

// Removes the temporary folders of copies that were cut off long ago, and the temporary
// files inside the sets.
void remove_leftovers(const std::string& data)
{
    time_t now = time(nullptr);
    // The level editor's lock of a program of this computer that did not end cleanly (a
    // second end signal during its save, a kill) would keep the other computers out.
    std::string editorLock = vxplat_utf8_to_cp1252((data + "/le-d_lock").c_str());
    RemoveEndedProgramsLock(editorLock.c_str());
    bool editorElsewhere = IsLockHeldElsewhere(editorLock.c_str(), "LE");
    for (const std::string& name : folder_entries(data.c_str())) {
        struct stat st;
        std::string path = data + "/" + name;
        if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        if (is_temp_name(name) && st.st_mtime < now - kLeftoverAge) {
            RemoveCutFolderMove(path, "_compat.txt");
            remove_set_folder(path);
        } else if (is_marked_name(name, kAsideMark)) {
            // A set moved aside for its replacement: when the program was killed before
            // the new one took its place, the old one goes back; else it is the old one
            // and goes like any leftover.
            std::string set = data + "/" + name.substr(0, 9);
            struct stat there;
            if (lstat(set.c_str(), &there) != 0 && errno == ENOENT && rename(path.c_str(), set.c_str()) == 0) {
                LogPrintf("  Stufenset wiederhergestellt: %s", vxplat_utf8_to_cp1252(set.c_str()).c_str());
                SyncPath(data.c_str());
            } else if (st.st_mtime < now - kLeftoverAge) {
                remove_set_folder(path);
            }
        } else if (IsSetFolderName(name.c_str(), "levels")) {
            remove_temp_files(path, editorElsewhere, now);
        }
    }
}

} // namespace

std::string MakeRandomFolder(const std::string& base)
{
    for (int attempt = 0; attempt < 100; attempt++) {
        std::string name = vxfile_randomname(base);
        if (name.empty())
            break;
        if (mkdir(name.c_str(), 0777) == 0)
            return name;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

std::string MakeSetTempFolder(const std::string& data, const char* set)
{
    return temp_folder(data, set);
}

bool RemoveSetFolder(const std::string& path)
{
    return remove_set_folder(path);
}

bool ReplaceSetFolder(const std::string& data, const std::string& temp, const char* set)
{
    std::string path = data + "/" + set;
    replace_step(0);
    if (exchange(temp, path)) {
        // The old set now lies in temp; a kill from here on leaves the new one in place
        // and the old one for the start's clean-up.
        replace_step(1);
        SyncPath(data.c_str());
        replace_step(2);
        remove_set_folder(temp);
        replace_step(3);
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return false;
    // Two renames; a kill between them leaves the old set aside under its own mark, and
    // the next start puts it back.
    std::string aside = MakeRandomFolder(path + kAsideMark);
    if (aside.empty())
        return false;
    if (rename(path.c_str(), aside.c_str()) != 0) {
        rmdir(aside.c_str());
        return false;
    }
    SyncPath(data.c_str());
    replace_step(1);
    if (rename(temp.c_str(), path.c_str()) != 0) {
        rename(aside.c_str(), path.c_str());
        return false;
    }
    SyncPath(data.c_str());
    replace_step(2);
    remove_set_folder(aside);
    replace_step(3);
    return true;
}

void SetSetReplaceTestHooks(void (*step)(int), bool refuseExchange)
{
    g_replaceStep = step;
    g_refuseExchange = refuseExchange;
}

bool IsLeftoverTempName(const char* name)
{
    if (std::strstr(name, kTempMark))
        return true;
    // "<file>.<process>.tmp"
    size_t n = std::strlen(name);
    if (n < 6 || std::strcmp(name + n - 4, ".tmp") != 0)
        return false;
    size_t digits = n - 4;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        digits--;
    return digits < n - 4 && digits > 0 && name[digits - 1] == '.';
}

bool CopySetFiles(const std::string& from, const std::string& to)
{
    for (const std::string& name : folder_entries(from.c_str())) {
        struct stat st;
        if (IsLeftoverTempName(name.c_str()) || stat((from + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!copy_checked(from + "/" + name, to + "/" + name))
            return false;
    }
    return true;
}

bool CopyDefaultLevelSetsBetween(const char* programFolder, const char* dataFolder)
{
    remove_leftovers(plat(dataFolder));
    bool shown = false, ok = true;
    for (int n = 0; n <= 999; n++) {
        char set[16];
        std::snprintf(set, sizeof set, "levels%03d", n);
        std::string shipped = std::string(programFolder) + "/" + set;
        std::string target = std::string(dataFolder) + "/" + set;
        if (!vxdir_exists(shipped.c_str()) || vxdir_exists(target.c_str()) || !SetServesEdition(shipped.c_str()))
            continue;
        if (!shown)
            ShowInfoBox("QUORBEL\nKopiere Daten...");
        shown = true;
        LogPrintf("Kopiere Levels: %s -> %s", shipped.c_str(), target.c_str());
        if (!copy_set(plat(programFolder), plat(dataFolder), set)) {
            LogPrintf("  !!!%s konnte nicht kopiert werden!!!", set);
            ok = false;
        }
    }
    if (shown)
        CloseInfoBox();
    return ok;
}

void CopyDefaultLevelSets()
{
    ChdirDataDir();
    ChdirProgramDir();
    CopyDefaultLevelSetsBetween(ProgramDir, DataDir);
}

void RestoreDefaultLevelSetsIn(const char* dataFolder)
{
    LogPrintf("Erster Start nach Installation");
    LogPrintf("  Default-Spielstufen wiederherstellen");
    std::string data = plat(dataFolder);
    for (int n = 1; n <= 499; n++) {
        char set[16];
        std::snprintf(set, sizeof set, "levels%03d", n);
        std::string path = data + "/" + set;
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            unlink(path.c_str());
            continue;
        }
        if (!S_ISDIR(st.st_mode))
            continue;
        // Out of the way first: cut off half-way, the set is gone and is copied anew,
        // never left half deleted.
        std::string aside = temp_folder(data, set);
        if (aside.empty() || rename(path.c_str(), aside.c_str()) != 0) {
            if (!aside.empty())
                rmdir(aside.c_str());
            LogPrintf("  !!!%s kann nicht entfernt werden!!!", set);
            continue;
        }
        remove_set_folder(aside);
    }
    LogPrintf("  ok");
}

void RestoreDefaultLevelSets()
{
    ChdirDataDir();
    RestoreDefaultLevelSetsIn(DataDir);
}
