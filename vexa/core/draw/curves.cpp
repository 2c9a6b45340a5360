// Arcs, ellipses and circles, outlined and filled.
#include <algorithm>
#include <cmath>
#include "vexa/core/draw/draw.h"
#include "vexa/core/llgui/screen.h"
#include "vexa/core/llgui/server.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Bound on the steps of one curve, so that a huge radius or angle range cannot hang.
constexpr double kMaxSteps = double(1 << 22);

// Truncation toward zero, safe for values beyond the int range.
int T(double v)
{
    if (!(v > -2147483648.0)) return INT32_MIN;
    if (!(v < 2147483647.0)) return INT32_MAX;
    return int(v);
}

double boundedstep(double from, double to, double step)
{
    if (to > from && (to - from) / step > kMaxSteps) return (to - from) / kMaxSteps;
    return step;
}

} // namespace

void vxdraw_arc(vxpxmap* pm, int x, int y, int rx, int ry, int from, int to, int colour)
{
    if (rx <= 0 || ry <= 0) return;
    double a = from * kPi / 180, b = to * kPi / 180;
    double step = boundedstep(a, b, kPi / (12.0 * rx));
    vxdraw_beginpoints();
    for (double t = a; t <= b; t += step)
        vxdraw_addpoint(pm, T(double(x) + T(rx * std::cos(t) + 0.5)), T(double(y) + T(ry * std::sin(t) + 0.5)));
    vxdraw_flushpoints(pm, colour);
}

void vxdraw_ellipse(vxpxmap* pm, int x, int y, int rx, int ry, int colour)
{
    vxdraw_arc(pm, x, y, rx, ry, 0, 360, colour);
}

void vxdraw_circle(vxpxmap* pm, int x, int y, int r, int colour)
{
    if (r <= 0) return;
    if (pm->format == vxpxmap_server && vxllgui_servercircle(pm, x, y, r, colour)) {
        if (pm->mirror) {
            vxllgui_screencolor(colour);
            vxllgui_screencircle(x, y, r);
        }
        return;
    }
    vxdraw_ellipse(pm, x, y, r, r, colour);
}

void vxdraw_fillcircle(vxpxmap* pm, int x, int y, int r, int colour)
{
    if (r < 0) return;
    if (r == 0) {
        vxdraw_line(pm, x, y, x, y, colour);   // the point, and the pen there
        return;
    }
    double step = boundedstep(kPi / 2, 3 * kPi / 2, kPi / (12.0 * r));
    for (double t = kPi / 2; t <= 3 * kPi / 2; t += step) {
        double d = r * std::cos(t);
        int row = T(y + r * std::sin(t) + 0.5);
        vxdraw_line(pm, T(x + d + 0.5), row, T(x - d + 0.5), row, colour);
    }
}

void vxdraw_fillellipse(vxpxmap* pm, int x, int y, int rx, int ry, int colour)
{
    if (rx < 0 || ry < 0) return;
    // A flat ellipse is its one line: vertical for rx 0, horizontal for ry 0, a point for both.
    // (Ends in 64 bits: a centre near the int range's edge must not wrap.)
    if (rx == 0 || ry == 0) {
        auto at = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        vxdraw_line(pm, at(int64_t(x) + rx), at(int64_t(y) + ry), at(int64_t(x) - rx), at(int64_t(y) - ry), colour);
        return;
    }
    int m = std::max(rx, ry);
    double step = boundedstep(kPi / 2, 3 * kPi / 2, kPi / (4.0 * m));
    for (double t = kPi / 2; t <= 3 * kPi / 2; t += step) {
        double g = rx * std::cos(t);
        int row = T(y + ry * std::sin(t));
        vxdraw_line(pm, T(x + g), row, T(x - g), row, colour);
    }
}
