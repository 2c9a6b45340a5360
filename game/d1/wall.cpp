// Right and wrong words, the wall and game over.
#include "game/d1/wall.h"

#include "game/d1/common/exits.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d1/config.h"
#include "game/d1/fall.h"
#include "game/d1/game.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <algorithm>

std::atomic<int32_t> WallCounter{0};

namespace {

constexpr int SoundRight = 1, SoundWrong = 2, SoundGameOver = 5, SoundWallDown = 7;
constexpr int32_t LetterTicks = 4;        // 2510: ticks per letter of the correct word
constexpr int32_t WallPause = 200;        // 2510 -> 2520: ticks before the wall starts
constexpr int32_t CellTicks = 2;          // 2520, 4010: ticks per wall cell
constexpr int32_t FaceStart = 70;         // 6010: ticks before the first face cell
constexpr int32_t FaceCellTicks = 5;
constexpr int32_t FaceTicks = 500;        // 6010: ticks the face stands
constexpr int32_t ScrollStep = 3;         // 6020: pixels per frame step

constexpr const char* Face[10] = {
    "  ******  ", " *      * ", "*  *  *  *", "*        *", "*        *",
    "*  ****  *", "* *    * *", "*        *", " *      * ", "  ******  ",
};

const FieldRect& field()
{
    return CurrentEdition().field;
}

// Cells of a wall row across the field. A cell wider than the field still makes one, so
// the quotients below never divide by 0.
int32_t cellsPerRow()
{
    int32_t cx = chs_xs.load();
    return cx > 0 ? std::max(1, field().w / cx) : 1;
}

// A wall row is complete once its cells (PhaseStep - 1) passed the field's width.
bool rowComplete()
{
    return (PhaseStep.load() - 1) * chs_xs.load() > field().w;
}

// How far the separator line has moved while a row grows or goes: a cell at most.
int32_t separatorShift()
{
    int32_t cy = chs_ys.load();
    return std::min(cy, PhaseStep.load() * cy / cellsPerRow());
}

// A field draw's start with the separator line at y.
void beginFrameWithSeparatorAt(int32_t y)
{
    FieldBuffer.put(&FieldBackground, 0, 0);
    FieldBuffer.put(&SeparatorLine, 0, y);
    DrawWall();
}

void drawWallCell(int32_t index, int32_t y)
{
    DrawGlyph(' ', index * chs_xs.load(), y, &GlyphSheets[0]);
}

void drawCorrectLetters(int count)
{
    int32_t cx = chs_xs.load(), x = WordX.load(), y = WordBaseline.load();
    for (int i = 0; i < count && i < WordLength.load() && i < MaxWordLength; i++)
        DrawGlyph((unsigned char)CurrentWord[i], x + i * cx, y, &WrongSheet);
}

// Counts a tick; every count-th one PhaseStep moves on (true).
bool stepEvery(int32_t count)
{
    if (++PhaseTicks < count)
        return false;
    PhaseTicks = 0;
    PhaseStep++;
    return true;
}

// A word's time and the chart.
void recordTime(int32_t t)
{
    AddRoundTime(t);
    StoreRoundStats(MeanTime.load(), FastestTime.load());
    ZeigeBalkendiagrammZeitenFortschritt();
}

} // namespace

bool FacePointPlace(int n, int32_t& x, int32_t& y)
{
    int set = 0;
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 10; c++)
            if (Face[r][c] == '*' && ++set == n) {
                x = (c + 1) * chs_xs.load();
                y = field().h - (10 - r) * chs_ys.load();
                return true;
            }
    return false;
}

void DrawFacePoint(int n)
{
    int32_t x, y;
    if (FacePointPlace(n, x, y))
        DrawGlyph(' ', x, y, &WrongSheet);
}

void WrongWord(int)
{
    PhaseStep = 0;
    SetGamePhase(PhaseShowCorrectWord);
    recordTime(punishtime.load());
    WallCounter = richtigefuermauerweg.load();
    PlayGameSound(SoundWrong);
}

void ShowCorrectWord(int kind)
{
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        DrawBuiltPositions(PhaseStep.load(), false);
        DrawFallingLetter(false);
        drawCorrectLetters(PhaseStep.load());
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic || !stepEvery(LetterTicks))
        return;
    if (PhaseStep.load() > WordLength.load()) {
        PhaseStep = 0;
        GamePhase = PhaseRaiseWall;
        PhaseTicks = -WallPause;
    }
}

void RaiseWall(int kind)
{
    if (kind == GameFrameDraw) {
        // The last row that fits grows without moving the line.
        int32_t line = WordBaseline.load();
        if (WallRows.load() != MaxWallRows.load())
            line -= separatorShift();
        beginFrameWithSeparatorAt(line);
        drawCorrectLetters(WordLength.load());
        for (int32_t i = 0; i < PhaseStep.load(); i++)
            drawWallCell(i, WordBaseline.load());
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic || !stepEvery(CellTicks) || !rowComplete())
        return;
    WallRows++;
    SetGamePhase(WallRows.load() > MaxWallRows.load() ? int32_t(PhaseGameOver) : int32_t(PhaseNextWord));
}

void RightWord(int)
{
    PhaseStep = 0;
    SetGamePhase(PhaseRightWordPause);
    recordTime(NormalizedTime(WordTicks));
    PlayGameSound(SoundRight);
}

void LowerWallCheck(int)
{
    PhaseStep = 0;
    PhaseTicks = 0;
    if (WallCounter.load() != 0)
        WallCounter--;
    if (WallRows.load() < 2 || WallCounter.load() != 0) {
        SetGamePhase(PhaseNextWordPause);
        return;
    }
    WallRows--;
    SetGamePhase(PhaseLowerWall);
    WallCounter = richtigefuermauerweg.load();
    PlayGameSound(SoundWallDown);
}

void LowerWall(int kind)
{
    if (kind == GameFrameDraw) {
        int32_t row = WordBaseline.load() + chs_ys.load();
        beginFrameWithSeparatorAt(WordBaseline.load() + separatorShift());
        int32_t cx = std::max(1, chs_xs.load());
        for (int32_t i = PhaseStep.load(); i < (field().w + cx) / cx; i++)
            drawWallCell(i, row);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic || !stepEvery(CellTicks) || !rowComplete())
        return;
    SetGamePhase(PhaseNextWordPause);
}

void GameOver(int)
{
    PhaseStep = 0;
    SetGamePhase(PhaseGameOverFace);
    StoreRoundStats(punishtime.load(), FastestTime.load());
    ZeigeBalkendiagrammZeitenFortschritt();
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    PlayGameSound(SoundGameOver);
}

void GameOverFace(int kind)
{
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        for (int n = 1; n <= FaceCells; n++)
            if (FaceStart + FaceCellTicks * (n - 1) < PhaseTicks.load())
                DrawFacePoint(n);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic)
        return;
    int32_t ticks = ++PhaseTicks;
    if (ticks == 10 || ticks == 20 || ticks == 30 || ticks == 40)
        WallRows++;
    if (KeySpace.exchange(false))
        PhaseTicks = 0;
    if (PhaseTicks.load() > FaceTicks) {
        PhaseStep = 0;
        SetGamePhase(PhaseGameOverScroll);
    }
}

void GameOverScroll(int kind)
{
    if (kind == GameFrameDraw) {
        // The wall and the face move down with the field (no separator line).
        FieldScrollY = PhaseTicks.load();
        FieldBuffer.put(&FieldBackground, 0, 0);
        DrawWall();
        for (int n = 1; n <= FaceCells; n++)
            DrawFacePoint(n);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameStep)
        return;
    PhaseTicks += ScrollStep;
    if (PhaseTicks.load() > field().h + ScrollStep * chs_ys.load())
        RestartGame();
}
