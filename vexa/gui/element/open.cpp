// The common steps of every element's open.
#include "vexa/gui/element/element.h"

#include "vexa/core/files/strings.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"

namespace {

// The header's scheme order, as scheme indexes.
constexpr int scheme_order[vxes_count] = {
    vxcolor_grey, vxcolor_light, vxcolor_dark,  vxcolor_white,     vxcolor_black, vxcolor_text,
    vxcolor_textgrey, vxcolor_textsel, vxcolor_darkc0, vxcolor_verylight, vxcolor_blue,
};

} // namespace

// The font is set before the check, but on failure nothing else is filled and isOpen stays as it
// was. The caller must not go on opening.
bool vxelem_openbegin(vxElementHeader* h, vxElementOpen* o, bool labelled)
{
    h->fontId = vxgui_defaultfont();
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    vxpxmap* pxmap = nullptr;
    int bg = 0;
    if (!vxcurwin_get(&handler, &object, &pxmap, &bg))
        return false;
    h->parentCallback = handler;
    h->parentData = object;
    h->parentPxmap = pxmap;
    h->transparentColor = bg;
    for (int i = 0; i < vxes_count; i++)
        h->scheme[i] = vxcolor_get(scheme_order[i]);

    char** w = o->words.v;
    // A labelled element takes word 0 as its label, so every option parser below starts at word 1.
    o->start = labelled ? 1 : 0;
    o->label = labelled ? o->words.word(0) : "";
    vxGeometry& g = h->geometry;
    vxgeom_init(&g);
    // Without a parent pixel map, the geometry is measured against a 0 by 0 parent.
    vxgeom_setparent(&g, pxmap ? pxmap->width : 0, pxmap ? pxmap->height : 0);
    o->xGiven = vxgeom_parse(w, o->start, &g);

    h->border = vxcfgstr_border(w, o->start, h->border);
    vxcfgstr_font(w, o->start, &h->fontId);
    vxcfgstr_nokeyfocus(w, o->start, &h->noKeyFocus);
    vxcfgstr_grey(w, o->start, &h->greyed);
    vxcfgstr_bgcolor(w, o->start, &h->bgColor);
    o->textColorGiven = vxcfgstr_textcolor(w, o->start, &h->textColor);
    vxcfgstr_transcolor(w, o->start, &h->transparentColor);
    h->isOpen = true;
    return true;
}

std::string vxelem_vformat(const char* fmt, va_list ap)
{
    // A null format gives an empty string without reading ap.
    return fmt ? vxstr_vformat(fmt, ap) : std::string();
}
