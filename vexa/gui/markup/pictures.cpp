// Pictures on a page: files, XPM lines and pixel maps held in memory (by registered
// handle), and the bullet.
#include "vexa/core/image/target.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/markup/page.h"
#include "vexa/gui/markup/pagetext.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Pictures the program lent to its pages. A handle is its index + 1.
struct Lent {
    vxpxmap* pxmap = nullptr;
    const char* const* xpm = nullptr;
};
// Once the table holds 4096 entries and none is free, lend answers 0.
constexpr size_t lentlimit = 4096;
std::vector<Lent>& lent()
{
    static std::vector<Lent> table;
    return table;
}

// The first slot with both pointers null, left by vxmarkup_unregister, is reused before the table
// grows, so a freed handle can come back for a new picture.
int lend(const Lent& l)
{
    std::vector<Lent>& t = lent();
    for (size_t i = 0; i < t.size(); i++)
        if (!t[i].pxmap && !t[i].xpm) {
            t[i] = l;
            return int(i + 1);
        }
    if (t.size() >= lentlimit)
        return 0;
    t.push_back(l);
    return int(t.size());
}

// A freed slot in range is still returned with both pointers null, so each caller checks the
// pointer it needs.
const Lent* find(int64_t handle)
{
    std::vector<Lent>& t = lent();
    if (handle < 1 || handle > int64_t(t.size()))
        return nullptr;
    return &t[size_t(handle - 1)];
}

// When the options set x themselves, the page adds only its y.
bool givesx(const std::string& options)
{
    return options.compare(0, 2, "x=") == 0 || options.find(",x=") != std::string::npos;
}

// Reads the width from the first XPM line; 0 when that line is missing, unreadable or negative.
int xpmwidth(const char* const* lines)
{
    int w = 0, h = 0;
    if (!lines || !lines[0] || sscanf(lines[0], "%d %d", &w, &h) != 2 || w < 0)
        return 0;
    return w;
}

// The pen after a picture: below it, at the left border.
void below(vxGUIScript* p, int height)
{
    p->y = vxpage_clamppen(int64_t(p->y) + height);
    p->x = p->leftMargin;
}

const char* const bulletxpm[] = {
    "10 10 2 1", ". c None", "+ c #000000", "..........", "....+++...", "...+++++..", "..+++++++.",
    "..+++++++.", "..+++++++.", "...+++++..", "....+++...", "..........", "..........", nullptr,
};

}  // namespace

int vxmarkup_registerpxmap(vxpxmap* pxmap)
{
    if (!pxmap)
        return 0;
    Lent l;
    l.pxmap = pxmap;
    return lend(l);
}

int vxmarkup_registerxpm(const char* const* lines)
{
    if (!lines)
        return 0;
    Lent l;
    l.xpm = lines;
    return lend(l);
}

void vxmarkup_unregister(int handle)
{
    std::vector<Lent>& t = lent();
    // Handles out of range are ignored; the slot stays in the table, empty.
    if (handle >= 1 && size_t(handle) <= t.size())
        t[size_t(handle - 1)] = Lent();
}

void vxpage_image(vxGUIScript* p, const std::string& arg)
{
    // Marks the page's top here too, so destroyPage erases from this row when a picture comes
    // first.
    if (p->firstY == -1)
        p->firstY = p->y;
    size_t pos = 0;
    std::string file = vxpage_unmarked(vxpage_field(arg, &pos));
    std::string options = arg.substr(pos);
    int w = 0, h = 0;
    // Centering here uses the whole target width and ignores the margins.
    if (!file.empty() && vxgetpicturesizes(file.c_str(), &w, &h)) {
        if (p->centering)
            p->x = (p->width - w) / 2;
        std::string text = vxcfgstr_quote(file.c_str());
        if (!options.empty())
            text += "," + options;
        if (givesx(options))
            vxg_loadfile("%s,y=%d", text.c_str(), p->y);
        else
            vxg_loadfile("%s,x=%d,y=%d", text.c_str(), p->x, p->y);
        below(p, h);
        return;
    }
    // A picture that cannot be read shows as words, and the page goes on.
    const char* lead = "#### IMAGE NOT FOUND: ";
    // The last piece ends in '\n', so putWord breaks the line after the message.
    p->putWord(lead, strlen(lead));
    p->putWord(file.data(), file.size());
    p->putWord(" ####\n", 6);
}

void vxpage_imagexpm(vxGUIScript* p, const std::string& arg)
{
    if (p->firstY == -1)
        p->firstY = p->y;
    size_t pos = 0;
    std::string handle = vxpage_field(arg, &pos);
    std::string options = arg.substr(pos);
    // The first field is the handle; an unknown handle, or one lent as a pixel map, draws nothing.
    const Lent* l = find(vxpage_atol(handle.c_str(), nullptr));
    if (!l || !l->xpm)
        return;
    if (p->centering)
        p->x = (p->width - xpmwidth(l->xpm)) / 2;
    if (givesx(options))
        vxg_putxpm(l->xpm, "%s,y=%d", options.c_str(), p->y);
    else
        vxg_putxpm(l->xpm, "%s,x=%d,y=%d", options.c_str(), p->x, p->y);
    below(p, vxxpm_height(l->xpm));
}

void vxpage_memimage(vxGUIScript* p, const std::string& arg)
{
    if (p->firstY == -1)
        p->firstY = p->y;
    const Lent* l = find(vxpage_atol(arg.c_str(), nullptr));
    if (!l || !l->pxmap)
        return;
    vxpxmap* pm = l->pxmap;
    int x = p->x;
    if (p->centering)
        x = vxpage_clamppen(p->leftMargin + (int64_t(p->width) - p->leftMargin - p->rightMargin - pm->width) / 2);
    vxg_put(x, p->y, pm);
    // The pen moves right and down by the map's size and does not return to the left margin.
    p->x = vxpage_clamppen(int64_t(x) + pm->width);
    p->y = vxpage_clamppen(int64_t(p->y) + pm->height);
}

void vxpage_bullet(vxGUIScript* p, const std::string& arg)
{
    // Only the argument 1 draws a bullet; anything else leaves the pen as it is.
    if (vxpage_atol(arg.c_str(), nullptr) != 1)
        return;
    if (p->firstY == -1)
        p->firstY = p->y;
    // The bullet sits 4 rows below the pen, and the text after it starts 12 pixels past the left
    // margin whatever x was.
    vxg_putxpm(bulletxpm, "x=%d,y=%d", p->x, p->y + 4);
    p->x = p->leftMargin + 12;
}
