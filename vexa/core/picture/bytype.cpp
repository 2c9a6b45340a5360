// Loading and saving pictures by file type.
#include "vexa/core/picture/bytype.h"
#include "vexa/core/files/paths.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/png.h"
#include "vexa/core/picture/postscript.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/merge.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A word vector on the heap, freed with the object.
struct Words {
    // Owns a vector from vxcfgstr_split_alloc, and copying is deleted so it is freed only once.
    // first() gives the file name, or "" when there is no word.
    char** v = nullptr;
    explicit Words(const char* text) { vxcfgstr_split_alloc(text ? text : "", &v); }
    ~Words() { vxcfgstr_free(&v); }
    Words(const Words&) = delete;
    Words& operator=(const Words&) = delete;
    const char* first() const { return v && v[0] ? v[0] : ""; }
};

} // namespace

std::string vxpicture_vformat(const char* fmt, va_list ap)
{
    // Stray per cent signs are doubled first. The text is formatted into 1024 bytes and formatted
    // again when vsnprintf reports a longer result. A fresh va_copy is made for each pass because
    // a va_list can be used only once. A negative result gives "".
    std::string esc = vxcfgstr_escapepercent(fmt ? fmt : "");
    std::vector<char> buf(1024);
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(buf.data(), buf.size(), esc.c_str(), copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    if (size_t(n) >= buf.size()) {
        buf.resize(size_t(n) + 1);
        va_copy(copy, ap);
        std::vsnprintf(buf.data(), buf.size(), esc.c_str(), copy);
        va_end(copy);
    }
    return std::string(buf.data(), size_t(n));
}

bool vxgraphic_gloadintern_file(vxpxmap* pxmap, int x, int y, int w, int h, const char* text)
{
    Words words(text);
    if (!words.v)
        return false;
    // Parsing starts at word 1 so the file name is not read as an option. Values of 0 become -1
    // unless a word sets them.
    vxcfgstr_rect(words.v, 1, &x, &y, &w, &h);
    std::string name = words.first();
    // The loader is chosen from the name by vxfile_type. Types other than these four are reported
    // and fail.
    switch (vxfile_type(name.c_str())) {
    case vxfiletype_bmp:
        return vxpxmap_loadfromfile_bmp(pxmap, name.c_str(), words.v, x, y, w, h);
    case vxfiletype_xpm:
        return vxpxmap_loadfromfile_xpm(pxmap, name.c_str(), words.v, x, y, w, h);
    case vxfiletype_ppm:
        return vxpxmap_loadfromfile_ppm(pxmap, name.c_str(), words.v, x, y, w, h);
    case vxfiletype_pcx:
        return vxpxmap_loadfromfile_pcx(pxmap, name.c_str(), words.v, x, y, w, h);
    default:
        std::printf("vxgraphic_gloadintern_file: unsupported format (%s)\n", name.c_str());
        return false;
    }
}

bool vxgraphic_gload(vxpxmap* pxmap, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    // All zeros mean position and size come from the option words only.
    return vxgraphic_gloadintern_file(pxmap, 0, 0, 0, 0, text.c_str());
}

bool vxgraphic_gloadat(vxpxmap* pxmap, int x, int y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_gloadintern_file(pxmap, x, y, 0, 0, text.c_str());
}

bool vxgetpicturesizes(const char* name, int* w, int* h)
{
    switch (vxfile_type(name)) {
    case vxfiletype_bmp:
        return vxpxmap_getsizes_bmp(name, w, h);
    case vxfiletype_xpm:
        return vxpxmap_getsizes_xpm(name, w, h);
    case vxfiletype_ppm:
        return vxpxmap_ppmsize(name, w, h);
    case vxfiletype_pcx:
        return vxpxmap_getsizes_pcx(name, w, h);
    default:
        std::printf("vxgetpicturesizes: unsupported format (%s)\n", name ? name : "");
        return false;
    }
}

bool vxpxmap_savetofile_text(vxpxmap* pxmap, const char* text)
{
    Words words(text);
    if (!words.v || !pxmap)
        return false;
    int x = 0, y = 0, w = 0, h = 0;
    vxcfgstr_rect(words.v, 1, &x, &y, &w, &h);
    std::string name = words.first();
    int type = vxfile_type(name.c_str());
    // PostScript and PDF get the raw text after the first comma, unsplit. The "%s" keeps per cent
    // signs in it from being read as conversions.
    if (type == vxfiletype_ps || type == vxfiletype_pdf) {
        const char* comma = text ? std::strchr(text, ',') : nullptr;
        const char* options = comma ? comma + 1 : "";
        vxPostScript ps;
        ps.open("%s", options);
        if (!ps.isopen)
            return false;
        // A position not given (-1) counts as 0.
        ps.putPxmap(x < 0 ? 0 : x, y < 0 ? 0 : y, vxcfgstr_getint(options, "xoffset", 0),
                    vxcfgstr_getint(options, "yoffset", 0), pxmap);
        return ps.save(name.c_str());
    }
    // The region is duplicated from the map using the parsed position and size. The copy is freed
    // on every path.
    vxpxmap copy;
    if (!vxpxmap_duplicate(&copy, pxmap, x, y, w, h)) {
        vxpxmap_free(&copy);
        return false;
    }
    bool ok = false;
    switch (type) {
    case vxfiletype_png:
        ok = vxpxmap_savetofile_png(&copy, name.c_str(), words.v);
        break;
    case vxfiletype_bmp:
        ok = vxpxmap_savetofile_bmp(&copy, name.c_str(), words.v);
        break;
    case vxfiletype_xpm:
        ok = vxpxmap_savetofile_xpm(&copy, name.c_str(), words.v);
        break;
    case vxfiletype_ppm:
        ok = vxpxmap_savetofile_ppm(&copy, name.c_str(), words.v);
        break;
    case vxfiletype_pcx:
        ok = vxpxmap_savetofile_pcx(&copy, name.c_str(), words.v);
        break;
    default:
        std::printf("vxpxmap_savetofile: unsupported format (%s)\n", name.c_str());
        break;
    }
    vxpxmap_free(&copy);
    return ok;
}

bool vxpxmap_savetofile(vxpxmap* pxmap, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxpxmap_savetofile_text(pxmap, text.c_str());
}

bool vxgraphic_putxpmopts(vxpxmap* pxmap, const char* const* lines, int x, int y, int w, int h, const char* options,
                          int palettecode, const uint32_t* colourtable)
{
    if (options && *options) {
        Words words(options);
        if (words.v) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            // Word 0 is included, since these options hold no file name. Only entries the options
            // set, those not -1, replace the arguments.
            vxcfgstr_rect(words.v, 0, &ox, &oy, &ow, &oh);
            if (ox != -1)
                x = ox;
            if (oy != -1)
                y = oy;
            if (ow != -1)
                w = ow;
            if (oh != -1)
                h = oh;
        }
    }
    vxpxmap pic;
    vxpxmap_init(&pic);
    if (!vxpxmap_createfrommem_xpm(&pic, lines)) {
        vxpxmap_free(&pic);
        return false;
    }
    // The given table replaces all 256 palette entries of the loaded picture.
    if (colourtable)
        std::memcpy(pic.palette, colourtable, 256 * sizeof(uint32_t));
    // A negative position is drawn at 0. The picture is merged from its own origin with the given
    // width and height.
    vxpxmap_merge4(pxmap, &pic, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, w, h, palettecode);
    vxpxmap_free(&pic);
    return true;
}

bool vxgraphic_putxpm(vxpxmap* pxmap, const char* const* lines, int x, int y, const uint32_t* colourtable)
{
    return vxgraphic_putxpmopts(pxmap, lines, x, y, 0, 0, nullptr, 0, colourtable);
}

bool vxgraphic_putxpmtext(vxpxmap* pxmap, const char* const* lines, int x, int y, const char* options)
{
    // palettecode is read from the option text by name, and 0 is used when it is absent.
    int code = options ? vxcfgstr_getint(options, "palettecode", 0) : 0;
    return vxgraphic_putxpmopts(pxmap, lines, x, y, 0, 0, options, code, nullptr);
}

bool vxgraphic_putxpmf(vxpxmap* pxmap, const char* const* lines, int x, int y, const char* fmt, ...)
{
    // palettecode is looked up in the format string itself, before the arguments are substituted.
    // A value given through a conversion is therefore not seen here.
    int code = fmt ? vxcfgstr_getint(fmt, "palettecode", 0) : 0;
    va_list ap;
    va_start(ap, fmt);
    std::string options = vxpicture_vformat(fmt, ap);
    va_end(ap);
    return vxgraphic_putxpmopts(pxmap, lines, x, y, 0, 0, options.c_str(), code, nullptr);
}
