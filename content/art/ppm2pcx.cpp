// ppm2pcx: turns the PPM pictures that the art generator draws into PCX files through the
// library's own writer, so the shipped pictures are exactly what the programs write and read.
//
//   ppm2pcx IN.ppm OUT.pcx [IN.ppm OUT.pcx ...]
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstdio>

namespace {

bool convert(const char* in, const char* out)
{
    int w = 0, h = 0;
    if (!vxpxmap_ppmsize(in, &w, &h)) {
        std::fprintf(stderr, "ppm2pcx: %s is no PPM picture\n", in);
        return false;
    }
    vxpxmap map;
    vxpxmap_init(&map);
    map.width = w;
    map.height = h;
    map.format = vxpxmap_truecolor;
    bool ok = vxpxmap_allocate(&map) && vxpxmap_loadfromfile_ppm(&map, in, nullptr, 0, 0, 0, 0) &&
              vxpxmap_savetofile_pcx(&map, out, nullptr);
    vxpxmap_free(&map);
    if (!ok)
        std::fprintf(stderr, "ppm2pcx: cannot turn %s into %s\n", in, out);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: ppm2pcx IN.ppm OUT.pcx [IN.ppm OUT.pcx ...]\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i + 1 < argc; i += 2)
        failed += !convert(argv[i], argv[i + 1]);
    return failed ? 1 : 0;
}
