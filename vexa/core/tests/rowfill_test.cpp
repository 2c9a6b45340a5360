// Row fills: every vector way fills exactly the row, at every width and start, and
// touches nothing beside it.
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/rowfill.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RowFill, EveryWayFillsExactlyTheRow)
{
    struct way {
        const char* name;
        void (*fill)(uint32_t*, size_t, uint32_t);
    };
    std::vector<way> ways = {{"plain", vxplat_row_fill_plain}, {"sse2", vxplat_row_fill_sse2},
                             {"chosen", vxplat_row_fill}};
    if (vxplat_have_avx2())
        ways.push_back({"avx2", vxplat_row_fill_avx2});
    // Widths around the blocks of 4 to 32 pixels and the unrolled 128 bytes; starts at
    // every 4-byte step of a 32-byte alignment.
    for (const way& w : ways)
        for (uint32_t colour : {0u, 0x123456u, 0xFFFFFFFFu})
            for (size_t n = 0; n <= 140; n++)
                for (size_t start = 0; start < 8; start++) {
                    alignas(32) uint32_t row[160];
                    for (size_t i = 0; i < 160; i++)
                        row[i] = 0xA5000000u + uint32_t(i);
                    w.fill(row + start, n, colour);
                    for (size_t i = 0; i < 160; i++) {
                        uint32_t want = i >= start && i < start + n ? colour : 0xA5000000u + uint32_t(i);
                        ASSERT_EQ(row[i], want) << w.name << " width " << n << " start " << start << " at " << i;
                    }
                }
}

} // namespace
