// Fuzz target: pictures loaded by type from a file, the way programs load them. The
// input's first line names the type, the map's format and the option words, e.g.
//   "bmp 4 transparentcolor=ff00ff,xs=3,ys=2"
// and the rest is the file. The size functions read the file's header first; a map of
// the picture's size (when small) or 40 x 30 of that format then gets the picture
// through vxgraphic_gloadintern_file: PPM straight into a truecolor map, and BMP, PCX,
// PPM and XPM placed into palette, server and DirectX maps, filled whole or not.
#include "fuzz_files.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Larger pictures only cost time: their headers have been read by then.
constexpr int64_t most_pixels = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool headless = setenv("VEXA_BACKEND", "headless", 0) == 0;
    (void)headless;
    const uint8_t* lf = static_cast<const uint8_t*>(std::memchr(data, '\n', size < 200 ? size : 200));
    if (!lf)
        return 0;
    std::string head(reinterpret_cast<const char*>(data), size_t(lf - data));
    if (head.size() < 5 || head[3] != ' ' || head.find('\0') != std::string::npos)
        return 0;
    std::string type = head.substr(0, 3);
    if (type != "bmp" && type != "ppm" && type != "pcx" && type != "xpm")
        return 0;
    int format = head[4] - '0';
    if (format != vxpxmap_palette && format != vxpxmap_truecolor && format != vxpxmap_server &&
        format != vxpxmap_directx)
        return 0;
    std::string options = head.size() > 6 ? head.substr(6) : std::string();
    const char* name = fuzzfiles::write(("picture." + type).c_str(), lf + 1, size - size_t(lf + 1 - data));
    if (!name)
        return 0;

    int w = 0, h = 0;
    bool sized = vxgetpicturesizes(name, &w, &h);
    if (sized && int64_t(w) * h > most_pixels)
        return 0;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = sized ? w : 40;
    pm.height = sized ? h : 30;
    pm.format = uint32_t(format);
    if (vxpxmap_allocate(&pm)) {
        std::string text = options.empty() ? std::string(name) : std::string(name) + "," + options;
        vxgraphic_gloadintern_file(&pm, 0, 0, 0, 0, text.c_str());
    }
    vxpxmap_free(&pm);
    return 0;
}
