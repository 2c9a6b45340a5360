// Broken picture files: every one gives a clean failure and leaves the map as it was.
#include "vexa/core/picture/bmp.h"
#include "vexa/core/picture/pcx.h"
#include "vexa/core/picture/ppm.h"
#include "vexa/core/picture/xpm.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/picture_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// Files whose header (or XPM values string) is sound: the size query answers, and only
// loading finds the fault.
const std::set<std::string> body_faults = {"xpm_unknownkey.xpm",     "xpm_shortrow.xpm",     "xpm_missingrows.xpm",
                                           "xpm_missingcolours.xpm", "xpm_nocolourword.xpm", "pcx_shortdata.pcx"};

// Loads every file in the bad test-data folder with the reader its extension names, into an 8x8
// truecolor map filled with 0x123456, and asks each for its size. Every load must fail and every
// pixel must keep 0x123456. The size query succeeds only for the files in body_faults; for the
// rest it must leave w and h at their starting -7. Files of other extensions are skipped and not
// counted, and at least 40 must be checked. A second test sends paths in a missing folder to the
// loaders, the size query, the XPM file reader and the PCX writer.
TEST(MalformedPictures, EveryFixtureFailsCleanly)
{
    int seen = 0;
    for (auto& e : std::filesystem::directory_iterator(pic_testdata("bad"))) {
        std::string name = e.path().filename().string();
        std::string path = e.path().string();
        std::string ext = e.path().extension().string();
        SCOPED_TRACE(name);
        vxpxmap pm;
        vxpxmap_init(&pm);
        pm.width = 8;
        pm.height = 8;
        pm.format = vxpxmap_truecolor;
        ASSERT_TRUE(vxpxmap_allocate(&pm));
        vxpxmap_clear(&pm, 0x123456);
        bool loaded = true, sized = true;
        int w = -7, h = -7;
        if (ext == ".pcx") {
            loaded = vxpxmap_loadfromfile_pcx(&pm, path.c_str(), nullptr, 0, 0, -1, -1);
            sized = vxpxmap_pcxsize(path.c_str(), &w, &h);
        } else if (ext == ".bmp") {
            loaded = vxpxmap_loadfromfile_bmp(&pm, path.c_str(), nullptr, 0, 0, -1, -1);
            sized = vxpxmap_getsizes_bmp(path.c_str(), &w, &h);
        } else if (ext == ".ppm") {
            loaded = vxpxmap_loadfromfile_ppm(&pm, path.c_str(), nullptr, 0, 0, -1, -1);
            sized = vxpxmap_ppmsize(path.c_str(), &w, &h);
        } else if (ext == ".xpm") {
            loaded = vxpxmap_loadfromfile_xpm(&pm, path.c_str(), nullptr, 0, 0, -1, -1);
            sized = vxpxmap_getsizes_xpm(path.c_str(), &w, &h);
        } else {
            // Skipping here leaves seen uncounted, so such files do not help reach the minimum of
            // 40.
            continue;
        }
        seen++;
        EXPECT_FALSE(loaded);
        // For body_faults files the header is sound, so w and h may be set; they are not checked.
        EXPECT_EQ(sized, body_faults.count(name) == 1);
        if (!body_faults.count(name)) {
            EXPECT_EQ(w, -7);
            EXPECT_EQ(h, -7);
        }
        bool unchanged = true;
        for (uint32_t v : pic_pixels(&pm))
            unchanged = unchanged && v == 0x123456;
        EXPECT_TRUE(unchanged);
        vxpxmap_free(&pm);
    }
    EXPECT_GE(seen, 40);
}

TEST(MalformedPictures, MissingFilesFail)
{
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = 2;
    pm.height = 2;
    pm.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    int w, h;
    EXPECT_FALSE(vxpxmap_loadfromfile_pcx(&pm, "/nonexistent/a.pcx", nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_loadfromfile_bmp(&pm, "/nonexistent/a.bmp", nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_loadfromfile_ppm(&pm, "/nonexistent/a.ppm", nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_loadfromfile_xpm(&pm, "/nonexistent/a.xpm", nullptr, 0, 0, -1, -1));
    EXPECT_FALSE(vxpxmap_pcxsize("/nonexistent/a.pcx", &w, &h));
    EXPECT_EQ(vxxpm_readfile("/nonexistent/a.xpm"), nullptr);
    // The PCX writer cannot create a file in a missing folder, so it must return false.
    EXPECT_FALSE(vxpxmap_savetofile_pcx(&pm, "/nonexistent/a.pcx", nullptr));
    vxpxmap_free(&pm);
}

} // namespace
