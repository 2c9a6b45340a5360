// The dirty rectangles of the screen picture: added by either thread, presented by the
// timer thread.
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"

#include <algorithm>
#include <climits>
#include <mutex>

namespace {

int32_t clampToInt(int64_t v)
{
    // Values outside the int32_t range become its nearest end.
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Even position, and a size that still covers the given rectangle, grown to even.
void evenSpan(int32_t pos, int32_t size, int32_t* outPos, int32_t* outSize)
{
    // The work is in 64 bits so that a size near INT32_MAX cannot overflow. For pos 3 and size 4
    // (3 to 6) the start is 2 and the length (4+1+1)&~1 = 6, covering 2 to 7; for pos 2 and size 3
    // it is 2 and 4.
    int64_t start = int64_t(pos) & ~int64_t(1);
    int64_t length = (int64_t(size) + (pos & 1) + 1) & ~int64_t(1);
    *outPos = clampToInt(start);
    *outSize = clampToInt(length);
}

} // namespace

void AddDrawRect(int32_t x, int32_t y, int32_t w, int32_t h)
{
    DrawRect r;
    evenSpan(x, w, &r.x, &r.w);
    evenSpan(y, h, &r.y, &r.h);
    int index = -1;
    bool firstRefusal = false;
    {
        std::lock_guard<std::mutex> g(DrawRectsMutex);
        for (int i = 0; i < DrawRectCount; i++) {
            const DrawRect& o = DrawRects[i];
            // Only an exact copy is dropped; overlapping rectangles are each kept.
            if (o.x == r.x && o.y == r.y && o.w == r.w && o.h == r.h)
                return;
        }
        if (DrawRectCount < MaxDrawRects) {
            index = DrawRectCount++;
            DrawRects[index] = r;
        } else {
            // Only the first refusal since the last DelDrawRects is logged.
            firstRefusal = !DrawRectsOverflow;
            DrawRectsOverflow = true;
        }
    }
    // Set for a rectangle added or refused, not for a duplicate, which returned above.
    FullPresents = 2;
    // Logging comes after the lock is let go, so LogPrintf never runs under DrawRectsMutex.
    if (index >= 0)
        LogPrintf("AddDrawRect[%2d]: %4d %4d   %4dx%4d", index, r.x, r.y, r.w, r.h);
    else if (firstRefusal)
        LogPrintf("AddDrawRect: Liste voll, %4d %4d   %4dx%4d abgewiesen", r.x, r.y, r.w, r.h);
}

void DelDrawRects()
{
    LogPrintf("DelDrawRects");
    std::lock_guard<std::mutex> g(DrawRectsMutex);
    DrawRectCount = 0;
    DrawRectsOverflow = false;
}

int CopyDrawRects(DrawRect* out, bool* overflow)
{
    std::lock_guard<std::mutex> g(DrawRectsMutex);
    // out must have room for MaxDrawRects entries, the most the list holds.
    std::copy_n(DrawRects, DrawRectCount, out);
    *overflow = DrawRectsOverflow;
    return DrawRectCount;
}

bool ClipRectToBand(const DrawRect& r, int32_t top, int32_t height, DrawRect* out)
{
    // For a band from 100 of height 50 and a rectangle at y 80 with h 40, the second case gives y
    // 100 and h min(120, 150) - 100 = 20.
    int64_t end = int64_t(top) + height;
    int64_t y = r.y, yEnd = int64_t(r.y) + r.h;
    // A rectangle that starts at the band's end lies below it.
    if (y >= top && y < end)
        *out = DrawRect{r.x, r.y, r.w, int32_t(std::min(yEnd, end) - y)};
    else if (y < top && yEnd > top)
        *out = DrawRect{r.x, top, r.w, int32_t(std::min(yEnd, end) - top)};
    else
        return false;
    // A rectangle whose own height is 0 or less gives no height here and so false.
    return out->h > 0;
}

bool ClipDrawRect(int index, int32_t* x, int32_t* y, int32_t* w, int32_t* h, int32_t top, int32_t height)
{
    DrawRect r;
    {
        std::lock_guard<std::mutex> g(DrawRectsMutex);
        // The rectangle is copied under the lock and clipped outside it; the list may change after
        // the copy.
        if (index < 0 || index >= DrawRectCount)
            return false;
        r = DrawRects[index];
    }
    DrawRect c;
    if (!ClipRectToBand(r, top, height, &c))
        return false;
    *x = c.x;
    *y = c.y;
    *w = c.w;
    *h = c.h;
    return true;
}
