// The three editions' constants and the choice of one at start.
#include "game/shell/edition.h"

#include "game/shell/state.h"

#include <atomic>
#include <cstdio>

const GameEdition EditionD1 = {
    1, "-d1", "#D1#", "quorbel-d1", "Quorbel-D1", "data-d1", "levels001", "levels011", "defaultlevel-d1", "qd1",
    "graphic_game001", 1, 1, 0, {388, 12, 621, 501}, 10,
};

const GameEdition EditionD2 = {
    2, "-d2", "#D2#", "quorbel-d2", "Quorbel-D2", "data-d2", "levels002", "levels030", "defaultlevel-d2", "qd2",
    "graphic_game003", 3, 2, 4, {10, 50, 1000, 225}, 50,
};

const GameEdition EditionD3 = {
    3, "-d3", "#D3#", "quorbel-d3", "Quorbel-D3", "data-d3", "levels003", "levels060", "defaultlevel-d3", "qd3",
    "graphic_game001", 4, 3, 0, {388, 12, 621, 501}, 10,
};

namespace {
std::atomic<const GameEdition*> g_edition{&EditionD1};
}

void SelectEdition(const GameEdition& edition)
{
    g_edition.store(&edition);
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "%s", edition.defaultLevelSet);
}

const GameEdition& CurrentEdition()
{
    return *g_edition.load();
}
