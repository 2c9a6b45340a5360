// The start of every edition's frame entry and the lookup in its phase table.
#include "game/shell/round/gameframe.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"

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

const GamePhaseRow* GameFramePhaseRow(std::span<const GamePhaseRow> table, int32_t phase)
{
    for (const GamePhaseRow& row : table)
        if (row.phase == phase)
            return &row;
    return nullptr;
}

void GameFrameRunPhase(std::span<const GamePhaseRow> table, int kind)
{
    if (const GamePhaseRow* row = GameFramePhaseRow(table, GamePhase.load()))
        row->handler(kind);
}
