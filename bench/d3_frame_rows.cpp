// Edition D3's click wait and drop-bounce intro, one frame of each (rows of
// d1_frame_bench).
//
// A group of ten rows of twelve letters at 48-pixel cells, the mouse over the fifth row:
//   D3_ClickWaitDraw   one draw call of the click wait: the field composed with every
//                      row (the hovered one from its pointer-over sheet), copied into
//                      BackBuffer, and the time bar;
//   D3_DropBounce      one frame step and one draw call of the drop-bounce intro (begun
//                      again whenever it has settled).
// Beside them the same field built with SDL2 surfaces: SDL_BlitSurface of the background,
// 120 colour-keyed glyph cells from a sheet surface (the hovered row's from the
// pointer-over sheet) and the field into the screen surface.
#include "bench/game_frame.h"
#include "game/d1/common/phase.h"
#include "game/d3/groups.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"

#include <cstdio>

namespace {

using namespace gameframe;

constexpr int Cell = 48;
constexpr int FieldW = 621, FieldH = 501, FieldX = 388, FieldY = 12;
constexpr int Rows = 10, Letters = 12, HoveredRow = 4;
constexpr int X0 = (FieldW - Letters * Cell) / 2, Y0 = (FieldH - Rows * Cell) / 2;

// The game's pictures and a laid-out group.
void setUpGame()
{
    if (!SetUpGameScreen(EditionD3, FieldW, FieldH))
        return;
    SetUpClickWait(Cell, true, FieldX + X0 + 3 * Cell + 10, FieldY + Y0 + HoveredRow * Cell + 10);
    // Ten rows of twelve letters, centred as the game lays them out.
    SpellingCount = Rows;
    GroupSheet = 0;
    for (int i = 0; i < Rows; i++) {
        SpellingRowD3& row = SpellingRows[i];
        std::snprintf(row.text, sizeof row.text, "Schreibtisc%c", 'a' + i);
        row.length = Letters;
        row.correct = i == 0;
        row.y = Y0 + i * Cell;
        for (int j = 0; j < Letters; j++)
            row.targetX[j] = X0 + j * Cell;
    }
}

void BM_D3_ClickWaitDraw(benchmark::State& state)
{
    setUpGame();
    GamePhase = PhaseEvaluateClickD3;
    ClickTicks = 50;
    Measure(state, [] { EvaluateClickD3(GameFrameDraw); });
}
BENCHMARK(BM_D3_ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_D3_DropBounce(benchmark::State& state)
{
    setUpGame();
    SetGamePhase(PhaseDropBounceD3);
    Samples s;
    for (auto _ : state) {
        if (GamePhase.load() != PhaseDropBounceD3)
            SetGamePhase(PhaseDropBounceD3);
        s.begin();
        IntroDropBounceD3(GameFrameStep);
        IntroDropBounceD3(GameFrameDraw);
        s.end();
        benchmark::ClobberMemory();
    }
    s.report(state);
}
BENCHMARK(BM_D3_DropBounce)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- SDL2 -------------------------------------------------------------------------------

void BM_SDL_D3ClickWaitDraw(benchmark::State& state)
{
    SdlClickWait sdl(FieldW, FieldH, Cell, FieldX, FieldY);
    Measure(state, [&] {
        sdl.draw([&] {
            for (int i = 0; i < Rows; i++)
                for (int j = 0; j < Letters; j++)
                    BlitGlyph(i == HoveredRow ? sdl.hover : sdl.sheet, Cell, 1 + (i + j) % 60, sdl.field, X0 + j * Cell,
                              Y0 + i * Cell);
        });
    });
}
BENCHMARK(BM_SDL_D3ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
