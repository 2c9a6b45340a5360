// The file search with its cached sorted listing, and the copy and delete of matches.
#include "vexa/core/files/find.h"
#include "vexa/core/platform/text.h"

#include "vexa/core/files/curdir.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/paths.h"
#include "vexa/core/files/strings.h"
#include "vexa/core/options/cfgstr.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The one search shared by the process, guarded by lock: names is the sorted listing, pos the
// index of the next name to hand out, and the pattern and options are those the listing was built
// for; valid is false before the first build and after a reset.
struct FindState {
    std::mutex lock;
    bool valid = false;
    std::vector<std::string> names;
    size_t pos = 0;
    std::string pattern;
    bool recursive = false, dirs = false, hidden = false, casesensitive = false;
};

FindState& state()
{
    static FindState s;
    return s;
}

// Avoids a doubled slash, e.g. "/" and "etc" give "/etc".
std::string join(const std::string& dir, const char* name)
{
    if (!dir.empty() && dir.back() == '/')
        return dir + name;
    return dir + "/" + name;
}

// Orders by bytes after vxchar_tolower, a name first when it is the start of the other, e.g. "ab"
// before "Abc".
bool less_nocase(const std::string& a, const std::string& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; i++) {
        int ca = vxchar_tolower((unsigned char)a[i]);
        int cb = vxchar_tolower((unsigned char)b[i]);
        if (ca != cb)
            return (unsigned char)ca < (unsigned char)cb;
    }
    return a.size() < b.size();
}

bool same_nocase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (vxchar_tolower((unsigned char)a[i]) != vxchar_tolower((unsigned char)b[i]))
            return false;
    return true;
}

// Is the entry a folder (links followed)?
bool is_dir(int dirfd, const char* name)
{
    struct stat st;
    return fstatat(dirfd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// One folder's entries: its subfolders (vxfile_subdirs) and its matches (vxfile_finddir).
void scan_dir(const std::string& dir, const std::string& namepattern, bool dirs, bool casesensitive,
              std::vector<std::string>* subdirs, std::vector<std::string>& matches)
{
    std::string path = vxpath_resolve(dir.c_str());
    DIR* d = opendir(path.c_str());
    if (!d)
        return;
    std::vector<std::pair<std::string, bool>> entries;
    while (struct dirent* e = readdir(d)) {
        // When readdir gives no type (DT_UNKNOWN) or a link, fstatat follows it, so a link to a
        // folder counts as a folder.
        bool isdir = e->d_type == DT_DIR ||
                     ((e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) && is_dir(dirfd(d), e->d_name));
        entries.emplace_back(vxplat_utf8_to_cp1252(e->d_name), isdir);
    }
    closedir(d);
    for (auto& [name, isdir] : entries) {
        bool dot = name == "." || name == "..";
        // "." and ".." are never queued as subfolders, but they can still match when folders are
        // listed.
        if (subdirs && isdir && !dot)
            subdirs->push_back(join(dir, name.c_str()));
        if (isdir && !dirs)
            continue;
        // Only the entry's own name is matched; the stored name keeps its folder in front, e.g.
        // "./a.pcx".
        if (vxstr_match(name.c_str(), namepattern.c_str(), casesensitive))
            matches.push_back(join(dir, name.c_str()));
    }
}

const char* find_locked(FindState& s, const char* text)
{
    char** words = nullptr;
    vxcfgstr_split_alloc(text ? text : "", &words);
    std::string pattern = words && words[0] ? words[0] : "";
    std::replace(pattern.begin(), pattern.end(), '\\', '/');
    bool recursive = false, dirs = false, hidden = false, casesensitive = false;
    vxcfgstr_dirsearch(words, 1, &recursive, &dirs, &hidden, &casesensitive);
    vxcfgstr_free(&words);

    // The listing is reused only for the same options and pattern (compared without case unless
    // casesensitive), so repeated calls step through it; any change rebuilds it and starts again
    // at its first name.
    bool same = s.valid && s.recursive == recursive && s.dirs == dirs && s.hidden == hidden &&
                s.casesensitive == casesensitive &&
                (casesensitive ? s.pattern == pattern : same_nocase(s.pattern, pattern));
    if (!same) {
        s.names = vxfile_findbuild(pattern.c_str(), recursive, dirs, casesensitive);
        s.pos = 0;
        s.pattern = pattern;
        s.recursive = recursive;
        s.dirs = dirs;
        s.hidden = hidden;
        s.casesensitive = casesensitive;
        s.valid = true;
    }
    // At the end pos stays past the last name, so each further call with the same text gives null
    // again.
    if (s.pos >= s.names.size())
        return nullptr;
    return s.names[s.pos++].c_str();
}

bool copy_out(const char* name, char* out, int outsize)
{
    if (out && outsize > 0) {
        out[0] = 0;
        if (name) {
            size_t n = std::strlen(name);
            // The name is cut to outsize - 1 bytes and always ended by a NUL; the result tells
            // only whether there was a name, even when out is null.
            size_t k = n < (size_t)outsize - 1 ? n : (size_t)outsize - 1;
            std::memcpy(out, name, k);
            out[k] = 0;
        }
    }
    return name != nullptr;
}

} // namespace

std::vector<std::string> vxfile_findbuild(const char* pattern, bool recursive, bool dirs,
                                          bool casesensitive)
{
    std::string dir, namepattern;
    vxpath_splitdir(pattern, &dir, &namepattern);

    // folders is a queue read front to back; subfolders found are added at its end, so the search
    // goes one level after another.
    std::vector<std::string> folders{dir};
    std::set<std::pair<dev_t, ino_t>> seen;
    auto first_visit = [&](const std::string& f) {
        struct stat st;
        std::string path = vxpath_resolve(f.c_str());
        if (stat(path.c_str(), &st) != 0)
            return true;
        // insert's second part tells whether this device and inode pair is new, so a folder
        // reached again through a link is not queued twice.
        return seen.insert({st.st_dev, st.st_ino}).second;
    };
    // The start folder is marked first, so a link back up to it is not scanned again.
    first_visit(dir);
    std::vector<std::string> names;
    for (size_t i = 0; i < folders.size(); i++) {
        std::vector<std::string> subdirs;
        scan_dir(folders[i], namepattern, dirs, casesensitive, recursive ? &subdirs : nullptr, names);
        for (auto& sd : subdirs)
            if (first_visit(sd))
                folders.push_back(sd);
    }
    // stable_sort keeps names that are equal without case in the order they were found.
    std::stable_sort(names.begin(), names.end(), less_nocase);
    return names;
}

const char* vxfile_findtext(const char* text)
{
    FindState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return find_locked(s, text);
}

const char* vxfile_find(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string text = vxstr_vformat(format, ap);
    va_end(ap);
    return vxfile_findtext(text.c_str());
}

bool vxfile_findnext(char* out, int outsize, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string text = vxstr_vformat(format, ap);
    va_end(ap);
    FindState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return copy_out(find_locked(s, text.c_str()), out, outsize);
}

bool vxfile_nextmatch(char* out, int outsize, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string text = vxstr_vformat(format, ap);
    va_end(ap);
    FindState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    return copy_out(find_locked(s, text.c_str()), out, outsize);
}

void vxfile_findreset()
{
    FindState& s = state();
    std::lock_guard<std::mutex> g(s.lock);
    s.valid = false;
    s.names.clear();
    s.pos = 0;
}

int vxfile_copymatching(const char* pattern, const char* dir)
{
    vxfile_findreset();
    long long total = 0;
    std::string text = pattern ? pattern : "";
    // Each pass gives the same text, so the listing built after the reset is reused and stepped
    // through to its end.
    while (const char* name = vxfile_findtext(text.c_str())) {
        // The name is copied because the pointer into the shared listing stays valid only until
        // the listing is rebuilt or reset.
        std::string copy = name;
        int n = vxfile_copytodir(copy.c_str(), dir);
        if (n > 0)
            total += n;
    }
    // Failed copies (-1) and empty files add nothing; the sum is capped at INT_MAX.
    return total > INT_MAX ? INT_MAX : (int)total;
}

bool vxfile_deletematching(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string text = vxstr_vformat(format, ap);
    va_end(ap);
    vxfile_findreset();
    while (const char* name = vxfile_findtext(text.c_str())) {
        std::string path = vxpath_resolve(name);
        // unlink's result is not checked: a name that cannot be removed, such as a folder, is
        // passed over.
        unlink(path.c_str());
    }
    return true;
}
