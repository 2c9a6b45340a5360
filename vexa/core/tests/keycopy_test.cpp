// Keyed row copies: every vector way gives the pixels of the plain loop, at every width
// and start, and touches nothing outside the row.
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/tests/support/guardpage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef void (*keycopy_way)(uint32_t*, const uint32_t*, size_t, uint32_t);

struct way {
    const char* name;
    keycopy_way copy;
};

std::vector<way> ways()
{
    std::vector<way> w = {{"sse2", vxplat_row_keycopy_sse2}, {"chosen", vxplat_row_keycopy}};
    if (vxplat_have_avx2())
        w.push_back({"avx2", vxplat_row_keycopy_avx2});
    return w;
}

// Source rows of several kinds: pixel i of row kind k.
uint32_t source_pixel(int kind, size_t i, uint32_t key, uint32_t& seed)
{
    seed = seed * 1103515245u + 12345u;
    switch (kind) {
    case 0: return key;                                          // all transparent
    case 1: return key ^ 0x80000000u;                            // none: differs in the top bit only
    case 2: return (seed >> 9) & 1 ? key : seed;                 // half, at random
    case 3: return (i / 5) % 3 == 0 ? key : uint32_t(i) + 1;     // short runs
    default: return (i / 21) % 2 == 0 ? key ^ 1u : key;          // long runs; the others differ in bit 0
    }
}

TEST(KeyCopy, VectorWaysGiveThePlainLoopsPixels)
{
    // Widths around the blocks of 4 to 32 pixels; starts at every 4-byte step of the
    // vector alignment, for source and target apart.
    for (const way& w : ways())
        for (uint32_t key : {0u, 0xFF00FFu, 0xFFFFFFFFu})
            for (int kind = 0; kind < 5; kind++)
                for (size_t n = 0; n <= 70; n++)
                    for (size_t start = 0; start < 8; start++) {
                        uint32_t seed = uint32_t(n * 31 + start);
                        std::vector<uint32_t> src(n + 8), dst(n + 8), want(n + 8);
                        for (size_t i = 0; i < src.size(); i++) {
                            src[i] = source_pixel(kind, i, key, seed);
                            dst[i] = want[i] = 0x10000000u + uint32_t(i);
                        }
                        size_t dstart = (start * 3) % 8;
                        vxplat_row_keycopy_plain(want.data() + dstart, src.data() + start, n, key);
                        w.copy(dst.data() + dstart, src.data() + start, n, key);
                        ASSERT_EQ(dst, want) << w.name << " key " << key << " kind " << kind << " width " << n
                                             << " start " << start;
                    }
}

TEST(KeyCopy, RowsEndingAtAnUnreadablePageAreCopiedInside)
{
    GuardedEnd s, d;
    ASSERT_TRUE(s.ok() && d.ok());
    for (const way& w : ways())
        for (size_t n = 1; n <= 40; n++) {
            uint32_t* src = s.last<uint32_t>(n);
            uint32_t* dst = d.last<uint32_t>(n);
            std::vector<uint32_t> want(n);
            for (size_t i = 0; i < n; i++) {
                src[i] = i % 3 == 1 ? 7u : uint32_t(i) + 100;
                dst[i] = 0xABCDEF;
                want[i] = i % 3 == 1 ? 0xABCDEF : uint32_t(i) + 100;
            }
            w.copy(dst, src, n, 7);
            ASSERT_EQ(std::vector<uint32_t>(dst, dst + n), want) << w.name << " width " << n;
        }
}

} // namespace
