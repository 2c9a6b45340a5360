// The point batch: grows by 1000 points and keeps its arrays.
#include <vector>
#include "vexa/core/draw/draw.h"
#include "vexa/core/draw/points_internal.h"

namespace {
// Per-thread batch: xs and ys hold n valid points, and their size is the capacity, which only
// grows, so the arrays are kept from one batch to the next.
struct Batch {
    std::vector<int> xs, ys;
    size_t n = 0;
};
thread_local Batch t_batch;
} // namespace

void vxdraw_beginpoints()
{
    Batch& b = t_batch;
    if (b.xs.empty()) {
        b.xs.resize(1000);
        b.ys.resize(1000);
    }
    b.n = 0;
}

void vxdraw_points_add(int x, int y)
{
    Batch& b = t_batch;
    // When full, both arrays grow by 1000 together, so adding works even before
    // vxdraw_beginpoints; e.g. the 1001st point grows them to 2000.
    if (b.n == b.xs.size()) {
        b.xs.resize(b.n + 1000);
        b.ys.resize(b.n + 1000);
    }
    b.xs[b.n] = x;
    b.ys[b.n] = y;
    ++b.n;
}

void vxdraw_addpoint(vxpxmap* pm, int x, int y)
{
    // Points outside the map are dropped, so a flush passes only pixels inside it.
    if (x < 0 || y < 0 || x >= pm->width || y >= pm->height) return;
    vxdraw_points_add(x, y);
}

void vxdraw_flushpoints(vxpxmap* pm, int colour)
{
    Batch& b = t_batch;
    if (b.n) vxpxmap_setpixels(pm, int(b.n), b.xs.data(), b.ys.data(), colour);
    b.n = 0;
}
