// The congratulation banner: the text (BannerText, set by SetCongratulationBanner) runs
// from right to left through the playing field in the "right" sheet, letter by letter
// along a sine wave, and starts again at the field's right edge once it has left.
//
// The edition record gives the field and whether the start button runs first
// (bannerStartButton: D2, D3). Runs on the frame timer's thread.
#pragma once

#include <cstdint>

// The banner phase's handler (kind: 1 frame step moves the text by BannerSpeed, 2 draws
// it, 3 a logic tick does nothing beyond the start button). The phase never ends by
// itself.
void DrawBanner(int kind);
// The y of a banner letter drawn at x in the field (the wave's height added when
// BannerWave is set).
int32_t BannerLetterY(int32_t x);
