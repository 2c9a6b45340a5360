#include "vexa/core/tests/support/pxmap_support.h"

#include <cstdio>
#include <gtest/gtest.h>

TestMap::TestMap(int format, int w, int h)
{
    vxpxmap_init(&pm);
    pm.format = uint32_t(format);
    pm.width = w;
    pm.height = h;
    EXPECT_TRUE(vxpxmap_allocate(&pm));
}

TestMap::~TestMap()
{
    vxpxmap_free(&pm);
}

std::string test_dump(vxpxmap* pm)
{
    std::string out;
    char buf[32];
    for (int y = 0; y < pm->height; ++y) {
        for (int x = 0; x < pm->width; ++x) {
            int v = vxpxmap_getpixel(pm, x, y);
            if (pm->format >= 3) std::snprintf(buf, sizeof buf, x ? " %06X" : "%06X", unsigned(v));
            else std::snprintf(buf, sizeof buf, x ? " %d" : "%d", v);
            out += buf;
        }
        out += "\n";
    }
    return out;
}
