// The status bar's fields and painting.
#include "vexa/gui/widgets/statusbar.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/options/geometry.h"
#include "vexa/gui/scheme/color.h"

#include <algorithm>
#include <cstdlib>

void vxStatusBar::reset()
{
    // Only the count is cleared, so old field texts stay in the array but nothing is painted until
    // setFields builds new fields.
    count = 0;
    font = vxgui_defaultfont();
    textColor = 0x000000;
}

void vxStatusBar::setFields(const char* layout, vxpxmap* pm, int top, int h, int bg)
{
    // Without a pixel map the bar is 0 pixels wide, so every fieldWidth is 0 and paint returns at
    // once.
    width = pm ? pm->width : 0;
    height = h;
    y = top;
    pxmap = pm;
    background = bg;
    count = 0;
    int used = 0;
    // A null layout reads as an empty one and gives no fields; parsing stops after
    // vxstatus_maxfields fields, and any further numbers are skipped.
    for (const char* p = layout ? layout : ""; *p && count < vxstatus_maxfields;) {
        while (*p == ' ' || *p == '\t')
            p++;
        // Widths are held to the bound of geometry, so sums of fields cannot overflow.
        int percent = vxgeom_bounded(*p == '*' ? std::max<int64_t>(100 - int64_t(used), 0)
                                               : int64_t(std::strtoll(p, nullptr, 10)));
        // used is the running per-cent sum that a later "*" takes from 100: "60,*" gives 60 and
        // 40, and a "*" after 120 per cent gives 0.
        used = vxgeom_bounded(int64_t(used) + percent);
        fields[count++] = vxStatusField{std::string(), 0, percent};
        // strtoll stops at the first non-digit, so trailing text in a field such as "40%" is
        // skipped here, and a field with no number is 0 wide.
        while (*p && *p != ',')
            p++;
        if (*p == ',')
            p++;
    }
}

int vxStatusBar::fieldWidth(int index) const
{
    // Pixels are truncated: 40 per cent of 501 pixels is 200. An index outside 0..count-1 gives 0.
    return index >= 0 && index < count ? vxgeom_bounded(int64_t(fields[index].width) * width / 100) : 0;
}

void vxStatusBar::paint()
{
    if (!pxmap)
        return;
    vxpxmap_fillrect(pxmap, 0, y, width, height, background);
    int dark = vxcolor_get(vxcolor_dark), light = vxcolor_get(vxcolor_light);
    // left is advanced in the loop's step, so each field starts where the fields before it end.
    for (int i = 0, left = 0; i < count; left = vxgeom_bounded(int64_t(left) + fieldWidth(i)), i++) {
        const vxStatusField& f = fields[i];
        int w = fieldWidth(i);
        if (!f.text.empty()) {
            // The text is inset 4 pixels from each side and clipped to w - 8.
            if (w - 8 > 0)   // a field too narrow for any text shows none
                vxtext_draw(pxmap, font, left + 4, y + 3, textColor, false, false, -1, w - 8, -1, f.text.c_str());
        } else if (f.progress > 0) {
            // Text wins over progress. The bar fills the inner w - 6 pixels in proportion and
            // never more: with w 106 and progress 30 it is 30 pixels, and with progress 150 it is
            // 100.
            int c = std::min(int(int64_t(w - 6) * f.progress / 100), w - 6);
            if (c > 0)
                vxpxmap_fillrect(pxmap, left + 3, y + 3, c, height - 5, dark);
        }
        // Every field gets its frame, empty ones too.
        vxdraw_frame(pxmap, left + 1, y + 1, w - 2, height - 2, dark, light);
    }
}
