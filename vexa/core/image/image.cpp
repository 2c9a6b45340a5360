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

// The constructor formats fmt with the variadic arguments into one option string and loads it
// exactly as loadText does. It drops the load result: loadText sets loaded either way, so only the
// map's size or a later call shows whether the load worked.
vxImage::vxImage(const char* fmt, ...)
{
    vxpxmap_init(&pxmap);
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    loadText(text.c_str());
}

vxImage::~vxImage()
{
    // The map is freed first. forget then drops the image as this thread's target and erases its
    // serial, so no vxGraphicSave taken of it is ever restored onto the gone object.
    free();
    vxgraphic_forget(eventCallback, this);
}

void vxImage::free()
{
    // Only a map that loadText made is released, so a default-constructed image skips vxpxmap_free
    // and a second free does nothing. The font goes back to -1, the built-in default.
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
    // Freeing first lets a reload release the previous map. The map is then initialised again
    // below, so the allocation starts from a fresh map.
    free();
    if (!text)
        text = "";
    char** words = nullptr;
    vxcfgstr_split_alloc(text, &words);
    vxpxmap_init(&pxmap);
    std::string file;
    int x = 0, y = 0, xs = 0, ys = 0, format = vxpxmap_truecolor, bg = -1;
    // When splitting gives no words, the defaults stand: no file, a 0 x 0 map at offset 0, 0,
    // truecolor, and no background.
    if (words) {
        vxcfgstr_image(words, 0, &file);
        vxcfgstr_rect(words, 0, &x, &y, &xs, &ys);
        format = vxcfgstr_pxmaptype(words, 0, vxpxmap_truecolor);
        vxcfgstr_bgcolor(words, 0, &bg);
    }
    // Negative offsets are clamped to 0. x and y only reach the file loaders as the position in
    // the map.
    if (x < 0)
        x = 0;
    if (y < 0)
        y = 0;
    // These words are looked for in the raw text, not in the split words.
    bool nostdout = vxcfgstr_has(text, "nostdout") || vxcfgstr_has(text, "nostandardout");
    int type = file.empty() ? vxfiletype_other : vxfile_type(file.c_str());
    bool loadfile = false, brokenpcx = false;
    if (type == vxfiletype_bmp || type == vxfiletype_xpm || type == vxfiletype_ppm || type == vxfiletype_pcx) {
        int w, h;
        // A readable picture's own size replaces xs and ys. For example, "xs=10 ys=10 load=a.bmp"
        // with a 64 x 32 picture gives a 64 x 32 map.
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
    // Width, height and format must be set before this call, which sizes the storage from them.
    bool result = vxpxmap_allocate(&pxmap);
    // The image becomes this thread's graphic target even when the allocation failed.
    if (!nostdout)
        vxgraphic_select(eventCallback, this);
    // A bg of -1 means no background. The clear comes before the file load, so the picture's
    // pixels are drawn over the background.
    if (bg != -1)
        vxpxmap_clear(&pxmap, bg);
    // Only the PCX loader's answer is stored in result. The BMP, XPM and PPM loaders leave result
    // as the allocation set it.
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
        // Only PCX reaches this branch, because loadfile is set for the four picture types alone.
        default:
            result = vxpxmap_loadfromfile_pcx(&pxmap, name, words, x, y, xs, ys);
            break;
        }
    }
    // The words are freed only after the loaders, which get them as their options.
    vxcfgstr_free(&words);
    // loaded is set even when the allocation failed, so the next free still passes the map to
    // vxpxmap_free.
    loaded = 1;
    // A PCX that exists but gives no size fails the call even though the map was made. For
    // example, a broken "a.pcx" with "xs=8 ys=8" leaves an 8 x 8 map and answers false.
    return result && !brokenpcx;
}

bool vxImage::convert(const char* words)
{
    std::string w = words ? words : "";
    int format;
    // The tests run in a fixed order, so "palette truecolor" selects truecolor.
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
    // Only the low 8 bits are kept, so a negative signed char such as -23 draws character 233.
    vxtext_drawchar(&pxmap, font, x, y, colour, false, false, -1, c & 0xFF);
}

void vxImage::text(int x, int y, int colour, const char* s)
{
    // A null text draws nothing.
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
    // The x is found by integer halving: a map 100 wide and a text 31 wide give (100 - 31) / 2 =
    // 34. A text wider than the map gives a negative x.
    text((pxmap.width - textWidth(s)) / 2, y, colour, s);
}

int vxImage::textWidth(const char* s) { return vxfont_textwidth(font, s); }
int vxImage::fontHeight() { return vxfont_height(font); }
int vxImage::charWidth(int c) { return vxfont_charwidth(font, c & 0xFF); }
void vxImage::setFontId(int f) { font = f; }

int vxImage::setSystemFont(const char* fontdesc)
{
    // The description goes through "%s", so any percent signs in it are never read as a format. A
    // null description becomes the empty string. The new font number is stored and also returned.
    font = vxfont_system("%s", fontdesc ? fontdesc : "");
    return font;
}

void vxImage::put(vxImage* source, int x, int y, int w, int h, int srcx, int srcy)
{
    // A null source is ignored. The merge reads the source image's own pixel map.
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
    // The file lands at 0, 0, and the two zero sizes are passed on as they stand.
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
    // This static function is the handler given to vxgraphic_select, and its object is the image
    // itself. A null object answers 0 without dispatching.
    if (!image)
        return 0;
    return static_cast<vxImage*>(image)->handleEvent(code, a1, a2, a3, a4, a5, a6, a7, a8);
}

intptr_t vxImage::handleEvent(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                              intptr_t a6, intptr_t a7, intptr_t a8)
{
    // Every code is handed to the shared runner with this image's map and a pointer to its font.
    // Font commands therefore change this image's font field.
    return vxdrawcmd_run(&pxmap, &font, code, a1, a2, a3, a4, a5, a6, a7, a8);
}

// Keeping pxmap at offset 0 in a standard-layout class makes a pointer to the image also a valid
// pointer to its pixel map.
static_assert(std::is_standard_layout_v<vxImage> && offsetof(vxImage, pxmap) == 0,
              "an image is passed wherever a pixel map is expected");
