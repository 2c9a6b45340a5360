// The rows of a nearest-pixel stretch: every way (the plain loop and the vector ways) finds
// the first and last differing pixel and writes the stretched pixels, at odd widths, at the row's ends and with
// columns the source does not reach, and reads no target pixel past the row.
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/stretchrow.h"
#include "vexa/core/tests/support/guardpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Way {
    const char* name;
    int (*first)(const uint32_t*, const uint32_t*, const int32_t*, int, int);
    int (*end)(const uint32_t*, const uint32_t*, const int32_t*, int, int);
    void (*write)(uint32_t*, const uint32_t*, const int32_t*, int, int);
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

constexpr int SourceWidth = 1100;

// Source columns of n target pixels: shrunk 1024 -> 800 as a full-screen present does, or
// enlarged two to one, with `outside` columns at either end the source does not reach.
std::vector<int32_t> columns(int n, bool enlarged, int outside)
{
    std::vector<int32_t> col(static_cast<size_t>(n));
    for (int k = 0; k < n; k++)
        col[size_t(k)] = k < outside || k >= n - outside ? -1 : enlarged ? k / 2 : int32_t(int64_t(k) * 1024 / 800);
    return col;
}

TEST(StretchRow, EveryWayFindsAndWritesWhatThePlainLoopDoes)
{
    struct Case {
        int n;
        std::vector<int> differ;   // target pixels changed from the stretched picture
        bool enlarged;
        int outside;
    } cases[] = {
        {0, {}, false, 0},
        {1, {}, false, 0},
        {1, {0}, false, 0},
        {7, {6}, false, 0},          // shorter than a block
        {8, {}, false, 0},
        {8, {0, 7}, false, 0},       // one block, both ends
        {9, {8}, false, 0},          // the pixel after the last whole block
        {15, {7}, true, 0},
        {16, {8}, false, 0},         // the first pixel of the second block
        {17, {0, 16}, false, 2},     // a row's ends, black columns there
        {31, {15, 16}, true, 3},
        {33, {1}, false, 0},
        {33, {31}, false, 5},
        {800, {}, false, 0},
        {800, {0}, false, 0},
        {800, {799}, false, 0},
        {800, {400, 401, 650}, false, 0},
        {801, {3, 797}, true, 1},
    };
    for (const Way& w : ways())
        for (const Case& c : cases)
            for (int from : {0, 1, 8}) {
                if (from > c.n)
                    continue;
                SCOPED_TRACE(::testing::Message() << w.name << " n " << c.n << " from " << from << " outside "
                                                  << c.outside << (c.enlarged ? " enlarged" : ""));
                std::vector<uint32_t> src(SourceWidth);
                for (int i = 0; i < SourceWidth; i++)
                    src[size_t(i)] = uint32_t(i) * 2654435761u >> 8;
                std::vector<int32_t> col = columns(c.n, c.enlarged, c.outside);
                std::vector<uint32_t> picture(size_t(c.n) + 1, 0xDEADBEEF), row;
                vxplat_stretchrow_write_plain(picture.data(), src.data(), col.data(), 0, c.n);
                row = picture;
                for (int k : c.differ)
                    row[size_t(k)] ^= 0x00010000;
                int first = c.n, end = from;
                for (int k : c.differ)
                    if (k >= from) {
                        first = std::min(first, k);
                        end = std::max(end, k + 1);
                    }
                EXPECT_EQ(w.first(row.data(), src.data(), col.data(), from, c.n), first);
                EXPECT_EQ(w.end(row.data(), src.data(), col.data(), from, c.n), end);
                // The write gives the picture from `from` on and leaves the rest alone.
                std::vector<uint32_t> want = row;
                std::copy(picture.begin() + from, picture.begin() + c.n, want.begin() + from);
                w.write(row.data(), src.data(), col.data(), from, c.n);
                EXPECT_EQ(row, want);
            }
}

TEST(StretchRow, RowsEndingAtAnUnreadablePageAreSearchedInside)
{
    GuardedEnd target;
    ASSERT_TRUE(target.ok());
    std::vector<uint32_t> src(SourceWidth, 5u);
    for (const Way& w : ways())
        for (int n = 1; n <= 40; n++) {
            std::vector<int32_t> col = columns(n, false, 0);
            uint32_t* row = target.last<uint32_t>(size_t(n));
            std::fill(row, row + n, 5u);
            EXPECT_EQ(w.first(row, src.data(), col.data(), 0, n), n) << w.name << " " << n;
            EXPECT_EQ(w.end(row, src.data(), col.data(), 0, n), 0) << w.name << " " << n;
            row[n - 1] = 6;
            w.write(row, src.data(), col.data(), 0, n);
            EXPECT_EQ(row[n - 1], 5u) << w.name << " " << n;
        }
}

} // namespace
