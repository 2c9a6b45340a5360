// The start of every edition's frame entry and the lookup in its phase table.
#include "game/shell/round/gameframe.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"

// A pending redraw is served only on draw calls, never on frame steps or logic ticks.
bool GameFrameBegin(int kind)
{
    if (!GameActive.load() || PauseDrawing.load())
        return false;
    if (kind == GameFrameDraw && RedrawRequest.load()) {
        RedrawGameScreen();
        RedrawRequest = false;
    }
    return true;
}

const GamePhaseRow* GameFramePhaseRow(GamePhaseTable table, int32_t phase)
{
    // The lists are searched in order and the first matching row wins.
    for (std::span<const GamePhaseRow> rows : table)
        for (const GamePhaseRow& row : rows)
            if (row.phase == phase)
                return &row;
    return nullptr;
}

void GameFrameRunPhase(GamePhaseTable table, int kind)
{
    // GamePhase is read once, so the handler of that phase runs even if the phase changes during
    // the lookup.
    if (const GamePhaseRow* row = GameFramePhaseRow(table, GamePhase.load()))
        row->handler(kind);
}
