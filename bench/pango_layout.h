// Pango's side of the text benchmarks: lays out UTF-8 text word-wrapped at a width in
// pixels and gives the layout's height (layout only, as its extents ask for it).
#pragma once

#include <pango/pangoft2.h>

#include <string>

inline int bench_pango_layout(PangoContext* context, const PangoFontDescription* font, int width,
                              const std::string& utf8)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, width * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, utf8.c_str(), int(utf8.size()));
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return logical.height;
}
