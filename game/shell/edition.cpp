// The three editions' constants and the choice of one at start.
#include "game/shell/edition.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/round/round.h"
#include "game/shell/startup/mainloop.h"
#include "game/shell/state.h"
#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdio>

namespace {
// D1 and D3 place their panels the same way. D2 has its own places.
constexpr PanelGeometry PanelsD1D3 = {
    {16, 145, 360, 280}, {17, 482}, {19, 439}, {200, 439}, {750, 660}, {750, 700},
};
} // namespace

// Fields are given in GameEdition's member order. D1 and D3 share their field, but the two differ
// in the info button, the wall and the other switches.
const GameEdition EditionD1 = {
    1, "-d1", "#D1#", "quorbel-d1", "Quorbel-D1", "data-d1", "levels001", "levels011", "defaultlevel-d1", "qd1",
    "graphic_game001", 1, 1, 0, {388, 12, 621, 501}, 10,
    PanelsD1D3, true, true, 200, false, false, false, true, true, true, 4000, false,
    WordLineUse::FallingWord, 0,
};

const GameEdition EditionD2 = {
    2, "-d2", "#D2#", "quorbel-d2", "Quorbel-D2", "data-d2", "levels002", "levels030", "defaultlevel-d2", "qd2",
    "graphic_game003", 3, 2, 4, {10, 50, 1000, 225}, 50,
    {{734, 292, 280, 223}, {10, 290}, {27, 480}, {0, 0}, {745, 660}, {745, 700}},
    false, false, 100, true, true, false, false, false, false, 50, true,
    WordLineUse::WordAndForm, 6,
};

const GameEdition EditionD3 = {
    3, "-d3", "#D3#", "quorbel-d3", "Quorbel-D3", "data-d3", "levels003", "levels060", "defaultlevel-d3", "qd3",
    "graphic_game001", 4, 3, 0, {388, 12, 621, 501}, 10,
    PanelsD1D3, false, false, 100, true, false, true, true, false, false, 50, true,
    WordLineUse::SpellingGroup, 0,
};

namespace {
// Atomic, because the frame timer's thread reads the edition while the main thread may select it.
// It starts as D1 until SelectEdition runs.
std::atomic<const GameEdition*> g_edition{&EditionD1};
EditionRules g_rules{};
} // namespace

void SetEditionRules(const EditionRules& rules)
{
    // The rules are stored before the frame entry is registered, so CurrentEditionRules already
    // returns them once ticks arrive.
    g_rules = rules;
    SetGameFrameTick(rules.frameTick);
    SetGameEventHandler(HandleGameEvent);
}

const EditionRules& CurrentEditionRules()
{
    return g_rules;
}

void FreeEditionPictures()
{
    // Both info pictures are freed. A null pointer is skipped.
    for (vxImage* picture : {g_rules.infoPicture, g_rules.infoBackground})
        if (picture)
            picture->free();
}

void SelectEdition(const GameEdition& edition)
{
    g_edition.store(&edition);
    // The default level set is copied in, cut to fit spielerstufenvz.
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "%s", edition.defaultLevelSet);
}

const GameEdition& CurrentEdition()
{
    return *g_edition.load();
}

bool PressInField()
{
    const FieldRect& f = CurrentEdition().field;
    // Each atomic is loaded once. The strict comparisons leave out the edges: D1's field at x 388
    // with width 621 accepts x from 389 to 1008.
    int32_t x = MouseX.load(), y = MouseY.load();
    return LeftDown.load() && f.x < x && x < f.x + f.w && f.y < y && y < f.y + f.h;
}
