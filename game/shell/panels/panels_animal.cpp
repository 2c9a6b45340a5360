// The animal area: the player's animal, its effect picture and the success picture,
// each fitted into the area over the background saved there.
#include "game/shell/panels/panels_internal.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/files/files.h"

#include <atomic>

namespace {

FieldRect g_animal{};   // the fitted animal's offsets in the area and size
FieldRect g_effect{};   // the same for the effect picture (frame timer's thread)
// The effect's rectangle in BackBuffer for the main thread's hit test.
std::atomic<int32_t> g_effectX{0}, g_effectY{0}, g_effectW{0}, g_effectH{0};

const FieldRect& area()
{
    return CurrentEdition().panels.animal;
}

void publishEffect()
{
    g_effectX = area().x + g_effect.x;
    g_effectY = area().y + g_effect.y;
    g_effectW = g_effect.w;
    g_effectH = g_effect.h;
}

// The saved background back into the area.
void restoreArea()
{
    BackBuffer.put(&PanelPictures.animalArea, area().x, area().y);
}

// A fitted picture copied opaquely into the area at its offsets, with an outline on
// its edge.
void showFitted(vxImage* fitted, const FieldRect& at, int32_t outline)
{
    BackBuffer.put(fitted, area().x + at.x, area().y + at.y);
    BackBuffer.rect(area().x + at.x, area().y + at.y, at.w, at.h, outline);
    FullPresents = 2;
}

// Fits the source into the area as a new picture (opaque, for presenting); false for a
// source without pixels.
bool fit(vxImage* source, vxImage* fitted, FieldRect* at)
{
    fitted->free();
    *at = FieldRect{};
    int32_t w = source->pxmap.width, h = source->pxmap.height;
    if (!FitIntoArea(w, h, area().w, area().h, at))
        return false;
    LogPrintf("  stretch %dx%d -> %dx%d", w, h, at->w, at->h);
    OpaquePictures opaque;
    bool server = source->pxmap.format == vxpxmap_server;
    if (!server)
        source->convert("directx");
    fitted->load("xs=%d,ys=%d,%s,nostdout", at->w, at->h, server ? "server" : "directx");
    fitted->stretchPut(source, 0, 0, at->w, at->h, 0, 0, w, h);
    fitted->convert(ImageFormat.load());
    return true;
}

} // namespace

bool FitIntoArea(int32_t w, int32_t h, int32_t areaW, int32_t areaH, FieldRect* fitted)
{
    if (w <= 0 || h <= 0 || areaW <= 0 || areaH <= 0)
        return false;
    int64_t fw, fh;
    if (int64_t(w) * areaH > int64_t(h) * areaW) {
        fw = areaW;
        fh = int64_t(h) * areaW / w;
    } else {
        fh = areaH;
        fw = int64_t(w) * areaH / h;
    }
    if (fw < 1)
        fw = 1;
    if (fh < 1)
        fh = 1;
    fitted->w = int32_t(fw);
    fitted->h = int32_t(fh);
    fitted->x = (areaW - fitted->w) / 2 > 0 ? (areaW - fitted->w) / 2 : 0;
    fitted->y = (areaH - fitted->h) / 2 > 0 ? (areaH - fitted->h) / 2 : 0;
    return true;
}

bool ShowInAnimalArea(vxImage* picture, int32_t outline, FieldRect* fitted)
{
    restoreArea();
    vxImage shown;
    FieldRect at;
    if (!fit(picture, &shown, &at)) {
        FullPresents = 2;
        return false;
    }
    showFitted(&shown, at, outline);
    if (fitted)
        *fitted = at;
    return true;
}

FieldRect AvatarEffectRect()
{
    return FieldRect{g_effectX.load(), g_effectY.load(), g_effectW.load(), g_effectH.load()};
}

void ShowAnimal()
{
    ReshowAnimalRequest = false;
    AvatarEffectLoaded = false;
    AvatarEffectTicks = 0;
    restoreArea();
    std::string path;
    if (AllLevelsDone.load()) {
        path = PanelFormat("%s/graphic/champion.pcx", ProgramDir);
    } else {
        std::string effect =
            PanelFormat("%s/%s/avatar-%d-%d-1.pcx", ProgramDir, PictureSetDir, Level.load(), Difficulty.load());
        if (vxfile_exists(effect.c_str()))
            LoadAvatarEffect();
        path = PanelFormat("%s/%s/avatar-%d-%d.pcx", ProgramDir, PictureSetDir, Level.load(), Difficulty.load());
    }
    LogPrintf("Lade Tier: %s", path.c_str());
    vxImage source;
    LoadPanelPicture(&source, path, "server");
    // A picture that did not load is never fitted: the area keeps its background.
    if (!fit(&source, &PanelPictures.animal, &g_animal)) {
        LogPrintf("  Tier nicht geladen");
        FullPresents = 2;
        return;
    }
    showFitted(&PanelPictures.animal, g_animal, tierrandfarbe);
    LogPrintf("  Tier angezeigt");
}

void LoadAvatarEffect()
{
    std::string path =
        PanelFormat("%s/%s/avatar-%d-%d-1.pcx", ProgramDir, PictureSetDir, Level.load(), Difficulty.load());
    LogPrintf("Lade Avatar-Effekt %s", path.c_str());
    vxImage source;
    LoadPanelPicture(&source, path, "server");
    bool fitted = fit(&source, &PanelPictures.effect, &g_effect);
    publishEffect();
    if (!fitted) {
        LogPrintf("  nicht geladen");
        return;
    }
    AvatarEffectLoaded = true;
    LoadWave(SoundAnimalSlot,
             PanelFormat("%s/%s/ton-%d-%d.wav", ProgramDir, PictureSetDir, Level.load(), Difficulty.load()).c_str());
    LogPrintf("  ok");
}

void ShowAvatarEffect()
{
    LogPrintf("Zeige Avatareffekt");
    AvatarEffectRequest = false;
    restoreArea();
    if (HasPixels(PanelPictures.effect))
        showFitted(&PanelPictures.effect, g_effect, OutlineColour);
    FullPresents = 2;
}

void ReshowAnimal()
{
    LogPrintf("Zeige Tier erneut");
    ReshowAnimalRequest = false;
    restoreArea();
    if (HasPixels(PanelPictures.animal))
        showFitted(&PanelPictures.animal, g_animal, OutlineColour);
    FullPresents = 2;
}
