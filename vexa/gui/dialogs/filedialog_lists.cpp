// The file dialog's folder and file lists, its pattern rule and its path steps.
#include "vexa/core/files/strings.h"
#include "vexa/core/platform/text.h"
#include "vexa/gui/dialogs/filedialog.h"
#include "vexa/gui/widgets/listbox.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

enum Kind { folders, files };

// Every entry of dir of the kind, as the user may see it: names that Windows-1252 cannot
// hold unchanged would open another file than the one shown, so they are left out; of
// the rest only folders and regular files (links followed) count.
void fill(vxListBox* list, const std::string& dir, Kind kind, const std::string& pattern, bool showHidden)
{
    list->beginUpdate();
    if (kind == folders && dir != "/")
        list->addLineText("[..]");
    std::string base = vxplat_cp1252_to_utf8(dir.c_str());
    if (DIR* d = opendir(base.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string utf8 = e->d_name;
            if (utf8 == "." || utf8 == "..")
                continue;
            std::string name = vxplat_utf8_to_cp1252(utf8.c_str());
            if (vxplat_cp1252_to_utf8(name.c_str()) != utf8)
                continue;
            if (name[0] == '.' && !showHidden)
                continue;
            struct stat st;
            if (stat((base + "/" + utf8).c_str(), &st) != 0)
                continue;
            if (kind == folders ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode) || !vxfiledialog_match(name, pattern))
                continue;
            list->addLineText(name.c_str());
        }
        closedir(d);
    }
    list->sort();
    list->endUpdate();
}

} // namespace

void vxfiledialog_listdirs(vxListBox* list, const std::string& dir, bool showHidden)
{
    fill(list, dir, folders, std::string(), showHidden);
}

void vxfiledialog_listfiles(vxListBox* list, const std::string& dir, const std::string& pattern, bool showHidden)
{
    fill(list, dir, files, pattern, showHidden);
}

bool vxfiledialog_match(const std::string& name, const std::string& pattern)
{
    if (pattern == "*" || pattern == "*.*")
        return true;
    return vxstr_match(name.c_str(), pattern.c_str(), false);
}

std::string vxfiledialog_joinpath(const std::string& dir, const std::string& name)
{
    return dir == "/" ? "/" + name : dir + "/" + name;
}

void vxfiledialog_split(const std::string& path, std::string* dir, std::string* file, std::string* ext)
{
    size_t slash = path.rfind('/');
    std::string d, f;
    if (slash == std::string::npos)
        f = path;
    else {
        d = slash == 0 ? "/" : path.substr(0, slash);
        f = path.substr(slash + 1);
    }
    size_t dot = f.rfind('.');
    if (ext)
        *ext = dot == std::string::npos ? std::string() : f.substr(dot + 1);
    if (dir)
        *dir = d;
    if (file)
        *file = f;
}
