// Path splitting and file types.
#include "vexa/core/files/paths.h"

#include <cstring>
#include <strings.h>

void vxpath_toslash(char* path, char* out)
{
    if (!path)
        return;
    // With out null the change is made in place; out must have room for strlen(path) + 1 bytes.
    char* to = out ? out : path;
    size_t i = 0;
    for (; path[i]; i++)
        to[i] = path[i] == '\\' ? '/' : path[i];
    to[i] = 0;
}

void vxpath_copytoslash(char* out, const char* path)
{
    if (!out || !path)
        return;
    size_t i = 0;
    for (; path[i]; i++)
        out[i] = path[i] == '\\' ? '/' : path[i];
    out[i] = 0;
}

void vxpath_split(const char* path, std::string* dir, std::string* name, std::string* ext)
{
    if (dir)
        dir->clear();
    if (name)
        name->clear();
    if (ext)
        ext->clear();
    if (!path)
        return;
    std::string rest = path;
    // The extension is cut at the last '.' anywhere in the path before '/' is looked for:
    // "dir/file.txt" gives dir "dir", name "file", ext "txt", while "a.b/c" gives name "a" and ext
    // "b/c".
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        if (ext)
            *ext = rest.substr(dot + 1);
        rest.resize(dot);
    }
    size_t slash = rest.rfind('/');
    if (slash == std::string::npos) {
        if (name)
            *name = rest;
        return;
    }
    if (name)
        *name = rest.substr(slash + 1);
    if (dir)
        *dir = rest.substr(0, slash);
}

void vxpath_splitdir(const char* path, std::string* dir, std::string* name)
{
    std::string p = path ? path : "";
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) {
        if (name)
            *name = p;
        if (dir)
            dir->assign(1, '.');
        return;
    }
    if (name)
        *name = p.substr(slash + 1);
    if (dir) {
        // A name right under the root keeps "/" as its folder, e.g. "/x" gives dir "/" and name
        // "x".
        if (slash == 0)
            dir->assign(1, '/');
        else
            dir->assign(p, 0, slash);
    }
}

int vxfile_type(const char* path)
{
    if (!path)
        return vxfiletype_other;
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return vxfiletype_other;
    static const struct {
        const char* ext;
        int type;
    } table[] = {
        {"png", vxfiletype_png},   {"bmp", vxfiletype_bmp},   {"xpm", vxfiletype_xpm},
        {"ppm", vxfiletype_ppm},   {"pcx", vxfiletype_pcx},   {"htm", vxfiletype_html},
        {"html", vxfiletype_html}, {"wmf", vxfiletype_wmf},   {"ps", vxfiletype_ps},
        {"pdf", vxfiletype_pdf},
    };
    for (auto& t : table)
        if (strcasecmp(dot + 1, t.ext) == 0)
            return t.type;
    return vxfiletype_other;
}
