// Putting a finished folder into place without a flag the file system may refuse.
#include "game/shell/folderplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// In a folder being moved entry by entry: the name of the folder it moves into.
const char kIntoMark[] = ".into";

// The entries of the folder, the one named last at the end (the mark left out).
bool entriesOf(const std::string& folder, const char* last, std::vector<std::string>* names)
{
    DIR* d = opendir(folder.c_str());
    if (!d)
        return false;
    bool hasLast = false;
    while (struct dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0 ||
            std::strcmp(e->d_name, kIntoMark) == 0)
            continue;
        if (last && std::strcmp(e->d_name, last) == 0)
            hasLast = true;
        else
            names->push_back(e->d_name);
    }
    closedir(d);
    if (hasLast)
        names->push_back(last);
    return true;
}

// mkdir, then the entries one by one; on a failure what was moved goes back.
bool moveEntries(const std::string& from, const std::string& to, const char* last)
{
    std::vector<std::string> names;
    if (!entriesOf(from, last, &names))
        return false;
    // The place is noted first: a kill from here on leaves it to the clean-up of from.
    std::string into = from + "/" + kIntoMark, base = to.substr(to.rfind('/') + 1);
    int fd = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool noted = fd >= 0 && write(fd, base.data(), base.size()) == ssize_t(base.size());
    int error = errno;
    if (fd >= 0)
        close(fd);
    if (!noted) {
        unlink(into.c_str());
        errno = error;
        return false;
    }
    struct stat st;
    mode_t mode = stat(from.c_str(), &st) == 0 ? st.st_mode & 07777 : 0777;
    if (mkdir(to.c_str(), 0777) != 0) {
        error = errno;   // EEXIST: made meanwhile elsewhere, and left alone
        unlink(into.c_str());
        errno = error;
        return false;
    }
    chmod(to.c_str(), mode);
    for (size_t i = 0; i < names.size(); i++) {
        if (rename((from + "/" + names[i]).c_str(), (to + "/" + names[i]).c_str()) == 0)
            continue;
        error = errno;
        for (size_t j = i; j-- > 0;)
            rename((to + "/" + names[j]).c_str(), (from + "/" + names[j]).c_str());
        rmdir(to.c_str());
        unlink(into.c_str());
        errno = error;
        return false;
    }
    unlink(into.c_str());
    rmdir(from.c_str());
    return true;
}

} // namespace

bool RenameFlagsRefused(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

bool MoveFolderNoReplace(const std::string& from, const std::string& to, const char* last)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!RenameFlagsRefused(errno))
        return false;
    return moveEntries(from, to, last);
}

void RemoveCutFolderMove(const std::string& from, const char* last)
{
    char base[256] = {};
    int fd = open((from + "/" + kIntoMark).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ssize_t n = read(fd, base, sizeof base - 1);
    close(fd);
    std::string name(base, n > 0 ? size_t(n) : 0);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return;
    std::string to = from.substr(0, from.rfind('/') + 1) + name;
    struct stat st;
    if (lstat(to.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || lstat((to + "/" + last).c_str(), &st) == 0)
        return;
    // Its files, then the folder (one that holds a folder stays).
    if (DIR* d = opendir(to.c_str())) {
        std::vector<std::string> files;
        while (struct dirent* e = readdir(d))
            if (fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
                files.push_back(e->d_name);
        for (const std::string& f : files)
            unlinkat(dirfd(d), f.c_str(), 0);
        closedir(d);
    }
    rmdir(to.c_str());
}

std::string FileErrorText(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "keine Schreibrechte im Datenordner";
    case ENOSPC:
    case EDQUOT:
        return "kein Platz mehr im Datenordner";
    case EROFS:
        return "der Datenordner ist schreibgesch\374tzt";  // "schreibgeschützt"
    case EEXIST:
    case ENOTEMPTY:
        return "ein Ordner dieses Namens ist inzwischen vorhanden";
    default: {
        char text[200];
        std::snprintf(text, sizeof text, "Systemfehler %d: %s", error, std::strerror(error));
        return text;
    }
    }
}
