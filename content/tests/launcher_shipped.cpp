// The launcher's two start-screen pictures as the library reads them: the same size, equal
// pixel for pixel outside the five areas the pointer lights, and each area lit in "aktiv".
#include "content/tests/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDist = VEXA_DIST_DIR;

struct Area {
    int x, y, w, h;
};
// The launcher's hot areas: the three editions, the web page, the end.
const Area kAreas[] = {{27, 120, 864, 130}, {27, 270, 864, 130}, {27, 420, 864, 130}, {27, 560, 500, 28}, {530, 560, 225, 28}};

TEST(LauncherShipped, ActivePictureDiffersOnlyInsideTheAreas)
{
    Picture passive(kDist + "/graphic/D-Start-Screen-passiv.pcx"), active(kDist + "/graphic/D-Start-Screen-aktiv.pcx");
    ASSERT_TRUE(passive.ok() && active.ok());
    ASSERT_EQ(passive.map.width, 900);
    ASSERT_EQ(passive.map.height, 600);
    ASSERT_EQ(active.map.width, 900);
    ASSERT_EQ(active.map.height, 600);
    int lit[5] = {}, outside = 0;
    for (int y = 0; y < 600; y++) {
        for (int x = 0; x < 900; x++) {
            if (passive.at(x, y) == active.at(x, y))
                continue;
            int area = -1;
            for (int i = 0; i < 5 && area < 0; i++)
                if (x >= kAreas[i].x && x < kAreas[i].x + kAreas[i].w && y >= kAreas[i].y && y < kAreas[i].y + kAreas[i].h)
                    area = i;
            if (area < 0)
                outside++;
            else
                lit[area]++;
        }
    }
    EXPECT_EQ(outside, 0);
    // Lit: a good part of each area changes.
    for (int i = 0; i < 5; i++)
        EXPECT_GT(lit[i], kAreas[i].w * kAreas[i].h / 10) << "area " << i + 1;
}

} // namespace
