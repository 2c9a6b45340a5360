// The word lists of a set's twelve levels and the program folder's word sets.
#include "game/shell/leveleditor/lecore.h"

#include "game/shell/content/contentsets.h"
#include "game/shell/log.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Filled once by ScanWordSetsIn and kept until ForgetLeWordSets clears it together with the flag.
std::vector<LeWordSet> word_sets;
bool word_sets_scanned = false;

// Level 3 gives setPath + "/woerter03.txt".
std::string word_file(const std::string& setPath, int level)
{
    char name[32];
    std::snprintf(name, sizeof name, "/woerter%02d.txt", level);
    return setPath + name;
}

bool read_bytes(const std::string& path, std::string* out)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO, and only a regular file counts as read.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    out->clear();
    char buffer[65536];
    ssize_t n;
    while (ok && (n = read(fd, buffer, sizeof buffer)) > 0)
        out->append(buffer, size_t(n));
    close(fd);
    return ok;
}

} // namespace

namespace {
// Called after a file's bytes are written and closed, before the rename.
void (*g_saveHook)() = nullptr;
} // namespace

void SetLeSaveTestHook(void (*hook)())
{
    g_saveHook = hook;
}

// Writes to a new random sibling (O_EXCL, so never an existing file), retries writes cut short by
// EINTR, fsyncs and closes, then renames over path, so a reader finds either the old or the new
// file whole. Empty bytes give an empty file. On failure the temporary file is unlinked and path
// keeps its old content.
bool ReplaceFileWhole(const std::string& path, const std::string& bytes)
{
    std::string temp = vxfile_randomname(path + ".tmp-");
    int fd = temp.empty() ? -1 : open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += n > 0 ? size_t(n) : 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && g_saveHook)
        g_saveHook();
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

// Writes the shown level's file first, then gives each other ticked level the same text. The first
// failure ends the loop, so files written before it keep the new text.
bool WriteLeWordFiles(const std::string& setPath, int level, const bool ticked[LeLevels], const std::string& text)
{
    if (level < 1 || level > LeLevels || !ReplaceFileWhole(word_file(setPath, level), text))
        return false;
    for (int i = 1; i <= LeLevels; i++)
        if (i != level && ticked[i - 1] && !ReplaceFileWhole(word_file(setPath, i), text))
            return false;
    return true;
}

// same[level - 1] is always true. Another level is true only when both files can be read and their
// bytes are equal, so an unreadable own file marks no others.
void FindSameWordFiles(const std::string& setPath, int level, bool same[LeLevels])
{
    std::string mine, other;
    bool have = read_bytes(word_file(setPath, level), &mine);
    for (int i = 1; i <= LeLevels; i++)
        same[i - 1] = i == level || (have && read_bytes(word_file(setPath, i), &other) && other == mine);
}

std::string AppendWordSetText(const std::string& editorText, const std::string& words)
{
    std::string text = editorText;
    // Adds a line break only after text of two or more characters that does not end in '\n':
    // "Haus" gets "\r\n" before the words.
    if (text.size() > 1 && text.back() != '\n')
        text += "\r\n";
    return text + words;
}

// Scans only once until ForgetLeWordSets is called. It takes the folders wortset001 to wortset999
// that exist and serve the edition, names each from _name.txt or else _compat.txt, and keeps its
// folder number.
void ScanWordSetsIn(const char* programFolder)
{
    if (word_sets_scanned)
        return;
    word_sets_scanned = true;
    word_sets.clear();
    std::string program = programFolder;
    for (int n = 1; n <= 999; n++) {
        char set[16];
        std::snprintf(set, sizeof set, "wortset%03d", n);
        std::string folder = program + "/" + set;
        if (!vxdir_exists(folder.c_str()) || !SetServesEdition(folder.c_str()))
            continue;
        std::string name;
        if (!vxfile_readall((folder + "/_name.txt").c_str(), name))
            vxfile_readall((folder + "/_compat.txt").c_str(), name);
        // One line of the list: the name up to its first line break.
        name = name.substr(0, name.find_first_of("\r\n"));
        word_sets.push_back({name, n});
    }
    LogPrintf("%d Wortsets gefunden", int(word_sets.size()));
}

void ForgetLeWordSets()
{
    word_sets.clear();
    word_sets_scanned = false;
}

int LeWordSetCount()
{
    return int(word_sets.size());
}

const LeWordSet* LeWordSetAt(int index)
{
    // nullptr for an index outside the list.
    return index >= 0 && index < int(word_sets.size()) ? &word_sets[size_t(index)] : nullptr;
}
