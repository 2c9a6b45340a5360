// The selected player's animal in its box on the menu, and its effect picture.
#include "game/shell/menu/menu.h"

#include "game/shell/log.h"
#include "game/shell/picturefile.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"
#include "vexa/core/llgui/directx.h"

#include <algorithm>
#include <cmath>
#include <string>

// Composes the selected player's animal into a fixed 360 x 238 box of the menu picture, and swaps
// in an effect picture while the effect runs. LoadAvatarPictureFor saves the menu's pixels under
// the box once per rebuild. It lays the stretched, framed animal over a copy of them into the
// normal or effect picture and sets AvatarRedraw. DrawAvatarPicture, on the frame timer's thread,
// then puts the effect picture while MenuAvatarEffectTicks is non-zero and the normal one
// otherwise. CheckAvatarEffect starts a 1000-tick effect from a press on the middle of the animal,
// and StepAvatarEffect counts it down.
std::atomic<int32_t> MenuAvatarEffectTicks{0};
std::atomic<bool> AvatarEffectAvailable{false};
std::atomic<bool> AvatarRedraw{false};

namespace {

constexpr int32_t BoxX = 222, BoxY = 310, BoxW = 360, BoxH = 238;
constexpr int32_t FrameColour = 0x00C0C0;

// g_background holds the menu picture's pixels under the box, taken only while g_backgroundDue is
// set (after ForgetAvatarBackground), so a later load does not copy the animal already drawn
// there.
vxImage g_normal, g_effect, g_background;
std::atomic<bool> g_backgroundDue{true};
// The fitted picture's screen rectangle for the effect's hit test.
std::atomic<int32_t> g_fitX{0}, g_fitY{0}, g_fitW{0}, g_fitH{0};

// Rounds halves upward: 237.5 gives 238, -2.5 gives -2.
int32_t rounded(double v)
{
    return int32_t(std::floor(v + 0.5));
}

// fmt gets ProgramDir and PictureSetDir for its two %s, then a and b: level 3 and difficulty 2
// with "%s/%s/avatar-%d-%d.pcx" name avatar-3-2.pcx in the picture set's folder.
std::string format(const char* fmt, int a, int b)
{
    char text[PathRoom + 100];
    std::snprintf(text, sizeof text, fmt, ProgramDir, PictureSetDir, a, b);
    return text;
}

} // namespace

// Full width first, then full height if that is too tall: 800 x 600 gives r 1.333 and height 270,
// over 238, so 238 high and 317 wide with dx 21, dy 0; 1000 x 500 gives 360 x 180 with dx 0, dy
// 29.
bool FitAvatar(int32_t w, int32_t h, AvatarFit* fit)
{
    if (w <= 0 || h <= 0)
        return false;
    double r = double(w) / h;
    int32_t fw = BoxW, fh = rounded(BoxW / r);
    if (fh > BoxH) {
        fh = BoxH;
        fw = rounded(BoxH * r);
    }
    fw = fw < 1 ? 1 : fw;
    fh = fh < 1 ? 1 : fh;
    fit->w = fw;
    fit->h = fh;
    fit->dx = (BoxW - fw) / 2 > 0 ? (BoxW - fw) / 2 : 0;
    fit->dy = (BoxH - fh) / 2 > 0 ? (BoxH - fh) / 2 : 0;
    return true;
}

void ForgetAvatarBackground()
{
    g_backgroundDue = true;
}

void FreeAvatarPictures()
{
    g_normal.free();
    g_effect.free();
    g_background.free();
}

void LoadAvatarPicture(bool effect)
{
    LoadAvatarPictureFor(effect, Level, Difficulty);
}

void LoadAvatarPictureFor(bool effect, int32_t level, int32_t difficulty)
{
    // The box's pictures are made without a colour key: black is copied too.
    bool keyed = vxllgui_nocolorkey.exchange(true);
    if (g_backgroundDue.exchange(false)) {
        g_background.load("xs=%d,ys=%d,%s,nostdout", BoxW, BoxH, ImageFormat.load());
        g_background.put(&MenuPicture, 0, 0, BoxW, BoxH, BoxX, BoxY);
    }
    AvatarEffectAvailable = false;
    MenuAvatarEffectTicks = 0;
    AvatarRedraw = false;
    RetracerGrace = 1000;
    LogPrintf("Lade Tier");
    vxImage& target = effect ? g_effect : g_normal;
    target.load("xs=%d,ys=%d,%s,nostdout", BoxW, BoxH, ImageFormat.load());
    vxllgui_nocolorkey = keyed;
    std::string file;
    // A level not known yet (0 before any player's settings were read) shows the first
    // animal: there is no picture for it to ask for.
    level = std::clamp(level, 1, MaxLevel);
    difficulty = std::clamp(difficulty, 1, 3);
    if (AllLevelsDone.load()) {
        file = std::string(ProgramDir) + "/graphic/champion.pcx";
    } else if (effect) {
        file = format("%s/%s/avatar-%d-%d-1.pcx", level, difficulty);
    } else {
        // The effect picture and its sound are built first, and AvatarEffectAvailable is set only
        // after the nested call, which clears it on entry.
        std::string variant = format("%s/%s/avatar-%d-%d-1.pcx", level, difficulty);
        if (vxfile_exists(variant.c_str())) {
            LoadAvatarPictureFor(true, level, difficulty);
            LoadWave(SoundAnimalSlot, format("%s/%s/ton-%d-%d.wav", level, difficulty).c_str());
            AvatarEffectAvailable = true;
        }
        file = format("%s/%s/avatar-%d-%d.pcx", level, difficulty);
    }
    vxImage source;
    bool loaded = LoadPictureFile(&source, file, "server");
    // Both pictures start as the saved background, so a picture that did not load, or a narrower
    // one, leaves the menu showing around it.
    target.put(&g_background, 0, 0);
    AvatarFit fit;
    if (!loaded || !FitAvatar(source.pxmap.width, source.pxmap.height, &fit)) {
        // A picture that did not load is never fitted: the box keeps its background.
        LogPrintf("  %s nicht geladen", file.c_str());
        // A zero size stops CheckAvatarEffect's hit test.
        g_fitW = g_fitH = 0;
        AvatarRedraw = true;
        return;
    }
    LogPrintf("  %s geladen", file.c_str());
    // Only the normal picture's place is the hit area.
    if (!effect) {
        g_fitX = BoxX + fit.dx;
        g_fitY = BoxY + fit.dy;
        g_fitW = fit.w;
        g_fitH = fit.h;
    }
    vxImage fitted;
    keyed = vxllgui_nocolorkey.exchange(true);
    fitted.load("server,xs=%d,ys=%d,nostdout", fit.w, fit.h);
    fitted.stretchPut(&source, 0, 0, fit.w, fit.h, 0, 0, source.pxmap.width, source.pxmap.height);
    fitted.convert(ImageFormat.load());
    vxllgui_nocolorkey = keyed;
    target.put(&fitted, fit.dx, fit.dy);
    // Three one-pixel rectangles stepping inward make a 3-pixel frame: 317 x 238, 315 x 236, 313 x
    // 234.
    for (int i = 0; i < 3; i++)
        target.rect(i + fit.dx, i + fit.dy, fit.w - 2 * i, fit.h - 2 * i, FrameColour);
    LogPrintf("  stretch %dx%d -> %dx%d", source.pxmap.width, source.pxmap.height, fit.w, fit.h);
    AvatarRedraw = true;
    LogPrintf("  ok");
}

void DrawAvatarPicture()
{
    if (!AvatarRedraw.load())
        return;
    FullPresents = 2;
    RetracerGrace = 1000;
    MenuPicture.put(MenuAvatarEffectTicks.load() != 0 ? &g_effect : &g_normal, BoxX, BoxY);
    AvatarRedraw = false;
}

void CheckAvatarEffect()
{
    int32_t x = MouseX, y = MouseY;
    int32_t left = g_fitX, top = g_fitY, w = g_fitW, h = g_fitH;
    if (w <= 0 || h <= 0)
        return;
    // Only the middle half counts: for a 320-wide animal at x 242, x from 323 to 481.
    bool inside = x > left + w / 4 && x < left + w - w / 4 && y > top + h / 4 && y < top + h - h / 4;
    if (inside && !AllLevelsDone.load() && AvatarEffectAvailable.load()) {
        LogPrintf("Avatar-Effekt");
        MenuAvatarEffectTicks = 1000;
        AvatarRedraw = true;
        PlaySoundSlot(SoundAnimalSlot);
    }
}

void StepAvatarEffect()
{
    int32_t ticks = MenuAvatarEffectTicks;
    if (ticks == 0)
        return;
    ticks--;
    // The effect lasts up to 1000 steps; after 200 of them it ends as soon as the sound has
    // stopped, and reaching zero asks for the normal picture again.
    if (!GameSoundPlaying() && ticks < 800)
        ticks = 0;
    MenuAvatarEffectTicks = ticks;
    if (ticks == 0)
        AvatarRedraw = true;
}
