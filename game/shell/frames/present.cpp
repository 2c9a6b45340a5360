// Presents of the screen picture into the main window, per window mode: unscaled (1, 2,
// 3, 8) with the curtain's panels or the dirty rectangles, or stretched to the window's
// picture size (4: 512 x 384, 5: 256 x 192, 6 and 7: the fitted size).
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/window/llwindow.h"

#include <algorithm>

namespace {

// The size the whole picture is stretched to in the window; false when it is presented
// unscaled.
bool stretchedSize(int32_t mode, int32_t* w, int32_t* h)
{
    // Modes 4 and 5 scale the picture by one half and one quarter; modes 6 and 7 stretch only once
    // both fitted dimensions are above zero, and otherwise fall back to the unscaled present.
    switch (mode) {
    case 4:
        *w = GameScreenWidth / 2;
        *h = GameScreenHeight / 2;
        return true;
    case 5:
        *w = GameScreenWidth / 4;
        *h = GameScreenHeight / 4;
        return true;
    case 6:
    case 7:
        *w = FittedWidth.load();
        *h = FittedHeight.load();
        return *w > 0 && *h > 0;
    default:
        return false;
    }
}

// PresentBand reads the window, picture, origin and wait flag once into a Band, so every blit of
// one present uses the same values.
struct Band {
    vxllgui_window* win;
    vxImage* picture;
    int32_t ox, oy;   // ScreenOrigin
    int32_t top, height;
    bool wait;
};

void show(const Band& b, vxImage* image, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx, int32_t srcy)
{
    vxllgui_showimage(b.win, &image->pxmap, b.ox + x, b.oy + y, w, h, srcx, srcy, b.wait);
}

void stretch(const Band& b, vxImage* image, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
             int32_t srcy, int32_t dstw, int32_t dsth)
{
    // A destination of zero width or height is skipped, as a thin panel scaled down can give.
    if (dstw > 0 && dsth > 0)
        vxllgui_blitsurface(b.win, &image->pxmap, b.ox + x, b.oy + y, w, h, srcx, srcy, dstw, dsth, b.wait);
}

void presentStretched(const Band& b, int32_t tw, int32_t th, bool curtain, int32_t panel)
{
    // Both edges of the band are scaled before subtracting, so neighbouring bands meet without a
    // gap; with th 384 and the lower half (top 384, height 384), y0 is 192 and dh is 192.
    int32_t y0 = b.top * th / GameScreenHeight;
    int32_t dh = (b.top + b.height) * th / GameScreenHeight - y0;
    if (!curtain) {
        stretch(b, b.picture, 0, y0, GameScreenWidth, b.height, 0, b.top, tw, dh);
        return;
    }
    // The middle gets tw - 2 * pw, so the two scaled panels and the picture fill exactly tw
    // columns.
    int32_t pw = panel * tw / GameScreenWidth;
    if (panel > 0) {
        stretch(b, &CurtainBlack, 0, y0, panel, b.height, 0, 0, pw, dh);
        stretch(b, &CurtainBlack, tw - pw, y0, panel, b.height, 0, 0, pw, dh);
    }
    int32_t middle = GameScreenWidth - 2 * panel;
    if (middle > 0)
        stretch(b, b.picture, pw, y0, middle, b.height, panel, b.top, tw - 2 * pw, dh);
}

void countFullPresentDown()
{
    int32_t f = FullPresents.load();
    // Lowers the count by one, never below zero, retrying when another thread changed it in
    // between.
    while (f > 0 && !FullPresents.compare_exchange_weak(f, f - 1)) {
    }
}

} // namespace

void PresentBand(int32_t top, int32_t height, bool countsFull)
{
    Band b{PresentWindow.load(), ScreenPicture.load(), ScreenOrigin.x.load(), ScreenOrigin.y.load(),
           top, height, WaitAfterPresent.load()};
    if (!b.win || !b.picture)
        return;
    bool curtain = CurtainRunning.load();
    // The panels never reach past the middle, and a position below 0 is an open curtain.
    int32_t panel = std::clamp(CurtainPos.load(), 0, GameScreenWidth / 2);

    int32_t tw, th;
    if (stretchedSize(WinMode.load(), &tw, &th)) {
        presentStretched(b, tw, th, curtain, panel);
        return;
    }
    if (curtain) {
        if (panel > 0) {
            // Black panels cover both edges; the middle shows the picture's own columns, and a
            // panel of half the width leaves no middle.
            show(b, &CurtainBlack, 0, top, panel, height, 0, 0);
            show(b, &CurtainBlack, GameScreenWidth - panel, top, panel, height, 0, 0);
        }
        int32_t middle = GameScreenWidth - 2 * panel;
        if (middle > 0)
            show(b, b.picture, panel, top, middle, height, panel, top);
        return;
    }
    DrawRect rects[MaxDrawRects];
    bool overflow = false;
    int n = CopyDrawRects(rects, &overflow);
    // The whole band is shown while full presents are pending, when there are no rectangles, or
    // after one was refused; only a band with countsFull uses up a pending full present.
    if (FullPresents.load() != 0 || n == 0 || overflow) {
        show(b, b.picture, 0, top, GameScreenWidth, height, 0, top);
        if (countsFull)
            countFullPresentDown();
        return;
    }
    // Otherwise only the dirty rectangles are shown, each cut to the band and skipped when outside
    // it.
    for (int i = 0; i < n; i++) {
        DrawRect c;
        if (ClipRectToBand(rects[i], top, height, &c))
            show(b, b.picture, c.x, c.y, c.w, c.h, c.x, c.y);
    }
}
