// Edition D2's click wait, one frame of it (a row of d1_frame_bench): a 12-letter word at
// 80-pixel cells in the 1000 x 225 field, the letter under the pointer drawn from the
// pointer-over sheet.
//   D2_ClickWaitDraw   one draw call of phase 2001: the field composed, the word with its
//                      hovered letter, the field copied into BackBuffer, the time bar.
// Beside it the same field built with SDL2 surfaces: SDL_BlitSurface of the background,
// colour-keyed cells from a sheet surface, one from the pointer-over sheet, the field
// into the screen surface.
#include "bench/game_frame.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/config.h"
#include "game/d2/game.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"

#include <string>

namespace {

using namespace gameframe;

constexpr int Cell = 80;
constexpr int FieldW = 1000, FieldH = 225, FieldX = 10, FieldY = 50;
const char Shown[] = "Regenschirne";   // 12 letters, the wrong one at 10
const char Word[] = "Regenschirme";
constexpr int Letters = 12, Hovered = 6;

// The game's pictures and the word laid out, waiting for the click.
void setUpGame()
{
    if (!SetUpGameScreen(EditionD2, FieldW, FieldH))
        return;
    SetUpClickWait(Cell, false, 0, 0);
    ParseWordLinesD2(std::string(Word) + "," + Shown + "," + std::string(Letters, '1') + ",1,1\n");
    WordIndex = 0;
    NewWordD2(GameFrameLogic);
    GamePhase = PhaseShowWordD2;
    ShowWordD2(GameFrameDraw);
    WaitForClick(GameFrameLogic);
    Timeout = 1000000;
    MouseX = FieldX + LetterX[Hovered] + Cell / 2;
    MouseY = FieldY + LetterY[Hovered] + Cell / 2;
}

void BM_D2_ClickWaitDraw(benchmark::State& state)
{
    setUpGame();
    GamePhase = PhaseEvaluateClick;
    ClickTicks = 50;
    Measure(state, [] { EvaluateClickD2(GameFrameDraw); });
}
BENCHMARK(BM_D2_ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// ---- SDL2 -------------------------------------------------------------------------------

void BM_SDL_D2ClickWaitDraw(benchmark::State& state)
{
    SdlClickWait sdl(FieldW, FieldH, Cell, FieldX, FieldY);
    int x0 = (FieldW - Letters * Cell) / 2, y0 = (FieldH - Cell) / 2;
    Measure(state, [&] {
        sdl.draw([&] {
            for (int i = 0; i < Letters; i++)
                BlitGlyph(i == Hovered ? sdl.hover : sdl.sheet, Cell, (Shown[i] * 7) % 64, sdl.field, x0 + i * Cell, y0);
        });
    });
}
BENCHMARK(BM_SDL_D2ClickWaitDraw)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
