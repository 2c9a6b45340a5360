// The fonts of pages: the built-in faces by name, and the system's fonts made for pages,
// kept while a page holds them.
#include "vexa/core/font/font.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/pagetext.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A system font made for a page: its name, id, when it was last asked for, and how many
// pages hold it.
struct Made {
    std::string name;
    int id = 0;
    uint64_t stamp = 0;
    int holders = 0;
};

std::vector<Made>& made()
{
    static std::vector<Made> m;
    return m;
}
uint64_t g_stamp = 0;

Made* findmade(int id)
{
    for (Made& m : made())
        if (m.id == id)
            return &m;
    return nullptr;
}

// The size of a face name that is the family followed by a number ("arial37", "crnew-4"),
// clamped to the sizes pages use; false for other names.
bool facesize(const std::string& face, const char* family, int* size)
{
    size_t n = std::char_traits<char>::length(family);
    if (face.compare(0, n, family) != 0)
        return false;
    size_t i = n + (n < face.size() && face[n] == '-' ? 1 : 0);
    if (i >= face.size() || face.find_first_not_of("0123456789", i) != std::string::npos)
        return false;
    int64_t v = vxpage_atol(face.c_str() + n, nullptr);
    *size = int(std::clamp<int64_t>(v, vxmarkup_minfontsize, vxmarkup_maxfontsize));
    return true;
}

// A face of the built-in fonts, 0 when the name names none.
int builtin(const std::string& name)
{
    if (name.find("var13") != std::string::npos)
        return vxfont_builtin_var13();
    struct Face {
        int size;
        int (*plain)();
        int (*bold)();
    };
    static const Face crnew[] = {
        {10, vxfont_crnew10, vxfont_crnew10b}, {12, vxfont_crnew12, vxfont_crnew12b},
        {14, vxfont_crnew14, vxfont_crnew14b},
    };
    bool boldface = name.size() > 1 && name.back() == 'b';
    std::string face = boldface ? name.substr(0, name.size() - 1) : name;
    int size = 0;
    if (facesize(face, "arial", &size))
        return vxfont_nearestarial(size * 3, boldface);   // any size takes the nearest built-in one
    if (facesize(face, "crnew", &size)) {
        for (const Face& f : crnew)
            if (f.size == size)
                return boldface ? f.bold() : f.plain();
        // The larger crnew sizes have no built-in: the 8x16 font stands in for all of them.
        return boldface ? vxfont_builtin_8x16bold() : vxfont_builtin_8x16();
    }
    return 0;
}

// Frees the oldest font no page holds; false when every one is held.
bool freeoldest()
{
    std::vector<Made>& m = made();
    auto oldest = m.end();
    for (auto it = m.begin(); it != m.end(); ++it)
        if (it->holders == 0 && (oldest == m.end() || it->stamp < oldest->stamp))
            oldest = it;
    if (oldest == m.end())
        return false;
    vxfont_unload(oldest->id);
    m.erase(oldest);
    return true;
}

}  // namespace

int vxmarkup_font(const char* name)
{
    if (!name || !*name)
        return 0;
    std::string n = name;
    for (char& c : n)
        c = char(tolower((unsigned char)c));
    if (int f = builtin(n))
        return f;
    // The system rasterises a face anew at each call: a page rebuilt often asks once.
    for (Made& m : made())
        if (m.name == name) {
            if (vxfont_resolve(m.id) >= 0) {
                m.stamp = ++g_stamp;
                return m.id;
            }
            m.name.clear();   // unloaded meanwhile: made again below
        }
    std::erase_if(made(), [](const Made& m) { return m.name.empty() && m.holders == 0; });
    if (made().size() >= size_t(vxmarkup_maxsystemfonts) && !freeoldest())
        return 0;   // as a face that cannot be made
    int id = vxfont_system("%s", name);
    if (id != 0)
        made().push_back({name, id, ++g_stamp, 0});
    return id;
}

int vxmarkup_systemfontcount()
{
    return int(made().size());
}

int vxpage_font(vxGUIScript* p, const char* name)
{
    int id = vxmarkup_font(name);
    Made* m = id ? findmade(id) : nullptr;
    if (m && std::find(p->heldFonts.begin(), p->heldFonts.end(), id) == p->heldFonts.end()) {
        p->heldFonts.push_back(id);
        m->holders++;
    }
    return id;
}

void vxpage_releasefonts(vxGUIScript* p)
{
    for (int id : p->heldFonts)
        if (Made* m = findmade(id))
            m->holders--;
    p->heldFonts.clear();
}
