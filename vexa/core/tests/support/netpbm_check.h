// netpbm's pcxtoppm as the outside reader of a PCX file: the PPM it makes must hold the
// pixels the library reads from the file (tests labelled external).
#pragma once

#include "vexa/core/image/image.h"
#include "vexa/core/tests/support/run_command.h"

#include <gtest/gtest.h>

#include <string>

// Converts pcx into the file ppm with pcxtoppm and compares the two pictures pixel by pixel.
inline void expect_pcxtoppm_reads(const std::string& pcx, const std::string& ppm)
{
    SCOPED_TRACE(pcx);
    std::string out;
    ASSERT_EQ(run_command("pcxtoppm '" + pcx + "' > '" + ppm + "' 2>&1", &out), 0) << out;
    vxImage ours("load=%s,nostdout", pcx.c_str());
    vxImage theirs("load=%s,nostdout", ppm.c_str());
    ASSERT_GT(ours.pxmap.width, 0);
    ASSERT_EQ(theirs.pxmap.width, ours.pxmap.width);
    ASSERT_EQ(theirs.pxmap.height, ours.pxmap.height);
    for (int y = 0; y < ours.pxmap.height; y++)
        for (int x = 0; x < ours.pxmap.width; x++)
            ASSERT_EQ(ours.getPixel(x, y), theirs.getPixel(x, y)) << x << "," << y;
}
