// The demo program on the platform windows runs headless, feeding itself input: the
// key, click, wheel and close reach it as library codes.
#include "vexa/core/app/services.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"

#include <gtest/gtest.h>

#include <string>

TEST(WinDemo, RunsHeadlessAndSeesItsInputAsCodes)
{
    vxplat_start();
    ASSERT_TRUE(vxplat_is_headless());
    vxllgui_init();
    char out[4000];
    ASSERT_EQ(vxrunoutput(out, sizeof out - 1, "%s selftest", VEXA_WINDEMO), 0);
    EXPECT_STREQ(out,
                 "window headless\n"
                 "key 113\n"
                 "key 306\n"
                 "key 818\n"
                 "click 10 20\n"
                 "wheel -1 46 36\n"
                 "close\n"
                 "screen ffffff\n");
}
