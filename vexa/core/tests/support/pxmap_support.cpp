/*
 * Test helpers for pixel maps: TestMap allocates a map when built and frees it when destroyed,
 * test_dump renders pixel values as text rows, and test_golden turns a map into PPM bytes and
 * compares them with a stored picture, or rewrites that picture on request.
 */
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
            // Formats 3 and up print six hex digits (0xFF80 gives "00FF80"); lower formats print
            // the plain value, with a space before every column but the first.
            if (pm->format >= 3) std::snprintf(buf, sizeof buf, x ? " %06X" : "%06X", unsigned(v));
            else std::snprintf(buf, sizeof buf, x ? " %d" : "%d", v);
            out += buf;
        }
        out += "\n";
    }
    return out;
}

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

std::string test_golden(vxpxmap* pm, const char* name)
{
    std::string path = std::string(VEXA_SOURCE_DIR) + "/vexa/core/tests/testdata/" + name + ".ppm";
    std::string body;
    for (int y = 0; y < pm->height; ++y)
        for (int x = 0; x < pm->width; ++x) {
            int v = vxpxmap_getpixel(pm, x, y);
            // Formats up to 2 with a palette look up the value's low byte; otherwise the value
            // itself is read as 0xRRGGBB.
            uint32_t c = pm->format <= 2 && pm->palette ? pm->palette[v & 0xFF] : uint32_t(v);
            body += char((c >> 16) & 0xFF);
            body += char((c >> 8) & 0xFF);
            body += char(c & 0xFF);
        }
    std::string header = "P6\n" + std::to_string(pm->width) + " " + std::to_string(pm->height) + "\n255\n";
    const char* upd = std::getenv("VEXA_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the golden, and the call then reports a match.
    if (upd && std::string(upd) == "1") {
        std::ofstream(path, std::ios::binary) << header << body;
        return "";
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) return "missing golden " + path;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string want = ss.str();
    // Header and pixels must match byte for byte, so a changed size also differs.
    if (want == header + body) return "";
    return "picture differs from " + path;
}
