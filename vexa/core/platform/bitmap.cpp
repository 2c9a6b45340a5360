// Software bitmaps: allocation, clipping, raster copies, fills, lines and ellipses.
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"
#include "vexa/core/platform/stretchrow.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

// A side of 0 or less is accepted as an empty bitmap. Otherwise each side is capped at
// vxplat_maxside and the pixel count at vxplat_maxpixels. The product is taken in 64 bits, so 2^20
// x 2^20 cannot overflow before it is compared.
bool vxplat_size_ok(int64_t w, int64_t h)
{
    if (w <= 0 || h <= 0) return true;
    return w <= vxplat_maxside && h <= vxplat_maxside && w * h <= vxplat_maxpixels;
}

vxplat_bitmap* vxplat_bitmap_create(int w, int h, int align)
{
    // An oversized request returns null before anything is allocated, so callers never get a
    // partly made bitmap.
    if (!vxplat_size_ok(w, h)) return nullptr;
    vxplat_bitmap* b = new (std::nothrow) vxplat_bitmap;
    if (!b) return nullptr;
    // An empty bitmap keeps w, h and stride at 0 and px null; every operation below returns early
    // on a null px.
    if (w <= 0 || h <= 0) return b;
    if (align < 1) align = 1;
    // The stride rounds w up to a multiple of align: w 10 with align 8 gives (10 + 7) / 8 * 8 = 16
    // pixels a row. calloc zero-fills, so the pixels and the padding start black.
    size_t stride = (size_t(w) + size_t(align) - 1) / size_t(align) * size_t(align);
    b->px = static_cast<uint32_t*>(std::calloc(stride * size_t(h), sizeof(uint32_t)));
    if (!b->px) {
        delete b;
        return nullptr;
    }
    b->w = w;
    b->h = h;
    b->stride = int32_t(stride);
    return b;
}

void vxplat_bitmap_free(vxplat_bitmap* b)
{
    // Freeing null does nothing, so callers may pass an optional bitmap such as the stretch's
    // copy.
    if (!b) return;
    std::free(b->px);
    delete b;
}

bool vxplat_cliprect(int areaw, int areah, int& x, int& y, int& w, int& h)
{
    // The intersection is taken in 64 bits so x + w cannot overflow int. For example, x -5, w 20
    // in an area 10 wide gives x1 0 and x2 10, so x 0 and w 10.
    int64_t x1 = std::max<int64_t>(x, 0), y1 = std::max<int64_t>(y, 0);
    int64_t x2 = std::min<int64_t>(int64_t(x) + w, areaw), y2 = std::min<int64_t>(int64_t(y) + h, areah);
    if (x2 <= x1 || y2 <= y1) return false;
    x = int(x1); y = int(y1); w = int(x2 - x1); h = int(y2 - y1);
    return true;
}

bool vxplat_clip(int dstw, int dsth, int srcw, int srch, int& x, int& y, int& w, int& h,
                 int& sx, int& sy)
{
    if (w <= 0 || h <= 0) return false;
    int64_t X = x, Y = y, W = w, H = h, SX = sx, SY = sy;
    // Source edges are clipped first. A negative sx shrinks the width and moves the target right
    // by the same amount, so target and source pixels stay paired.
    if (SX < 0) { W += SX; X -= SX; SX = 0; }
    if (SY < 0) { H += SY; Y -= SY; SY = 0; }
    if (X < 0) { W += X; SX -= X; X = 0; }
    if (Y < 0) { H += Y; SY -= Y; Y = 0; }
    // For example, x -3, sx 2, w 10, srcw 8: the target clip gives W 7 and SX 5, then W = min(7, 8
    // - 5, dstw - 0) = 3.
    W = std::min<int64_t>({W, int64_t(srcw) - SX, int64_t(dstw) - X});
    H = std::min<int64_t>({H, int64_t(srch) - SY, int64_t(dsth) - Y});
    if (W <= 0 || H <= 0) return false;
    x = int(X); y = int(Y); w = int(W); h = int(H); sx = int(SX); sy = int(SY);
    return true;
}

void vxplat_row_copy(uint32_t* dst, const uint32_t* src, size_t n)
{
    // memmove, not memcpy, because rows of one bitmap may overlap when it is copied onto itself.
    std::memmove(dst, src, n * sizeof(uint32_t));
}

void vxplat_bitmap_blit(vxplat_bitmap* dst, int x, int y, int w, int h,
                        const vxplat_bitmap* src, int sx, int sy, int rop)
{
    if (!dst || !src || !dst->px || !src->px) return;
    if (!vxplat_clip(dst->w, dst->h, src->w, src->h, x, y, w, h, sx, sy)) return;
    // Within one bitmap, when the target starts below the source (or on the same row to its
    // right), rows run bottom up. That way each source row is read before a target row overwrites
    // it.
    bool backwards = dst == src && (y > sy || (y == sy && x > sx));
    for (int jj = 0; jj < h; ++jj) {
        int j = backwards ? h - 1 - jj : jj;
        uint32_t* d = dst->px + size_t(y + j) * size_t(dst->stride) + x;
        const uint32_t* s = src->px + size_t(sy + j) * size_t(src->stride) + sx;
        switch (rop) {
        case vxrop_and:
            for (int i = 0; i < w; ++i) d[i] &= s[i];
            break;
        case vxrop_or:
            for (int i = 0; i < w; ++i) d[i] |= s[i];
            break;
        default:
            vxplat_row_copy(d, s, size_t(w));
            break;
        }
    }
}

void vxplat_bitmap_blitkey(vxplat_bitmap* dst, int x, int y, int w, int h,
                           const vxplat_bitmap* src, int sx, int sy, uint32_t key)
{
    if (!dst || !src || !dst->px || !src->px) return;
    if (!vxplat_clip(dst->w, dst->h, src->w, src->h, x, y, w, h, sx, sy)) return;
    // The row is copied to tmp before the keyed write, so an overlap within a row cannot feed
    // written pixels back in. Rows run bottom up when the target is lower.
    if (dst == src) {
        // Overlapping keyed copy: go through a row buffer.
        uint32_t* tmp = static_cast<uint32_t*>(std::malloc(size_t(w) * sizeof(uint32_t)));
        // If the row buffer cannot be allocated, nothing is drawn.
        if (!tmp) return;
        bool backwards = y > sy;
        for (int jj = 0; jj < h; ++jj) {
            int j = backwards ? h - 1 - jj : jj;
            std::memcpy(tmp, src->px + size_t(sy + j) * size_t(src->stride) + sx, size_t(w) * 4);
            vxplat_row_keycopy(dst->px + size_t(y + j) * size_t(dst->stride) + x, tmp, size_t(w), key);
        }
        std::free(tmp);
        return;
    }
    for (int j = 0; j < h; ++j)
        vxplat_row_keycopy(dst->px + size_t(y + j) * size_t(dst->stride) + x,
                           src->px + size_t(sy + j) * size_t(src->stride) + sx, size_t(w), key);
}

namespace {

// The nearest source pixel of each target pixel in the target rows j0..j1 and columns
// i0..i1 (both inside the target): the source column of each target column is worked
// out once, and a target row whose source row is the one of the row above is a copy of
// that row. row(y0) is the source row y0; colour(row, x0) its pixel x0 as 0x00RRGGBB.
template <class Row, class Colour>
void stretch_nearest(vxplat_bitmap* dst, int x, int y, int w, int h, int srcw, int srch, Row row, Colour colour,
                     int sx, int sy, int sw, int sh, int64_t j0, int64_t j1, int64_t i0, int64_t i1)
{
    // The column table is kept per thread and reused, so repeated stretches do not allocate anew.
    thread_local std::vector<int64_t> columns;
    columns.resize(size_t(i1 - i0));
    for (int64_t i = i0; i < i1; ++i) {
        // The source column is sx + i * sw / w. With sw 4 and w 8, columns i 0..7 read
        // 0,0,1,1,2,2,3,3 (plus sx). Columns outside the source are marked -1, and the target
        // pixel there is left as it was.
        int64_t x0 = sx + i * sw / w;
        columns[size_t(i - i0)] = x0 >= 0 && x0 < srcw ? x0 : -1;
    }
    // A row with columns outside the source keeps target pixels of its own: no copies.
    bool whole = std::find(columns.begin(), columns.end(), int64_t(-1)) == columns.end();
    const uint32_t* lastRow = nullptr;
    int64_t lastY = -1;
    for (int64_t j = j0; j < j1; ++j) {
        int64_t y0 = sy + j * sh / h;
        uint32_t* drow = dst->px + size_t(int64_t(y) + j) * size_t(dst->stride) + size_t(int64_t(x) + i0);
        // A target row with no source row is left untouched. lastRow is cleared so the next row is
        // not copied from a row further up.
        if (y0 < 0 || y0 >= srch) {
            lastRow = nullptr;
            continue;
        }
        // Consecutive target rows that map to the same source row copy the previous target row.
        // lastRow is set only when every column is inside the source, so the copy never writes
        // over pixels that must be kept.
        if (lastRow && y0 == lastY) {
            std::memcpy(drow, lastRow, size_t(i1 - i0) * 4);
            continue;
        }
        auto srow = row(y0);
        for (size_t k = 0; k < columns.size(); ++k)
            if (columns[k] >= 0)
                drow[k] = colour(srow, columns[k]);
        lastRow = whole ? drow : nullptr;
        lastY = y0;
    }
}

// The target rows and columns of a stretch that lie inside the target; false when none.
bool stretch_span(const vxplat_bitmap* dst, int x, int y, int w, int h, int64_t* j0, int64_t* j1, int64_t* i0,
                  int64_t* i1)
{
    // Bounds in 64 bits: -x of the smallest int is not an int.
    *j0 = std::max<int64_t>(0, -int64_t(y));
    *j1 = std::min<int64_t>(h, int64_t(dst->h) - y);
    *i0 = std::max<int64_t>(0, -int64_t(x));
    *i1 = std::min<int64_t>(w, int64_t(dst->w) - x);
    // j0..j1 and i0..i1 are offsets into the w x h target rectangle. They are not bitmap
    // coordinates.
    return *j1 > *j0 && *i1 > *i0;
}

} // namespace

void vxplat_bitmap_stretch(vxplat_bitmap* dst, int x, int y, int w, int h,
                           const vxplat_bitmap* src, int sx, int sy, int sw, int sh,
                           bool halftone)
{
    if (!dst || !src || !dst->px || !src->px || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    // Source and target may be the same bitmap: read from a copy then.
    vxplat_bitmap* copy = nullptr;
    // A stretch of a bitmap onto itself reads from a full copy, since target writes would
    // otherwise change source rows still to be read.
    if (dst == src) {
        copy = vxplat_bitmap_create(src->w, src->h);
        if (!copy) return;
        vxplat_bitmap_blit(copy, 0, 0, src->w, src->h, src, 0, 0, vxrop_copy);
        src = copy;
    }
    // Only the target pixels inside the target are visited.
    int64_t j0, j1, i0, i1;
    // vxplat_bitmap_free accepts the null copy, so this exit works whether or not a copy was made.
    if (!stretch_span(dst, x, y, w, h, &j0, &j1, &i0, &i1)) {
        vxplat_bitmap_free(copy);
        return;
    }
    if (!halftone) {
        stretch_nearest(
            dst, x, y, w, h, src->w, src->h, [&](int64_t y0) { return src->px + size_t(y0) * size_t(src->stride); },
            [](const uint32_t* row, int64_t x0) { return row[x0]; }, sx, sy, sw, sh, j0, j1, i0, i1);
        vxplat_bitmap_free(copy);
        return;
    }
    for (int64_t j = j0; j < j1; ++j) {
        int64_t ty = int64_t(y) + j;
        if (ty < 0 || ty >= dst->h) continue;
        int64_t y0 = sy + j * sh / h;
        // Each target pixel averages the source box [x0, x1) x [y0, y1), at least one pixel each
        // way. Enlarging (sw 2, w 4) at i 0 gives x0 = x1 = 0, widened to 1. Shrinking (sw 8, w 2)
        // gives x0 0 and x1 4.
        int64_t y1 = sy + (j + 1) * sh / h;
        if (y1 <= y0) y1 = y0 + 1;
        uint32_t* drow = dst->px + size_t(ty) * size_t(dst->stride);
        for (int64_t i = i0; i < i1; ++i) {
            int64_t tx = int64_t(x) + i;
            if (tx < 0 || tx >= dst->w) continue;
            int64_t x0 = sx + i * sw / w;
            int64_t x1 = sx + (i + 1) * sw / w;
            if (x1 <= x0) x1 = x0 + 1;
            if (!halftone) {
                if (x0 >= 0 && x0 < src->w && y0 >= 0 && y0 < src->h)
                    drow[tx] = src->px[size_t(y0) * size_t(src->stride) + size_t(x0)];
                continue;
            }
            // Each channel is summed separately in 64 bits. The box is clipped to the source, so n
            // may be 0 and that target pixel is left unchanged. The division truncates, and the
            // top byte stays 0.
            uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int64_t v = std::max<int64_t>(y0, 0); v < std::min<int64_t>(y1, src->h); ++v) {
                const uint32_t* s = src->px + size_t(v) * size_t(src->stride);
                for (int64_t u = std::max<int64_t>(x0, 0); u < std::min<int64_t>(x1, src->w); ++u) {
                    uint32_t p = s[u];
                    r += (p >> 16) & 0xFF; g += (p >> 8) & 0xFF; b += p & 0xFF; ++n;
                }
            }
            if (n) drow[tx] = uint32_t((r / n) << 16 | (g / n) << 8 | (b / n));
        }
    }
    vxplat_bitmap_free(copy);
}

void vxplat_bitmap_blitindexed(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_indexed* src, int sx,
                               int sy, bool usekey)
{
    if (!dst || !src || !dst->px || !src->px || !src->palette) return;
    if (!vxplat_clip(dst->w, dst->h, src->w, src->h, x, y, w, h, sx, sy)) return;
    // The clipped rectangle is passed as pointers to its first target and source pixels, with each
    // bitmap's own stride.
    vxplat_rect_indexed(dst->px + size_t(y) * size_t(dst->stride) + x, size_t(dst->stride),
                        src->px + size_t(sy) * size_t(src->stride) + sx, size_t(src->stride), size_t(w), size_t(h),
                        src->palette, usekey);
}

void vxplat_bitmap_stretchindexed(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_indexed* src,
                                  int sx, int sy, int sw, int sh)
{
    if (!dst || !src || !dst->px || !src->px || !src->palette || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    int64_t j0, j1, i0, i1;
    if (!stretch_span(dst, x, y, w, h, &j0, &j1, &i0, &i1)) return;
    const uint32_t* palette = src->palette;
    // The same nearest-pixel walk serves 8-bit rows, because the row and colour lambdas are
    // template parameters. Here the colour is the palette entry of the index byte.
    stretch_nearest(
        dst, x, y, w, h, src->w, src->h, [&](int64_t y0) { return src->px + size_t(y0) * size_t(src->stride); },
        [palette](const uint8_t* row, int64_t x0) { return palette[row[x0]]; }, sx, sy, sw, sh, j0, j1, i0, i1);
}

bool vxplat_row_copychanged(uint32_t* dst, const uint32_t* src, int n, int* lo, int* hi)
{
    // memcmp first rules out an identical row. After it, both scans below are certain to stop at a
    // differing pixel inside the row.
    if (n <= 0 || std::memcmp(dst, src, size_t(n) * 4) == 0)
        return false;
    int a = 0, b = n;
    while (dst[a] == src[a])
        a++;
    while (dst[b - 1] == src[b - 1])
        b--;
    // For example, a row of 8 that differs at 3 and 5 gives a 3 and b 6. Pixels 3 through 5 are
    // copied (the equal pixel 4 included), and lo 3, hi 6.
    std::memcpy(dst + a, src + a, size_t(b - a) * 4);
    *lo = a;
    *hi = b;
    return true;
}

bool vxplat_bitmap_stretchchanged(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_bitmap* src,
                                  int sx, int sy, int sw, int sh, int* cx, int* cy, int* cw, int* ch)
{
    if (!dst || !src || !dst->px || !src->px || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return false;
    int64_t j0, j1, i0, i1;
    if (!stretch_span(dst, x, y, w, h, &j0, &j1, &i0, &i1))
        return false;
    // The source column of each target column; -1 where the source does not reach.
    thread_local vxplat_stretchcols columns;
    int n = int(i1 - i0);
    // The column table is built only for the n target columns that lie inside dst, starting at
    // offset i0.
    vxplat_stretchcols_make(&columns, sx, sw, w, i0, n, src->w);
    // Rows of target row j: its pixels in the target and its source row (null where the
    // source does not reach: black).
    auto target = [&](int64_t j) {
        return dst->px + size_t(int64_t(y) + j) * size_t(dst->stride) + size_t(int64_t(x) + i0);
    };
    auto source = [&](int64_t j) -> const uint32_t* {
        int64_t y0 = sy + j * sh / h;
        return y0 >= 0 && y0 < src->h ? src->px + size_t(y0) * size_t(src->stride) : nullptr;
    };
    // The first differing pixel of a row from `from` on, and one past its last.
    auto first = [&](const uint32_t* d, const uint32_t* s, int from) {
        if (s)
            return vxplat_stretchrow_first(d, s, columns, from);
        // Where the source does not reach, the target row is compared with black (0).
        while (from < n && d[from] == 0)
            from++;
        return from;
    };
    auto end = [&](const uint32_t* d, const uint32_t* s, int from) {
        if (s)
            return vxplat_stretchrow_end(d, s, columns, from);
        int k = n;
        while (k > from && d[k - 1] == 0)
            k--;
        return k;
    };
    auto write = [&](uint32_t* d, const uint32_t* s, int from, int to) {
        if (s)
            vxplat_stretchrow_write(d, s, columns, from, to);
        else
            std::fill(d + from, d + to, 0u);
    };
    // A picture unlike the one the target holds (every 16th row compared, most differ) is
    // written whole without comparing each pixel; else each row from its first to its last
    // differing pixel.
    int sampled = 0, differ = 0;
    // Every 16th row from j0 is sampled. For 100 rows that is j0, j0 + 16, ..., j0 + 96: 7
    // samples. If 4 or more of them differ, every row is written whole.
    for (int64_t j = j0; j < j1; j += 16) {
        sampled++;
        differ += first(target(j), source(j), 0) < n;
    }
    // When everything is rewritten, the reported box is the whole clipped target span, even if
    // some rows were already equal.
    if (differ * 2 > sampled) {
        for (int64_t j = j0; j < j1; ++j)
            write(target(j), source(j), 0, n);
        *cx = int(int64_t(x) + i0);
        *cy = int(int64_t(y) + j0);
        *cw = n;
        *ch = int(j1 - j0);
        return true;
    }
    int left = INT32_MAX, right = -1, top = -1, bottom = -1;
    for (int64_t j = j0; j < j1; ++j) {
        uint32_t* d = target(j);
        const uint32_t* s = source(j);
        // lo == n means the row has no difference and is skipped. Otherwise end searches from lo +
        // 1, since pixel lo is known to differ.
        int lo = first(d, s, 0);
        if (lo == n)
            continue;
        int hi = end(d, s, lo + 1);
        write(d, s, lo, hi);
        // left and right gather the widest column range over all changed rows. top and bottom are
        // the first changed row and one past the last, as offsets added to y.
        left = std::min(left, lo);
        right = std::max(right, hi);
        if (top < 0)
            top = int(j);
        bottom = int(j) + 1;
    }
    if (top < 0)
        return false;
    *cx = int(int64_t(x) + i0) + left;
    *cy = int(int64_t(y) + top);
    *cw = right - left;
    *ch = bottom - top;
    return true;
}

void vxplat_bitmap_fill(vxplat_bitmap* b, int x, int y, int w, int h, uint32_t colour)
{
    // The fill is clipped to the bitmap first, so a rectangle partly or wholly outside it is
    // trimmed or skipped.
    if (!b || !b->px || !vxplat_cliprect(b->w, b->h, x, y, w, h)) return;
    for (int j = 0; j < h; ++j)
        vxplat_row_fill(b->px + size_t(y + j) * size_t(b->stride) + x, size_t(w), colour);
}

void vxplat_bitmap_setpixel(vxplat_bitmap* b, int x, int y, uint32_t colour)
{
    if (!b || !b->px || x < 0 || y < 0 || x >= b->w || y >= b->h) return;
    b->px[size_t(y) * size_t(b->stride) + size_t(x)] = colour;
}

int64_t vxplat_bitmap_getpixel(const vxplat_bitmap* b, int x, int y)
{
    // The return is 64 bits wide so that every 32-bit pixel and the -1 for outside stay distinct.
    if (!b || !b->px || x < 0 || y < 0 || x >= b->w || y >= b->h) return -1;
    return b->px[size_t(y) * size_t(b->stride) + size_t(x)];
}

void vxplat_bitmap_line(vxplat_bitmap* b, int x1, int y1, int x2, int y2, uint32_t colour)
{
    if (!b || !b->px) return;
    // dy is kept negative, as in the error form of Bresenham's line. The differences are taken in
    // 64 bits so that endpoints at int's extremes do not overflow.
    int64_t dx = std::abs(int64_t(x2) - x1), dy = -std::abs(int64_t(y2) - y1);
    int sxs = x1 < x2 ? 1 : -1, sys = y1 < y2 ? 1 : -1;
    int64_t n = std::max(dx, -dy);   // steps; the major coordinate moves one pixel a step
    // Above 65536 steps, stepping every pixel would cost time for the whole length. Instead, only
    // the k whose major coordinate falls inside the bitmap are visited.
    if (n > 65536) {
        // A line far longer than any bitmap: only the steps whose major coordinate lies
        // inside the bitmap are visited, the minor one rounded from the exact slope.
        bool xmajor = dx >= -dy;
        int64_t major0 = xmajor ? x1 : y1, minor0 = xmajor ? y1 : x1;
        int64_t limit = xmajor ? b->w : b->h, run = xmajor ? -dy : dx;
        int step = xmajor ? sxs : sys, mstep = xmajor ? sys : sxs;
        // With step +1, major0 + k lies in [0, limit - 1] when k is in [-major0, limit - 1 -
        // major0]; step -1 mirrors this. Capping kb at n - 1 leaves out the end point, as the
        // short path does.
        int64_t ka = step > 0 ? -major0 : major0 - (limit - 1);
        int64_t kb = step > 0 ? limit - 1 - major0 : major0;
        ka = std::max<int64_t>(ka, 0);
        kb = std::min<int64_t>(kb, n - 1);
        for (int64_t k = ka; k <= kb; ++k) {
            // m = round(k * run / n), with halves rounded up, worked out in 128 bits since k * run
            // can pass 2^63. For example, k 1, run 1, n 2 gives (2 + 2) / 4 = 1.
            int64_t m = int64_t((__int128(2) * k * run + n) / (__int128(2) * n));
            int64_t x = xmajor ? major0 + k * step : minor0 + m * mstep;
            int64_t y = xmajor ? minor0 + m * mstep : major0 + k * step;
            if (x >= 0 && y >= 0 && x < b->w && y < b->h)
                b->px[size_t(y) * size_t(b->stride) + size_t(x)] = colour;
        }
        return;
    }
    int64_t err = dx + dy;
    int64_t x = x1, y = y1;
    // The loop stops on reaching (x2, y2) before plotting it. Points outside the bitmap are
    // stepped over without drawing. A diagonal step moves both x and y in one pass.
    while (!(x == x2 && y == y2)) {
        if (x >= 0 && y >= 0 && x < b->w && y < b->h)
            b->px[size_t(y) * size_t(b->stride) + size_t(x)] = colour;
        int64_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sxs; }
        if (e2 <= dx) { err += dx; y += sys; }
    }
}

void vxplat_bitmap_ellipse(vxplat_bitmap* b, int cx, int cy, int rx, int ry, uint32_t colour)
{
    // The radius limit of 2^15 keeps a2 * b2 at or below 2^60, and the decision terms built from
    // it, within int64.
    if (!b || !b->px || rx <= 0 || ry <= 0 || rx > vxplat_maxradius || ry > vxplat_maxradius) return;
    // Each point is mirrored into four quadrants. setpixel clips each one, and points on an axis
    // are simply set twice.
    auto plot4 = [&](int64_t x, int64_t y) {
        vxplat_bitmap_setpixel(b, int(cx + x), int(cy + y), colour);
        vxplat_bitmap_setpixel(b, int(cx - x), int(cy + y), colour);
        vxplat_bitmap_setpixel(b, int(cx + x), int(cy - y), colour);
        vxplat_bitmap_setpixel(b, int(cx - x), int(cy - y), colour);
    };
    // Midpoint ellipse, in integers.
    int64_t a2 = int64_t(rx) * rx, b2 = int64_t(ry) * ry;
    int64_t x = 0, y = ry;
    int64_t px = 0, py = 2 * a2 * y;
    int64_t p = b2 - a2 * ry + a2 / 4;
    // First region: while the slope is shallower than -1 (px < py), x steps every time and the
    // decision p chooses when y steps down.
    while (px < py) {
        plot4(x, y);
        ++x;
        px += 2 * b2;
        if (p < 0) p += b2 + px;
        else { --y; py -= 2 * a2; p += b2 + px - py; }
    }
    // Second region: the decision is restarted at the midpoint (x + 1/2, y - 1). From here y steps
    // every time down to 0, and p chooses when x steps out.
    p = b2 * (2 * x + 1) * (2 * x + 1) / 4 + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        plot4(x, y);
        --y;
        py -= 2 * a2;
        if (p > 0) p += a2 - py;
        else { ++x; px += 2 * b2; p += a2 - py + px; }
    }
}
