// The draw commands on a pixel map: the one switch that images, views and terminals share.
#include "vexa/core/image/drawcmd.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"

#include <algorithm>
#include <cstdint>

namespace {

// Every numeric argument goes through this plain conversion to int; only the vxdc_shadowrect sums
// are widened back to 64 bits.
int i(intptr_t v)
{
    return int(v);
}

// Pointer arguments travel as integers and are cast back here; a 0 becomes a null pointer, which
// the commands below check where they need text or a map.
const char* str(intptr_t v)
{
    return reinterpret_cast<const char*>(v);
}

const char* const* lines(intptr_t v)
{
    return reinterpret_cast<const char* const*>(v);
}

// Null text draws nothing; the fixed arguments are the same for every plain text command.
void text(vxpxmap* pm, int font, int x, int y, int colour, const char* s)
{
    if (s)
        vxtext_draw(pm, font, x, y, colour, false, false, -1, 0, -1, s);
}

} // namespace

// The range tests depend on the order of the vxdc_ values, so a code placed inside one of these
// ranges counts as drawing.
bool vxdrawcmd_draws(int code)
{
    return (code >= vxdc_setpixel && code <= vxdc_fillellipse) || (code >= vxdc_clear && code <= vxdc_palette) ||
           code == vxdc_putelement || code == vxdc_transparent || (code >= vxdc_putpxmap && code <= vxdc_char);
}

// font is the caller's current font number: text commands read it and the font commands replace
// it. Commands that only draw or set state return 0, queries return their answer.
intptr_t vxdrawcmd_run(vxpxmap* pm, int* font, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                       intptr_t a5, intptr_t a6, intptr_t a7, intptr_t)
{
    if (!pm || !font)
        return 0;
    switch (code) {
    case vxdc_setpixel:
        vxpxmap_setpixel(pm, i(a1), i(a2), i(a3));
        break;
    case vxdc_circle:
        vxdraw_circle(pm, i(a1), i(a2), i(a3), i(a4));
        break;
    case vxdc_fillcircle:
        vxdraw_fillcircle(pm, i(a1), i(a2), i(a3), i(a4));
        break;
    case vxdc_rect:
        vxdraw_rect(pm, i(a1), i(a2), i(a3), i(a4), i(a5));
        break;
    case vxdc_frame:
        vxdraw_frame(pm, i(a1), i(a2), i(a3), i(a4), i(a5), i(a6));
        break;
    case vxdc_fillrect:
        vxpxmap_fillrect(pm, i(a1), i(a2), i(a3), i(a4), i(a5));
        break;
    case vxdc_filledframe:
        vxdraw_filledframe(pm, i(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_shadowrect: {
        int x = i(a1), y = i(a2), w = i(a3), h = i(a4), c = i(a5);
        vxdraw_rect(pm, x, y, w, h, c);
        // Columns x + w and x + w + 1 from y + 2 to y + h + 1; rows y + h and y + h + 1
        // from x + 2 to x + w.
        // (Sums taken in 64 bits and brought back into the int range: the fill clips.)
        auto at = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        // With x 10, y 20, w 30, h 40 this fills columns 40..41 of rows 22..61, then rows 60..61
        // of columns 12..40.
        vxpxmap_fillrect(pm, at(int64_t(x) + w), at(int64_t(y) + 2), 2, h, c);
        vxpxmap_fillrect(pm, at(int64_t(x) + 2), at(int64_t(y) + h), at(int64_t(w) - 1), 2, c);
        break;
    }
    case vxdc_line:
        vxdraw_line(pm, i(a1), i(a2), i(a3), i(a4), i(a5));
        break;
    case vxdc_lineto:
        vxdraw_lineto(pm, i(a1), i(a2), i(a3));
        break;
    case vxdc_moveto:
        vxdraw_moveto(pm, i(a1), i(a2));
        break;
    case vxdc_dashedlineto:
        vxdraw_dashedlineto(pm, i(a1), i(a2), i(a3));
        break;
    case vxdc_floodfill:
        vxdraw_floodfill(pm, i(a1), i(a2), i(a3));
        break;
    case vxdc_arc:
        vxdraw_arc(pm, i(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_ellipse:
        vxdraw_ellipse(pm, i(a1), i(a2), i(a3), i(a4), i(a5));
        break;
    case vxdc_fillellipse:
        vxdraw_fillellipse(pm, i(a1), i(a2), i(a3), i(a4), i(a5));
        break;
    case vxdc_clear:
        vxpxmap_clear(pm, i(a1));
        break;
    case vxdc_text:
        text(pm, *font, i(a1), i(a2), i(a3), str(a4));
        break;
    case vxdc_wrappedtext:
        // Null text returns 0 without drawing; otherwise the result of vxtext_drawwrapped is
        // passed back.
        if (!str(a6))
            return 0;
        return vxtext_drawwrapped(pm, *font, i(a1), i(a2), i(a3), i(a4), i(a5), str(a6), false);
    case vxdc_centertext:
        // Centred across the whole map with a1 as the row: a 100-pixel text on a 320-pixel map
        // starts at x 110, and a text wider than the map starts left of 0.
        if (str(a3))
            text(pm, *font, (pm->width - vxfont_textwidth(*font, str(a3))) / 2, i(a1), i(a2), str(a3));
        break;
    case vxdc_save:
        return vxpxmap_savetofile_text(pm, str(a1));
    case vxdc_load:
        return vxgraphic_gloadintern_file(pm, i(a1), i(a2), 0, 0, str(a3));
    case vxdc_putxpm:
        return vxgraphic_putxpmtext(pm, lines(a3), i(a1), i(a2), str(a4));
    case vxdc_palette:
        vxpxmap_setpalette(pm, i(a1), i(a2));
        break;
    case vxdc_getpixel:
        return vxpxmap_getpixel(pm, i(a1), i(a2));
    case vxdc_font:
        *font = i(a1);
        break;
    case vxdc_fontlines:
        // A null line array keeps the current font; a load that fails sets it to 0.
        if (a1)
            *font = vxfont_load(lines(a1));
        break;
    // The name goes through "%s" so its percent signs are not read as format directives; a null
    // name is passed as an empty string.
    case vxdc_systemfont:
        *font = vxfont_system("%s", str(a1) ? str(a1) : "");
        break;
    case vxdc_putelement:
        // a1 is the source map; a null one draws nothing.
        if (a1)
            vxdraw_merge(pm, reinterpret_cast<vxpxmap*>(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_transparent:
        vxpxmap_settransparent(pm, i(a1));
        break;
    case vxdc_textwidth:
        return vxfont_textwidth(*font, str(a1));
    case vxdc_fontheight:
        return vxfont_height(*font);
    case vxdc_charwidth:
        // Only the low byte of the code counts, so 0x141 measures 'A'.
        return vxfont_charwidth(*font, i(a1) & 0xFF);
    case vxdc_pxmap:
        return reinterpret_cast<intptr_t>(pm);
    case vxdc_width:
        return pm->width;
    case vxdc_height:
        return pm->height;
    case vxdc_putpxmap:
        if (a3)
            vxdraw_merge(pm, reinterpret_cast<vxpxmap*>(a3), i(a1), i(a2), 0, 0, 0, 0);
        break;
    case vxdc_putxpmcolors:
        return vxgraphic_putxpm(pm, lines(a3), i(a1), i(a2), reinterpret_cast<const uint32_t*>(a4));
    case vxdc_dashedline:
        vxdraw_dashedline(pm, i(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_char:
        // The character code is cut to its low byte, as for vxdc_charwidth.
        vxtext_drawchar(pm, *font, i(a1), i(a2), i(a3), false, false, -1, i(a4) & 0xFF);
        break;
    case vxdc_mousex:
        return pm->mousex;
    case vxdc_mousey:
        return pm->mousey;
    default: // refresh, repaint, view and codes no target answers
        return 0;
    }
    // Every command that draws or sets state ends here with 0.
    return 0;
}
