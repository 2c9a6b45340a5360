// vxImage: life, loading from an option string, drawing, and the draw-command handler.
#include "vexa/core/image/image.h"
#include "vexa/core/draw/draw.h"
#include "vexa/core/files/files.h"
#include "vexa/core/files/paths.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/image/target.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/text/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <string>

vxImage::vxImage() { vxpxmap_init(&pxmap); }

vxImage::vxImage(const char* fmt, ...)
{
    vxpxmap_init(&pxmap);
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    loadText(text.c_str());
}

vxImage::~vxImage() { free(); }

void vxImage::free()
{
    if (!loaded)
        return;
    vxpxmap_free(&pxmap);
    font = -1;
    loaded = 0;
}

bool vxImage::load(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return loadText(text.c_str());
}

bool vxImage::loadText(const char* text)
{
    free();
    if (!text)
        text = "";
    char** words = nullptr;
    vxcfgstr_split_alloc(text, &words);
    vxpxmap_init(&pxmap);
    std::string file;
    int x = 0, y = 0, xs = 0, ys = 0, format = vxpxmap_truecolor, bg = -1;
    if (words) {
        vxcfgstr_image(words, 0, &file);
        vxcfgstr_rect(words, 0, &x, &y, &xs, &ys);
        format = vxcfgstr_pxmaptype(words, 0, vxpxmap_truecolor);
        vxcfgstr_bgcolor(words, 0, &bg);
    }
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    bool nostdout = vxcfgstr_has(text, "nostdout") || vxcfgstr_has(text, "nostandardout");
    int type = file.empty() ? vxfiletype_other : vxfile_type(file.c_str());
    bool loadfile = false, brokenpcx = false;
    if (type == vxfiletype_bmp || type == vxfiletype_xpm || type == vxfiletype_ppm || type == vxfiletype_pcx) {
        int w, h;
        if (vxgetpicturesizes(file.c_str(), &w, &h)) {
            xs = w;
            ys = h;
            loadfile = true;
        } else if (type == vxfiletype_pcx && vxfile_exists(file.c_str())) {
            // A PCX picture that is there but does not load fails the load.
            brokenpcx = true;
        }
    }
    pxmap.width = xs;
    pxmap.height = ys;
    pxmap.format = uint32_t(format);
    bool result = vxpxmap_allocate(&pxmap);
    if (!nostdout)
        vxgraphic_select(eventCallback, this);
    if (bg != -1)
        vxpxmap_clear(&pxmap, bg);
    if (result && loadfile) {
        const char* name = file.c_str();
        switch (type) {
        case vxfiletype_bmp:
            vxpxmap_loadfromfile_bmp(&pxmap, name, words, x, y, xs, ys);
            break;
        case vxfiletype_xpm:
            vxpxmap_loadfromfile_xpm(&pxmap, name, words, x, y, xs, ys);
            break;
        case vxfiletype_ppm:
            vxpxmap_loadfromfile_ppm(&pxmap, name, words, x, y, xs, ys);
            break;
        default:
            result = vxpxmap_loadfromfile_pcx(&pxmap, name, words, x, y, xs, ys);
            break;
        }
    }
    vxcfgstr_free(&words);
    loaded = 1;
    return result && !brokenpcx;
}

bool vxImage::convert(const char* words)
{
    std::string w = words ? words : "";
    int format;
    if (vxcfgstr_has(w.c_str(), "truecolor"))
        format = vxpxmap_truecolor;
    else if (vxcfgstr_has(w.c_str(), "server"))
        format = vxpxmap_server;
    else if (vxcfgstr_has(w.c_str(), "palette") || vxcfgstr_has(w.c_str(), "indexed"))
        format = vxpxmap_palette;
    else if (vxcfgstr_has(w.c_str(), "directx"))
        format = vxpxmap_directx;
    else
        return false;
    return vxpxmap_convert(&pxmap, format, -1);
}

void vxImage::zoom2() { vxpxmap_doublesize(&pxmap); }
void vxImage::shrink2() { vxpxmap_halfsize(&pxmap); }
void vxImage::clear(int colour) { vxpxmap_clear(&pxmap, colour); }
void vxImage::setPixel(int x, int y, int colour) { vxpxmap_setpixel(&pxmap, x, y, colour); }
int vxImage::getPixel(int x, int y) { return vxpxmap_getpixel(&pxmap, x, y); }
void vxImage::line(int x1, int y1, int x2, int y2, int colour) { vxdraw_line(&pxmap, x1, y1, x2, y2, colour); }

void vxImage::dashedLine(int x1, int y1, int x2, int y2, int colour, int on, int off)
{
    vxdraw_dashedline(&pxmap, x1, y1, x2, y2, colour, on, off);
}

void vxImage::rect(int x, int y, int w, int h, int colour) { vxdraw_rect(&pxmap, x, y, w, h, colour); }

void vxImage::frame(int x, int y, int w, int h, int colour1, int colour2)
{
    vxdraw_frame(&pxmap, x, y, w, h, colour1, colour2);
}

void vxImage::fillRect(int x, int y, int w, int h, int colour) { vxpxmap_fillrect(&pxmap, x, y, w, h, colour); }

void vxImage::drawChar(int x, int y, int colour, int c)
{
    vxtext_drawchar(&pxmap, font, x, y, colour, false, false, -1, c & 0xFF);
}

void vxImage::text(int x, int y, int colour, const char* s)
{
    if (s)
        vxtext_draw(&pxmap, font, x, y, colour, false, false, -1, 0, -1, s);
}

void vxImage::printf(int x, int y, int colour, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxpicture_vformat(fmt, ap);
    va_end(ap);
    text(x, y, colour, s.c_str());
}

void vxImage::centerText(int y, int colour, const char* s)
{
    text((pxmap.width - textWidth(s)) / 2, y, colour, s);
}

int vxImage::textWidth(const char* s) { return vxfont_textwidth(font, s); }
int vxImage::fontHeight() { return vxfont_height(font); }
int vxImage::charWidth(int c) { return vxfont_charwidth(font, c & 0xFF); }
void vxImage::setFontId(int f) { font = f; }

int vxImage::setSystemFont(const char* fontdesc)
{
    font = vxfont_system("%s", fontdesc ? fontdesc : "");
    return font;
}

void vxImage::put(vxImage* source, int x, int y, int w, int h, int srcx, int srcy)
{
    if (source)
        vxdraw_merge(&pxmap, &source->pxmap, x, y, w, h, srcx, srcy);
}

void vxImage::stretchPut(vxImage* source, int x, int y, int w, int h, int srcx, int srcy, int srcw, int srch)
{
    if (source)
        vxdraw_stretch(&pxmap, &source->pxmap, x, y, w, h, srcx, srcy, srcw, srch);
}

void vxImage::setTransparent(int colour) { vxpxmap_settransparent(&pxmap, colour); }

bool vxImage::save(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxpxmap_savetofile_text(&pxmap, s.c_str());
}

bool vxImage::loadFile(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_gloadintern_file(&pxmap, 0, 0, 0, 0, s.c_str());
}

bool vxImage::loadAt(int x, int y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_gloadintern_file(&pxmap, x, y, 0, 0, s.c_str());
}

intptr_t vxImage::eventCallback(void* image, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    if (!image)
        return 0;
    return static_cast<vxImage*>(image)->handleEvent(code, a1, a2, a3, a4, a5, a6, a7, a8);
}

intptr_t vxImage::handleEvent(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                              intptr_t a6, intptr_t a7, intptr_t)
{
    vxpxmap* pm = &pxmap;
    auto i = [](intptr_t v) { return int(v); };
    auto str = [](intptr_t v) { return reinterpret_cast<const char*>(v); };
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
        text(i(a1), i(a2), i(a3), str(a4));
        break;
    case vxdc_wrappedtext:
        if (!str(a6))
            return 0;
        return vxtext_drawwrapped(pm, font, i(a1), i(a2), i(a3), i(a4), i(a5), str(a6), false);
    case vxdc_centertext:
        centerText(i(a1), i(a2), str(a3));
        break;
    // File names and option texts of commands are used as they stand, never as a format.
    case vxdc_save:
        return vxpxmap_savetofile_text(pm, str(a1));
    case vxdc_load:
        return vxgraphic_gloadintern_file(pm, i(a1), i(a2), 0, 0, str(a3));
    case vxdc_putxpm:
        return vxgraphic_putxpmtext(pm, reinterpret_cast<const char* const*>(a3), i(a1), i(a2), str(a4));
    case vxdc_palette:
        vxpxmap_setpalette(pm, i(a1), i(a2));
        break;
    case vxdc_getpixel:
        return vxpxmap_getpixel(pm, i(a1), i(a2));
    case vxdc_font:
        font = i(a1);
        break;
    case vxdc_fontlines:
        if (a1)
            font = vxfont_load(reinterpret_cast<const char* const*>(a1));
        break;
    case vxdc_systemfont:
        setSystemFont(str(a1));
        break;
    case vxdc_putelement:
        if (a1)
            vxdraw_merge(pm, reinterpret_cast<vxpxmap*>(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_transparent:
        vxpxmap_settransparent(pm, i(a1));
        break;
    case vxdc_textwidth:
        return textWidth(str(a1));
    case vxdc_fontheight:
        return fontHeight();
    case vxdc_charwidth:
        return charWidth(i(a1));
    case vxdc_pxmap:
        return reinterpret_cast<intptr_t>(&pxmap);
    case vxdc_width:
        return pm->width;
    case vxdc_height:
        return pm->height;
    case vxdc_putpxmap:
        if (a3)
            vxdraw_merge(pm, reinterpret_cast<vxpxmap*>(a3), i(a1), i(a2), 0, 0, 0, 0);
        break;
    case vxdc_putxpmcolors:
        return vxgraphic_putxpm(pm, reinterpret_cast<const char* const*>(a3), i(a1), i(a2),
                                reinterpret_cast<const uint32_t*>(a4));
    case vxdc_dashedline:
        vxdraw_dashedline(pm, i(a1), i(a2), i(a3), i(a4), i(a5), i(a6), i(a7));
        break;
    case vxdc_char:
        drawChar(i(a1), i(a2), i(a3), i(a4) & 0xFF);
        break;
    case vxdc_mousex:
        return pm->mousex;
    case vxdc_mousey:
        return pm->mousey;
    default: // refresh, repaint, view and codes no target answers
        return 0;
    }
    return 0;
}

static_assert(std::is_standard_layout_v<vxImage> && offsetof(vxImage, pxmap) == 0,
              "an image is passed wherever a pixel map is expected");
