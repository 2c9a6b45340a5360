// docpcx: turns the PPM picture of a document page into a PCX file through the library's own
// writer, so the shipped picture is exactly what the programs write and read.
//
//   docpcx IN.ppm OUT.pcx
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: docpcx IN.ppm OUT.pcx\n");
        return 2;
    }
    int w = 0, h = 0;
    if (!vxpxmap_ppmsize(argv[1], &w, &h)) {
        std::fprintf(stderr, "docpcx: %s is no PPM picture\n", argv[1]);
        return 1;
    }
    vxpxmap map;
    vxpxmap_init(&map);
    map.width = w;
    map.height = h;
    map.format = vxpxmap_truecolor;
    bool ok = vxpxmap_allocate(&map) && vxpxmap_loadfromfile_ppm(&map, argv[1], nullptr, 0, 0, 0, 0) &&
              vxpxmap_savetofile_pcx(&map, argv[2], nullptr);
    vxpxmap_free(&map);
    if (!ok)
        std::fprintf(stderr, "docpcx: cannot turn %s into %s\n", argv[1], argv[2]);
    return ok ? 0 : 1;
}
