// The group's way in: three intros of the placeholders, the placeholders standing, the
// rows shown, and the wait for the click with its hover and timeout.
#include "game/d3/groups.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d2/common/clickwait.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <cmath>

namespace {

constexpr double ThrowSteps = 100.0;     // the throw-in covers its way in about 100 frame steps
constexpr double DropSpeed = 10.0;
constexpr double DropSpeedUp = 1.025;
constexpr double RiseSlowDown = 0.94;
constexpr int32_t DropRowDelay = 60;     // PhaseTicks before the next row starts dropping
constexpr double SlideSpeed = 30.0;
constexpr double SlideSlowDown = 0.96;
constexpr double SlideLeastSpeed = 2.0;
constexpr int32_t SlideRowDelay = 4;
constexpr int32_t SlideLongest = 500;
constexpr int32_t AutoplayClickTicks = 250;

// Every letter's placeholder at its drawing position (or its target).
void drawPlaceholders(bool atTargets)
{
    BeginFieldFrame();
    for (int i = 0; i < SpellingCount; i++)
        DrawRowD3(i, GroupSheetPicture(), true, atTargets);
    EndFieldFrame();
}

// One axis of the throw-in: true when the letter moved.
bool throwAxis(double& position, double step, int32_t target)
{
    double rest = std::fabs(position - target);
    if (rest == 0)
        return false;
    if (2 * std::fabs(step) >= rest)
        position = target;
    else
        position -= step;
    return true;
}

double outside(double unit, double side, int32_t cell, int32_t fieldSize)
{
    double v = unit * cell * 10 + 1;
    if (side > 0.5)
        v = -v;
    if (v > 0)
        v += fieldSize;
    return v;
}

// What an intro works in: the field's size and a letter cell's.
struct IntroArea {
    int32_t w, h, cx, cy;
};

// One of the intros of the placeholders: where letter j of a row starts (on the phase's
// first call), whether row i moves on this frame step (null: every row), and letter j's
// frame step, true while the letter is still on its way.
struct IntroD3 {
    void (*start)(SpellingRowD3& row, int j, const IntroArea& area);
    bool (*rowMoves)(int i);
    bool (*step)(SpellingRowD3& row, int j, bool moves, const IntroArea& area);
};

// An intro's part of a frame call: the letters set out on the phase's first call, the
// placeholders drawn on draw calls, and on frame steps every letter stepped, its drawing
// position following. -1 when the call was no frame step, else 1 when every letter has
// arrived, 0 while one is on its way.
int stepIntro(int kind, const IntroD3& intro)
{
    const FieldRect& f = CurrentEdition().field;
    IntroArea area = {f.w, f.h, chs_xs.load(), chs_ys.load()};
    if (FirstPhaseCall()) {
        for (int i = 0; i < SpellingCount; i++) {
            SpellingRowD3& row = SpellingRows[i];
            for (int j = 0; j < row.length; j++) {
                intro.start(row, j, area);
                SetDrawingPosition(row, j);
            }
        }
    }
    if (kind == GameFrameDraw) {
        drawPlaceholders(false);
        return -1;
    }
    if (kind != GameFrameStep)
        return -1;
    bool settled = true;
    for (int i = 0; i < SpellingCount; i++) {
        SpellingRowD3& row = SpellingRows[i];
        bool moves = intro.rowMoves == nullptr || intro.rowMoves(i);
        for (int j = 0; j < row.length; j++) {
            if (intro.step(row, j, moves, area))
                settled = false;
            SetDrawingPosition(row, j);
        }
    }
    return settled ? 1 : 0;
}

// The throw-in (100): each letter from a random place outside the field, in about
// ThrowSteps steps along a straight line to its cell.
void throwStart(SpellingRowD3& row, int j, const IntroArea& area)
{
    double u1 = vxrandom_unit(), u2 = vxrandom_unit();
    double u3 = vxrandom_unit(), u4 = vxrandom_unit();
    row.positionX[j] = outside(u1, u2, area.cx, area.w);
    row.positionY[j] = outside(u3, u4, area.cy, area.h);
    row.stepX[j] = (row.positionX[j] - row.targetX[j]) / ThrowSteps;
    row.stepY[j] = (row.positionY[j] - row.y) / ThrowSteps;
}

bool throwStep(SpellingRowD3& row, int j, bool, const IntroArea&)
{
    bool moved = throwAxis(row.positionX[j], row.stepX[j], row.targetX[j]);
    moved = throwAxis(row.positionY[j], row.stepY[j], row.y) || moved;
    return moved;
}

constexpr IntroD3 ThrowIn = {throwStart, nullptr, throwStep};

// The drop with bounce (101): the letters fall from above the field, a row every
// DropRowDelay PhaseTicks, bounce off its bottom and rise back to their row.
void dropStart(SpellingRowD3& row, int j, const IntroArea& area)
{
    row.positionX[j] = row.targetX[j];
    row.positionY[j] = -double(area.cy) * (j + 1);
    row.stepY[j] = DropSpeed;
}

// PhaseTicks counts once per row.
bool dropRowMoves(int i)
{
    bool moves = PhaseTicks.load() / DropRowDelay >= i;
    PhaseTicks++;
    return moves;
}

bool dropStep(SpellingRowD3& row, int j, bool moves, const IntroArea& area)
{
    double& y = row.positionY[j];
    double& speed = row.stepY[j];
    if (speed < 0 && y <= row.y)
        return false;   // risen back to its row: it stays there
    if (!moves)
        return true;
    y += speed;
    speed *= speed > 0 ? DropSpeedUp : RiseSlowDown;
    if (speed < 0 && speed > -1)
        speed = -1;
    // The bottom turns a falling letter back up.
    if (speed > 0 && y >= area.h - area.cy)
        speed = -speed;
    if (speed < 0 && y <= row.y)
        y = row.y;
    return true;
}

constexpr IntroD3 DropBounce = {dropStart, dropRowMoves, dropStep};

// The slide-in (102): the rows slide in from the left, a row every SlideRowDelay
// PhaseTicks, slowing down to SlideLeastSpeed.
void slideStart(SpellingRowD3& row, int j, const IntroArea& area)
{
    row.positionX[j] = row.targetX[j] - area.w;
    row.positionY[j] = row.y;
    row.stepX[j] = SlideSpeed;
}

bool slideRowMoves(int i)
{
    return PhaseTicks.load() / SlideRowDelay >= i;
}

bool slideStep(SpellingRowD3& row, int j, bool moves, const IntroArea&)
{
    double& x = row.positionX[j];
    if (row.targetX[j] - x <= 1) {
        x = row.targetX[j];   // within a pixel (a step never carries it past)
        return false;
    }
    if (moves) {
        x += row.stepX[j];
        if (x > row.targetX[j])
            x = row.targetX[j];
        if (row.stepX[j] > SlideLeastSpeed)
            row.stepX[j] *= SlideSlowDown;
    }
    return true;
}

constexpr IntroD3 SlideIn = {slideStart, slideRowMoves, slideStep};

vxImage* hoverSheet(bool pressed)
{
    int s = GroupSheet;
    if (s >= 0 && s < MaxGlyphSheets) {
        if (pressed && HasGlyphSheetPressed[s].load())
            return &GlyphSheetsPressed[s];
        if (!pressed && HasGlyphSheetHover[s].load())
            return &GlyphSheetsHover[s];
    }
    return GroupSheetPicture();
}

// Every row from the group's sheet, the row under the pointer (hovered) from its variant.
void drawHovered(int32_t hovered)
{
    for (int i = 0; i < SpellingCount; i++)
        DrawRowD3(i, i == hovered ? hoverSheet(LeftDown.load()) : GroupSheetPicture(), false, true);
}

void countAnswer(int32_t time)
{
    AddRoundTime(time);
    StoreRoundStats(MeanTime.load(), FastestTime.load());
    ZeigeBalkendiagrammZeitenFortschritt();
}

} // namespace

void IntroThrowInD3(int kind)
{
    if (stepIntro(kind, ThrowIn) == 1)
        SetGamePhase(PhaseStartShowD3);
}

void IntroDropBounceD3(int kind)
{
    if (stepIntro(kind, DropBounce) == 1)
        SetGamePhase(PhaseStartShowD3);
}

void IntroSlideInD3(int kind)
{
    int settled = stepIntro(kind, SlideIn);
    if (settled < 0)
        return;
    PhaseTicks++;
    if (settled == 1 || PhaseTicks.load() > SlideLongest) {
        for (int i = 0; i < SpellingCount; i++)
            for (int j = 0; j < SpellingRows[i].length; j++) {
                SpellingRows[i].positionX[j] = SpellingRows[i].targetX[j];
                SetDrawingPosition(SpellingRows[i], j);
            }
        SetGamePhase(PhaseStartShowD3);
    }
}

void ShowPlaceholdersD3(int kind)
{
    if (kind == GameFrameDraw) {
        drawPlaceholders(true);
        return;
    }
    if (kind != GameFrameLogic)
        return;
    if (--ShowTicks <= 0)
        SetGamePhase(PhaseShowGroupD3);
}

void ShowWordGroupD3(int kind)
{
    if (kind != GameFrameDraw)
        return;
    BeginFieldFrame();
    for (int i = 0; i < SpellingCount; i++)
        DrawRowD3(i, GroupSheetPicture(), false, true);
    EndFieldFrame();
    SetGamePhase(PhaseWaitForClickD3);
}

void EvaluateClickD3(int kind)
{
    ClickWaitFrame(kind, HitTestHoveredRow, drawHovered);
    if (GamePhase.load() == PhaseEvaluateClickD3 && ClickWaitTimedOut()) {
        AnswerRight = false;
        SetGamePhase(PhaseResultPauseD3);
    }
    bool autoplay = false;
    int32_t c = ClickWaitAnswer(AutoplayClickTicks, HitTestClickedRow, &autoplay);
    if (c < 0)
        return;
    LeftClicked = false;
    int32_t time;
    if (autoplay || SpellingRows[c].correct) {
        LogPrintf("  richtig clickedidx=%d", c);
        time = ClickTicks.load();
        PlayGameSound(1);
        AnswerRight = true;
    } else {
        LogPrintf("  falsch clickedidx=%d Zeit=%d", c, ClickTicks.load());
        time = punishtime.load();
        PlayGameSound(2);
        AnswerRight = false;
    }
    countAnswer(time);
    SetGamePhase(PhaseResultPauseD3);
}
