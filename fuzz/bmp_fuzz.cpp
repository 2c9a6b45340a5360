// Fuzz target: the BMP reader over arbitrary bytes.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int w = 0, h = 0;
    if (!vxbmp_size(data, size, &w, &h))
        return 0;
    // Very large pictures only cost time; the header checks above have run on them.
    if (int64_t(w) * h > (int64_t(1) << 20))
        return 0;
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 40;
    pm.height = 30;
    pm.format = vxpxmap_truecolor;
    if (vxpxmap_allocate(&pm))
        vxbmp_decode(data, size, &pm, 3, 2);
    vxpxmap_free(&pm);
    return 0;
}
