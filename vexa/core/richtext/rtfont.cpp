// Fonts for character formats: the built-in Arial family by size, fonts of the system by
// face, and the fall-backs.
#include "vexa/core/richtext/rtfont.h"

#include "vexa/core/font/font.h"

#include <cstdlib>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Sizes of the system's fonts are limited to this many points: larger ones are drawn at it.
constexpr int max_systempoints = 72;
// At most this many fonts are made from the system; later formats fall back to built-ins.
constexpr size_t max_systemfonts = 64;

struct madefont {
    std::string key;
    int font;   // 0: could not be made
};

std::vector<madefont>& made()
{
    static std::vector<madefont> fonts;
    return fonts;
}

// A font of the system, or 0.
int systemfont(const vxrt_format& f)
{
    int points = (f.halfpoints + 1) / 2;
    if (points < 1)
        points = 1;
    if (points > max_systempoints)
        points = max_systempoints;
    std::string face;
    for (char c : f.face)
        face += c == ',' ? ' ' : c;   // a comma would end the face in the font description
    std::string key = face + '\0' + std::to_string(points) + (f.bold ? "b" : "-") + (f.italic ? "i" : "-");
    for (const madefont& m : made())
        if (strcasecmp(m.key.c_str(), key.c_str()) == 0 && m.key.size() == key.size())
            return m.font;
    if (made().size() >= max_systemfonts)
        return 0;
    int font = vxfont_system("%s,points=%d%s%s", face.c_str(), points, f.bold ? ",bold" : "",
                             f.italic ? ",italic" : "");
    made().push_back({key, font});
    return font;
}

}  // namespace

bool vxrt_fixedpitch(const char* face)
{
    static const char* const words[] = {"courier", "mono", "consol", "fixedsys", "terminal", "typewriter"};
    std::string low;
    for (const char* c = face; *c; c++)
        low += char(*c >= 'A' && *c <= 'Z' ? *c + 32 : *c);
    for (const char* w : words)
        if (low.find(w) != std::string::npos)
            return true;
    return false;
}

int vxrt_fontfor(const vxrt_format& f)
{
    bool arial = strcasecmp(f.face.c_str(), "Arial") == 0;
    if (arial && !f.italic)
        return vxfont_nearestarial(f.halfpoints * 2, f.bold);
    int font = systemfont(f);
    if (vxrt_fixedpitch(f.face.c_str())) {
        // A fixed-pitch face stays fixed-pitch: a proportional stand-in of the system is not taken.
        const vxfont_entry* e = font ? vxfont_get(font) : nullptr;
        if (e && e->kind == 1)
            return font;
        return f.bold ? vxfont_builtin_6x13bold() : vxfont_builtin_6x13();
    }
    if (font && vxfont_get(font))
        return font;
    return vxfont_nearestarial(f.halfpoints * 2, f.bold);
}
