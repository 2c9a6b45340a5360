// Keyed row copies: every vector way gives the pixels of the plain loop, at every width
// and start, and touches nothing outside the row; the run-length form of a keyed source
// gives the same pixels and follows a surface's changes.
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/surface.h"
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

// 8-bit rows: the vector way gives the plain loop's pixels, with and without the key, for
// indexes in the palette's first 16 colours, beyond them, and 255 (alone and in runs);
// rows that end at an unreadable page are read only inside.
TEST(IndexedRow, TheVectorWayGivesThePlainLoopsPixels)
{
    std::vector<uint32_t> palette(256);
    for (size_t i = 0; i < 256; i++)
        palette[i] = 0x010203u * uint32_t(i) + 0x400000u;
    for (bool usekey : {false, true})
        for (int kind = 0; kind < 4; kind++)
            for (size_t n = 0; n <= 40; n++)
                for (size_t start = 0; start < 8; start++) {
                    uint32_t seed = uint32_t(n * 7 + start);
                    std::vector<uint8_t> src(n + 8);
                    std::vector<uint32_t> dst(n + 8), want(n + 8);
                    for (size_t i = 0; i < src.size(); i++) {
                        seed = seed * 1103515245u + 12345u;
                        uint8_t small = uint8_t((seed >> 8) % 16);
                        src[i] = kind == 0   ? small
                                 : kind == 1 ? ((seed >> 12) & 3 ? small : 255)
                                 : kind == 2 ? uint8_t(seed >> 16)
                                             : (i / 11) % 2 ? 255 : small;   // runs of key: whole blocks
                        dst[i] = want[i] = 0x10000000u + uint32_t(i);
                    }
                    vxplat_row_indexed_plain(want.data() + 3, src.data() + start, n, palette.data(), usekey);
                    vxplat_row_indexed(dst.data() + 3, src.data() + start, n, palette.data(), usekey);
                    ASSERT_EQ(dst, want) << "key " << usekey << " kind " << kind << " width " << n << " start " << start;
                }
    GuardedEnd s;
    ASSERT_TRUE(s.ok());
    for (size_t n = 1; n <= 20; n++) {
        uint8_t* src = s.last<uint8_t>(n);
        std::vector<uint32_t> dst(n), want(n);
        for (size_t i = 0; i < n; i++)
            src[i] = uint8_t(i % 17);
        vxplat_row_indexed_plain(want.data(), src, n, palette.data(), true);
        vxplat_row_indexed(dst.data(), src, n, palette.data(), true);
        ASSERT_EQ(dst, want) << n;
    }
    // A rectangle of rows, each as its row alone, rows and their ends apart.
    typedef void (*rect_way)(uint32_t*, size_t, const uint8_t*, size_t, size_t, size_t, const uint32_t*, bool);
    for (rect_way rect : {vxplat_rect_indexed_plain, vxplat_rect_indexed_avx2, vxplat_rect_indexed})
        for (bool usekey : {false, true})
            for (size_t n : {1, 8, 13, 56}) {
                if (rect == vxplat_rect_indexed_avx2 && !vxplat_have_avx2())
                    continue;
                const size_t h = 5, srcStride = n + 3, dstStride = n + 5;
                std::vector<uint8_t> src(srcStride * h);
                for (size_t i = 0; i < src.size(); i++)
                    src[i] = (i / 9) % 2 ? 255 : uint8_t(i % 20);
                std::vector<uint32_t> dst(dstStride * h, 7u), want = dst;
                for (size_t j = 0; j < h; j++)
                    vxplat_row_indexed_plain(want.data() + j * dstStride, src.data() + j * srcStride, n, palette.data(),
                                             usekey);
                rect(dst.data(), dstStride, src.data(), srcStride, n, h, palette.data(), usekey);
                ASSERT_EQ(dst, want) << "key " << usekey << " width " << n;
            }
}

} // namespace

namespace {

// The run-length form of a source gives what the keyed copy gives, for rectangles
// anywhere in it (runs cut at both sides, rows without runs, runs at the row's ends).
TEST(KeyRuns, CopiesGiveTheKeyedCopysPixels)
{
    const int w = 40, h = 12;
    const uint32_t key = 0xF00000;
    std::vector<uint32_t> src(size_t(w) * h);
    uint32_t seed = 7;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            seed = seed * 1103515245u + 12345u;
            bool keyed = y == 3 || (y % 4 == 1 ? (seed >> 20) & 1 : ((x / 6) + y) % 3 == 0);
            src[size_t(y) * w + x] = keyed ? key : (seed >> 8) | 1;
        }
    vxplat_keyruns runs;
    ASSERT_TRUE(vxplat_keyruns_make(&runs, src.data(), w, w, h, key));
    for (int sy : {0, 2, 5})
        for (int sx : {0, 1, 5, 6, 17})
            for (int cw : {1, 6, 23, w - sx})
                for (int ch : {1, h - sy}) {
                    if (sx + cw > w)
                        continue;
                    std::vector<uint32_t> want(size_t(w) * h, 0xABCDEF), got = want;
                    for (int j = 0; j < ch; j++)
                        vxplat_row_keycopy_plain(&want[size_t(j) * w], &src[size_t(sy + j) * w + sx], size_t(cw), key);
                    vxplat_keyruns_copy(got.data(), w, runs, sx, sy, cw, ch);
                    ASSERT_EQ(got, want) << sx << "," << sy << " " << cw << "x" << ch;
                }
    vxplat_keyruns_free(&runs);
    EXPECT_EQ(runs.rows, nullptr);
}

// A surface copied with its key more than once copies through its run-length form; any
// change of its pixels or key after that is seen by the next copy.
TEST(KeyRuns, SurfacesCopiedAgainSeeTheirChanges)
{
    vxplat_surface* src = vxplat_surface_create(16, 4, vxmem_system);
    vxplat_surface* dst = vxplat_surface_create(16, 4, vxmem_system);
    ASSERT_TRUE(src && dst);
    vxplat_surface_fill(src, 0, 0, 16, 4, 0x111111);
    vxplat_surface_fill(src, 4, 0, 4, 4, 0);   // black is the key
    vxplat_surface_setkey(src, true, 0, 0);
    auto copy_and_read = [&](int x) {
        vxplat_surface_fill(dst, 0, 0, 16, 4, 0x777777);
        vxplat_surface_fastcopy(dst, 0, 0, src, 0, 0, 16, 4, true);
        int pitch;
        uint32_t* px = vxplat_surface_lock(dst, &pitch);
        uint32_t v = px[size_t(2) * size_t(pitch / 4) + size_t(x)];
        vxplat_surface_unlock(dst);
        return v;
    };
    EXPECT_EQ(copy_and_read(5), 0x777777u);
    EXPECT_EQ(copy_and_read(5), 0x777777u);   // through the form
    EXPECT_NE(src->runs.rows, nullptr);
    EXPECT_EQ(copy_and_read(9), 0x111111u);
    vxplat_surface_fill(src, 4, 0, 4, 4, 0x222222);   // the keyed pixels change
    EXPECT_EQ(copy_and_read(5), 0x222222u);
    EXPECT_EQ(copy_and_read(5), 0x222222u);
    int pitch;
    uint32_t* px = vxplat_surface_lock(src, &pitch);   // written through a lock
    px[size_t(2) * size_t(pitch / 4) + 10] = 0;
    vxplat_surface_unlock(src);
    EXPECT_EQ(copy_and_read(10), 0x777777u);
    EXPECT_EQ(copy_and_read(10), 0x777777u);
    vxplat_surface_setkey(src, true, 0x111111, 0x111111);   // another key
    EXPECT_EQ(copy_and_read(10), 0u);
    EXPECT_EQ(copy_and_read(9), 0x777777u);
    vxplat_surface_free(src);
    vxplat_surface_free(dst);
}

} // namespace
