// The congratulation banner.
#include "game/d1/common/banner.h"

#include "game/d1/common/glyphs.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double WaveHeight = 30.0;
constexpr double WaveLength = 300.0;   // pixels of half a wave
constexpr int32_t RestartSpeed = 5;
} // namespace

// Centred in the field; with the wave on a sine of up to 30 pixels is added, its phase moving the
// crest: x plus phase of 150 gives sin(pi/2), so 30 more.
int32_t BannerLetterY(int32_t x)
{
    int32_t y = (CurrentEdition().field.h - chs_ys.load()) / 2;
    if (BannerWave.load())
        y += int32_t(WaveHeight * std::sin((x + BannerPhase.load()) * Pi / WaveLength) + 0.5);
    return y;
}

void DrawBanner(int kind)
{
    const GameEdition& e = CurrentEdition();
    if (e.bannerStartButton)
        UpdateStartButton(kind);
    // A step frame only moves the text left by the speed; nothing is drawn and the phase stays.
    if (kind == GameFrameStep) {
        BannerX -= BannerSpeed.load();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    int32_t w = e.field.w, cx = chs_xs.load();
    FieldBuffer.put(&FieldBackground, 0, 0);
    bool drawn = false;
    int32_t x = BannerX.load();
    size_t length = strnlen(BannerText, sizeof BannerText);
    for (size_t i = 0; i < length; i++, x += cx) {
        // Blanks are skipped, as is a letter wholly outside the field: ending at or left of 0, or
        // starting at or past the width w.
        if (BannerText[i] == ' ' || x <= -cx || x >= w)
            continue;
        DrawGlyph((unsigned char)BannerText[i], x, BannerLetterY(x), &RightSheet);
        drawn = true;
    }
    EndFieldFrame();
    // No letter drawn (the text has left the field, or is empty or all blanks): it restarts at the
    // right edge, speed 5 if stopped or reversed, wave on.
    if (!drawn) {
        BannerX = w - 1;
        if (BannerSpeed.load() <= 0)
            BannerSpeed = RestartSpeed;
        BannerWave = true;
        BannerPhase = 0;
    }
    // Also runs after the reset, so a restarted banner's next frame has phase 1.
    BannerPhase = BannerPhase.load() + 1;
}
