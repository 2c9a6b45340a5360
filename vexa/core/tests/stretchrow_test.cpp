// The rows of a nearest-pixel stretch: every way (the plain loop and the vector ways) finds
// the first and last differing pixel and writes the stretched pixels, at odd widths, at
// the row's ends, with columns close together (permuted), far apart (gathered) and
// outside the source, and reads neither the target nor the source row past its end.
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/stretchrow.h"
#include "vexa/core/tests/support/guardpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Way {
    const char* name;
    int (*first)(const uint32_t*, const uint32_t*, const vxplat_stretchcols&, int);
    int (*end)(const uint32_t*, const uint32_t*, const vxplat_stretchcols&, int);
    void (*write)(uint32_t*, const uint32_t*, const vxplat_stretchcols&, int, int);
};

std::vector<Way> ways()
{
    std::vector<Way> w = {
        {"plain", vxplat_stretchrow_first_plain, vxplat_stretchrow_end_plain, vxplat_stretchrow_write_plain},
        {"chosen", vxplat_stretchrow_first, vxplat_stretchrow_end, vxplat_stretchrow_write}};
    if (vxplat_have_avx2())
        w.push_back({"avx2", vxplat_stretchrow_first_avx2, vxplat_stretchrow_end_avx2, vxplat_stretchrow_write_avx2});
    return w;
}

TEST(StretchRow, EveryWayFindsAndWritesWhatThePlainLoopDoes)
{
    struct Case {
        int n;                     // target pixels, from sw source columns from sx on
        int sw, sx, srcw;          // in a source row of srcw pixels
        std::vector<int> differ;   // target pixels changed from the stretched picture
    } cases[] = {
        {0, 10, 0, 10, {}},
        {1, 1, 0, 1, {0}},
        {7, 9, 0, 9, {6}},             // shorter than a block
        {8, 10, 0, 10, {}},            // a source row narrower than two loads: gathered
        {8, 10, 0, 20, {0, 7}},        // one block, both ends
        {9, 12, 0, 12, {8}},           // the pixel after the last whole block
        {15, 8, 0, 8, {7}},            // enlarged
        {16, 16, 0, 16, {8}},          // the first pixel of the second block
        {17, 20, -2, 20, {0, 16}},     // a row's ends, black columns left
        {31, 40, 5, 40, {15, 16}},     // and right of the source
        {33, 99, 0, 99, {1}},          // shrunk three to one: gathered
        {33, 40, 0, 40, {31}},
        {800, 1024, 0, 1024, {}},      // a full-screen present, the last blocks at the row's end
        {800, 1024, 0, 1024, {0}},
        {800, 1024, 0, 1024, {799}},
        {800, 1024, 0, 1024, {400, 401, 650}},
        {801, 400, 1, 400, {3, 797}},
    };
    GuardedEnd sourceEnd;
    ASSERT_TRUE(sourceEnd.ok());
    for (const Way& w : ways())
        for (const Case& c : cases)
            for (int from : {0, 1, 8, 9}) {
                if (from > c.n)
                    continue;
                SCOPED_TRACE(::testing::Message() << w.name << " n " << c.n << " from " << c.sx << " sw " << c.sw
                                                  << " in " << c.srcw << " searched from " << from);
                // The source row ends where an unreadable page begins.
                uint32_t* src = sourceEnd.last<uint32_t>(size_t(c.srcw));
                for (int i = 0; i < c.srcw; i++)
                    src[i] = uint32_t(i) * 2654435761u >> 8;
                vxplat_stretchcols cols;
                vxplat_stretchcols_make(&cols, c.sx, c.sw, c.n, 0, c.n, c.srcw);
                std::vector<uint32_t> picture(size_t(c.n) + 1, 0xDEADBEEF), row;
                for (int k = 0; k < c.n; k++) {
                    int64_t x0 = c.sx + int64_t(k) * c.sw / c.n;
                    picture[size_t(k)] = x0 >= 0 && x0 < c.srcw ? src[x0] : 0u;
                }
                row = picture;
                for (int k : c.differ)
                    row[size_t(k)] ^= 0x00010000;
                int first = c.n, end = from;
                for (int k : c.differ)
                    if (k >= from) {
                        first = std::min(first, k);
                        end = std::max(end, k + 1);
                    }
                EXPECT_EQ(w.first(row.data(), src, cols, from), first);
                EXPECT_EQ(w.end(row.data(), src, cols, from), end);
                // The write gives the picture in [from, n) and leaves the rest alone.
                std::vector<uint32_t> want = row;
                std::copy(picture.begin() + from, picture.begin() + c.n, want.begin() + from);
                w.write(row.data(), src, cols, from, c.n);
                EXPECT_EQ(row, want);
            }
}

TEST(StretchRow, RowsEndingAtAnUnreadablePageAreSearchedInside)
{
    GuardedEnd target;
    ASSERT_TRUE(target.ok());
    std::vector<uint32_t> src(64, 5u);
    for (const Way& w : ways())
        for (int n = 1; n <= 40; n++) {
            vxplat_stretchcols cols;
            vxplat_stretchcols_make(&cols, 0, 64, n, 0, n, 64);
            uint32_t* row = target.last<uint32_t>(size_t(n));
            std::fill(row, row + n, 5u);
            EXPECT_EQ(w.first(row, src.data(), cols, 0), n) << w.name << " " << n;
            EXPECT_EQ(w.end(row, src.data(), cols, 0), 0) << w.name << " " << n;
            row[n - 1] = 6;
            w.write(row, src.data(), cols, 0, n);
            EXPECT_EQ(row[n - 1], 5u) << w.name << " " << n;
        }
}

} // namespace
