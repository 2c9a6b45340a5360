// Every picture of the shipped character sets read by netpbm's pcxtoppm gives the pixels
// the library reads.
#include "vexa/core/tests/support/netpbm_check.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ShippedCharsetPictures, PcxtoppmReadsEveryPictureAsTheLibraryDoes)
{
    ScratchDir scratch;
    int pictures = 0;
    for (const char* set : {"charset001", "charset002", "charset003"})
        for (const auto& e : std::filesystem::directory_iterator(std::string(VEXA_DIST_DIR) + "/" + set)) {
            if (e.path().extension() != ".pcx")
                continue;
            expect_pcxtoppm_reads(e.path().string(), scratch / "x.ppm");
            pictures++;
        }
    EXPECT_EQ(pictures, 3 * 10);
}

} // namespace
