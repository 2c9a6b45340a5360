// After the answer: the pause, the wrong rows leaving, the wait on the result, and the
// eight exits of the correct word.
#include "game/d3/groups.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d2/common/drawnout.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Exits = 8;
constexpr int32_t SlideOutStep = 20;     // pixels per frame step
constexpr int32_t SlideOutGap = 50;      // each further letter starts 50 px later
constexpr int32_t AutoplayWaitTicks = 10;

void move(SpellingRowD3& row, int j)
{
    row.positionX[j] += row.stepX[j];
    row.positionY[j] += row.stepY[j];
    SetDrawingPosition(row, j);
}

bool visible(int32_t x, int32_t y)
{
    const FieldRect& f = CurrentEdition().field;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    return -cx < x && x < f.w + cx && -cy < y && y < f.h + cy;
}

SpellingRowD3& exitRow()
{
    int r = CorrectRow >= 0 && CorrectRow < MaxSpellings ? CorrectRow : 0;
    return SpellingRows[r];
}

// Step x turned back into the field at its sides (the cell height is added on the
// right, as the letters' width there).
void bounceAtSides(SpellingRowD3& row, int j)
{
    const FieldRect& f = CurrentEdition().field;
    if (row.currentX[j] + chs_ys.load() > f.w)
        row.stepX[j] = -std::fabs(row.stepX[j]);
    else if (row.currentX[j] <= 0)
        row.stepX[j] = std::fabs(row.stepX[j]);
}

// The correct row's letters that are visible, from the result sheet; false when none is.
bool drawVisibleExitLetters()
{
    SpellingRowD3& row = exitRow();
    bool drawn = false;
    for (int j = 0; j < row.length; j++)
        if (visible(row.currentX[j], row.currentY[j])) {
            DrawGlyph((unsigned char)row.text[j], row.currentX[j], row.currentY[j], ResultSheetPicture());
            drawn = true;
        }
    return drawn;
}

// The exits' draw: the visible letters; when none is drawn the next word comes.
void drawExitRow()
{
    DrawFieldUntilEmpty(drawVisibleExitLetters, PhaseNextWordPause);
}

// The slide-out of the wrong rows: the correct row stays from the result sheet, the
// wrong rows' letters slide right from their own sheet, each SlideOutGap pixels behind
// the one before (the last letter first); false once no wrong letter is in the field.
bool drawSlideOut()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t n = PhaseTicks.load();
    bool wrongDrawn = false;
    for (int i = 0; i < SpellingCount; i++) {
        const SpellingRowD3& row = SpellingRows[i];
        for (int j = row.length - 1; j >= 0; j--) {
            if (row.correct) {
                DrawGlyph((unsigned char)row.text[j], row.currentX[j], row.currentY[j], ResultSheetPicture());
                continue;
            }
            int32_t x = row.targetX[j] + std::max(0, n);
            if (x <= f.w - 1) {
                DrawGlyph((unsigned char)row.text[j], x, row.y, GroupSheetPicture());
                wrongDrawn = true;
            }
            n -= SlideOutGap;
        }
    }
    return wrongDrawn;
}

// The correct row sliding right, the last letter first, each further one SlideOutGap
// pixels later; false once none is in the field.
bool drawSlideRight()
{
    const FieldRect& f = CurrentEdition().field;
    SpellingRowD3& row = exitRow();
    int n = row.length;
    bool drawn = false;
    for (int j = 0; j < n; j++) {
        int32_t x = row.currentX[j] + std::max(0, PhaseTicks.load() - SlideOutGap * (n - 1 - j));
        if (x < f.w) {
            DrawGlyph((unsigned char)row.text[j], x, row.y, ResultSheetPicture());
            drawn = true;
        }
    }
    return drawn;
}

// The correct row at its cells, a letter gone every 5 PhaseTicks; false once all are.
bool drawVanish()
{
    SpellingRowD3& row = exitRow();
    bool drawn = false;
    for (int j = 0; j < row.length; j++)
        if (j > PhaseTicks.load() / 5) {
            DrawGlyph((unsigned char)row.text[j], row.targetX[j], row.y, ResultSheetPicture());
            drawn = true;
        }
    return drawn;
}

// Shared by the two falls: letter i moves once PhaseTicks / 4 reaches i and turns at the
// bottom.
void fallStep()
{
    const FieldRect& f = CurrentEdition().field;
    SpellingRowD3& row = exitRow();
    for (int j = 0; j < row.length && j <= PhaseTicks.load() / 4; j++) {
        move(row, j);
        if (row.currentY[j] + chs_ys.load() > f.h)
            row.stepY[j] = -row.stepY[j];
    }
    PhaseTicks++;
}

void fall(int kind, bool eachLetterOwnSpeed)
{
    if (FirstPhaseCall()) {
        SpellingRowD3& row = exitRow();
        double u1 = 0, u2 = 0;
        for (int j = 0; j < row.length; j++) {
            if (j == 0 || eachLetterOwnSpeed) {
                u1 = vxrandom_unit();
                u2 = vxrandom_unit();
            }
            row.stepX[j] = u1 * 4 - 2;
            row.stepY[j] = u2 * 5 + 12;
        }
    }
    if (kind == GameFrameStep)
        fallStep();
    else if (kind == GameFrameDraw)
        drawExitRow();
}

void shoot(int kind, bool right)
{
    SpellingRowD3& row = exitRow();
    int n = row.length;
    if (FirstPhaseCall()) {
        double u1 = vxrandom_unit(), u2 = vxrandom_unit(), u3 = vxrandom_unit();
        double sx = right ? u1 * 15 + 4 : -(u1 * 15) - 4;
        double sy = u2 * 4 + 1;
        if (u3 > 0.5)
            sy = -sy;
        for (int j = 0; j < n; j++) {
            row.stepX[j] = sx;
            row.stepY[j] = sy;
        }
    }
    if (kind == GameFrameDraw) {
        drawExitRow();
        return;
    }
    if (kind != GameFrameStep)
        return;
    int32_t started = PhaseTicks.load() / 3;
    for (int k = 0; k < n; k++) {
        int j = right ? n - 1 - k : k;
        if (started < (right ? n - j : j))
            continue;
        move(row, j);
        bounceAtSides(row, j);
    }
    PhaseTicks++;
}

} // namespace

void ResultPauseD3(int kind)
{
    if (kind == GameFrameDraw) {
        for (int i = 0; i < SpellingCount; i++)
            DrawRowD3(i, GroupSheetPicture(), false, true);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic)
        return;
    if (++PhaseTicks <= CurrentEdition().rightWordPauseTicks)
        return;
    SetGamePhase(PhaseFlyOutD3 + vxrand() % 2);
    for (int i = 0; i < SpellingCount; i++) {
        SpellingRowD3& row = SpellingRows[i];
        for (int j = 0; j < row.length; j++) {
            row.positionX[j] = row.targetX[j];
            row.positionY[j] = row.y;
            SetDrawingPosition(row, j);
        }
    }
    LeftDown = false;
}

void FlyOutWrongWordsD3(int kind)
{
    if (FirstPhaseCall()) {
        for (int i = 0; i < SpellingCount; i++) {
            SpellingRowD3& row = SpellingRows[i];
            for (int j = 0; j < row.length; j++) {
                double sx = (vxrandom_unit() - 0.5) * 16;
                row.stepX[j] = sx > 0 ? sx + 5 : sx - 5;
                row.stepY[j] = vxrandom_unit() * 16 + 5;
            }
        }
    }
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        for (int i = 0; i < SpellingCount; i++)
            DrawRowD3(i, SpellingRows[i].correct ? ResultSheetPicture() : GroupSheetPicture(), false, false);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameStep)
        return;
    const FieldRect& f = CurrentEdition().field;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    bool goesOn = false;
    for (int i = 0; i < SpellingCount; i++) {
        SpellingRowD3& row = SpellingRows[i];
        if (row.correct)
            continue;
        for (int j = 0; j < row.length; j++) {
            move(row, j);
            row.stepY[j] *= 1.02;
            int32_t x = row.currentX[j], y = row.currentY[j];
            if ((-cx < x && x < f.w + cx) || (-cy < y && y < f.h + cy))
                goesOn = true;
        }
    }
    if (!goesOn)
        SetGamePhase(PhaseResultWaitD3);
}

void SlideOutWrongWordsD3(int kind)
{
    RunDrawnOutPhase(kind, SlideOutStep, drawSlideOut, PhaseResultWaitD3);
}

void ShowResultWaitD3(int kind)
{
    if (kind != GameFrameLogic)
        return;
    int32_t t = ++PhaseTicks;
    bool pressInField = PressInField();
    bool over = AnswerRight.load() ? t > waitright.load() : t > waitwrong.load();
    if (over || (Autoplay.load() && t > AutoplayWaitTicks) || pressInField)
        SetGamePhase(PhaseChooseExitD3);
}

void ChooseExitAnimationD3(int)
{
    PhaseTicks = 0;
    CorrectRow = 0;
    for (int i = 0; i < SpellingCount; i++)
        if (SpellingRows[i].correct) {
            CorrectRow = i;
            break;
        }
    GamePhase = PhaseFirstExitD3 + vxrand() % Exits;
}

void ExitScatterD3(int kind)
{
    if (FirstPhaseCall()) {
        SpellingRowD3& row = exitRow();
        for (int j = 0; j < row.length; j++) {
            row.stepX[j] = vxrand() % 20 - 10;
            row.stepY[j] = vxrand() % 20 - 10;
            if (row.stepX[j] == 0)
                row.stepX[j] = 3.0;
        }
    }
    if (kind == GameFrameDraw) {
        drawExitRow();
        return;
    }
    if (kind != GameFrameStep)
        return;
    SpellingRowD3& row = exitRow();
    for (int j = 0; j < row.length; j++) {
        move(row, j);
        row.stepX[j] *= 1.08;
        row.stepY[j] *= 1.08;
    }
}

void ExitSlideRightD3(int kind)
{
    RunDrawnOutPhase(kind, SlideOutStep, drawSlideRight, PhaseNextWordPause);
}

void ExitVanishD3(int kind)
{
    RunDrawnOutPhase(kind, 1, drawVanish, PhaseNextWordPause);
}

void ExitFallD3(int kind)
{
    fall(kind, false);
}

void ExitFallStaggeredD3(int kind)
{
    fall(kind, true);
}

void ExitFlyRightD3(int kind)
{
    SpellingRowD3& row = exitRow();
    if (FirstPhaseCall()) {
        for (int j = 0; j < row.length; j++) {
            row.stepX[j] = vxrandom_unit() * 10 + 4;
            row.stepY[j] = vxrandom_unit() * 2 + 3;
        }
    }
    if (kind == GameFrameDraw) {
        drawExitRow();
        return;
    }
    if (kind != GameFrameStep)
        return;
    for (int j = 0; j < row.length; j++) {
        move(row, j);
        bounceAtSides(row, j);
        row.stepX[j] *= 1.005;
    }
    PhaseTicks++;
}

void ExitShootRightD3(int kind)
{
    shoot(kind, true);
}

void ExitShootLeftD3(int kind)
{
    shoot(kind, false);
}
