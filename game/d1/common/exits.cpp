// The pause after a solved word and its nine exit animations.
#include "game/d1/common/exits.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/round/wordlines.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <algorithm>
#include <cmath>

std::atomic<int32_t> WordExit{1};

// Per-letter positions and velocities of the free-moving exits, kept as doubles so that growth
// factors and sub-pixel speeds add up; placeFree truncates them only for drawing.
double ExitX[MaxExitLetters], ExitY[MaxExitLetters];
double ExitVX[MaxExitLetters], ExitVY[MaxExitLetters];
int32_t ExitOffset[MaxExitLetters];
int32_t ExitFallingLetter = 0;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int32_t WaitInAutoplay = 10;     // logic ticks of the wait while the game plays itself
constexpr int32_t SlideStep = 20;          // pixels per frame step of 3002 and 3007
constexpr int32_t SlideLag = 50;           // 3002: each letter 50 px after the one behind it
constexpr double BurstGrowth = 1.05;
constexpr double ScatterGrowth = 1.08;
constexpr int32_t VanishSteps = 5;         // 3005: frame steps per letter
constexpr int32_t HoverFrom = 70;          // 3009: the lone letter turns to the pointer-over sheet
constexpr int32_t LoneLetterGoes = 100;    // 3009: and starts to move
constexpr double LoneLetterSpeed = 3.0;
constexpr double LoneLetterGrowth = 1.02;
constexpr int32_t BounceLag = 5;           // 3010: frame steps between two letters' starts

// WordLength clamped to 0..MaxExitLetters, so a longer word moves and draws only its first 100
// letters, and a negative length gives an empty exit.
int letters()
{
    return std::clamp(WordLength.load(), 0, MaxExitLetters);
}

const FieldRect& field()
{
    return CurrentEdition().field;
}

void drawLetter(int i, int32_t x, int32_t y, vxImage* sheet = &RightSheet)
{
    DrawGlyph((unsigned char)CurrentWord[i], x, y, sheet);
}

// Every letter at its cell of the word row.
void drawAtCells(int kind)
{
    if (kind != GameFrameDraw)
        return;
    BeginFieldFrame();
    for (int i = 0; i < letters(); i++)
        drawLetter(i, LetterX[i], LetterY[i]);
    EndFieldFrame();
}

void finish()
{
    SetGamePhase(CurrentEdition().exitNextPhase);
}

// An exit of letters that each have a place: set up (or null), moved by a frame step,
// and placed for a draw (false while the letter is not visible).
struct ExitRules {
    void (*setUp)();
    void (*step)();
    bool (*place)(int i, int32_t& x, int32_t& y);
};

// An empty word has no visible letter, so its exit ends on the first frame step.
bool anyVisible(const ExitRules& r)
{
    int32_t x, y;
    for (int i = 0; i < letters(); i++)
        if (r.place(i, x, y))
            return true;
    return false;
}

// Set-up runs on whichever call arrives first, a draw included, so the first draw already sees the
// set-up places; PhaseTicks 1 keeps it from running again. Exits without a set-up keep PhaseTicks
// at 0 and use it as their own counter. Only a frame step can end the exit, and logic ticks do
// nothing here.
void runExit(int kind, const ExitRules& r)
{
    if (r.setUp && PhaseTicks.load() == 0) {
        r.setUp();
        PhaseTicks = 1;
    }
    if (kind == GameFrameStep) {
        r.step();
        if (!anyVisible(r))
            finish();
    } else if (kind == GameFrameDraw) {
        BeginFieldFrame();
        int32_t x, y;
        for (int i = 0; i < letters(); i++)
            if (r.place(i, x, y))
                drawLetter(i, x, y);
        EndFieldFrame();
    }
}

// The letter's truncated position, visible while it lies inside the field widened by
// margin cells on every side (3003 and 3006: by one cell to the left and top only).
bool placeFree(int i, int32_t& x, int32_t& y, bool wide)
{
    x = int32_t(ExitX[i]);
    y = int32_t(ExitY[i]);
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    // Example with a 640 x 480 field and 32 x 40 cells: the narrow test is -32 < x < 640 and -40 <
    // y < 480, and the wide one reaches x < 672 and y < 520.
    int32_t right = field().w + (wide ? cx : 0), bottom = field().h + (wide ? cy : 0);
    return -cx < x && x < right && -cy < y && y < bottom;
}

void startAtCells()
{
    for (int i = 0; i < letters(); i++) {
        ExitX[i] = LetterX[i];
        ExitY[i] = LetterY[i];
    }
}

void moveFree(double growth)
{
    for (int i = 0; i < letters(); i++) {
        ExitX[i] += ExitVX[i];
        ExitY[i] += ExitVY[i];
        ExitVX[i] *= growth;
        ExitVY[i] *= growth;
    }
}

// 3003 and 3006: the letters spread as a fan, the first to the left, the last to the
// right; a word of one letter goes straight up (or down).
void setUpBurst(double up)
{
    startAtCells();
    int n = letters();
    for (int i = 0; i < n; i++) {
        // The angle runs from 0 to pi in equal steps. With three letters VX is -1, 0, 1 and, for
        // up = -1, VY is 0, -1, 0: the middle letter rises and the outer ones go sideways. Speeds
        // start at one pixel per step.
        double a = n > 1 ? Pi / (n - 1) * i : Pi / 2;
        ExitVX[i] = -std::cos(a);
        ExitVY[i] = up * std::sin(a);
    }
}

// 3008 and 3009: the first letter fastest.
void setUpAccelerate()
{
    int n = letters();
    for (int i = 0; i < n; i++) {
        // With five letters the speeds are 15, 13, 11, 9 and 7 pixels per frame step. Only ExitX
        // is set, because moveAccelerate writes the position back into LetterX, so the cells
        // themselves move.
        ExitVX[i] = 2 * n - 2 * i + 5;
        ExitX[i] = LetterX[i];
    }
}

void moveAccelerate()
{
    for (int i = 0; i < letters(); i++) {
        ExitX[i] += ExitVX[i];
        LetterX[i] = int32_t(ExitX[i]);
    }
}

const ExitRules SlideRight = {
    nullptr,
    [] { PhaseTicks += SlideStep; },
    [](int i, int32_t& x, int32_t& y) {
        // The last letter moves by the whole PhaseTicks, and each letter before it by 50 px less
        // but not below 0. With three letters at PhaseTicks 60 the offsets are 0, 10 and 60; only
        // the right edge ends visibility.
        x = LetterX[i] + std::max(0, PhaseTicks.load() - SlideLag * (letters() - 1 - i));
        y = LetterY[i];
        return x < field().w;
    },
};

const ExitRules CircleBurst = {
    [] { setUpBurst(-1.0); },
    [] { moveFree(BurstGrowth); },
    [](int i, int32_t& x, int32_t& y) { return placeFree(i, x, y, false); },
};

const ExitRules CircleBurstDown = {
    [] { setUpBurst(1.0); },
    [] { moveFree(BurstGrowth); },
    [](int i, int32_t& x, int32_t& y) { return placeFree(i, x, y, false); },
};

const ExitRules Scatter = {
    [] {
        startAtCells();
        for (int i = 0; i < letters(); i++) {
            // A horizontal speed of 0 becomes 3, so every letter has a sideways motion that
            // ScatterGrowth enlarges until the letter crosses a side of the widened field.
            ExitVX[i] = vxrand() % 20 - 10;
            ExitVY[i] = vxrand() % 20 - 10;
            if (ExitVX[i] == 0)
                ExitVX[i] = 3.0;
        }
    },
    [] { moveFree(ScatterGrowth); },
    [](int i, int32_t& x, int32_t& y) { return placeFree(i, x, y, true); },
};

const ExitRules Vanish = {
    nullptr,
    [] { PhaseTicks++; },
    [](int i, int32_t& x, int32_t& y) {
        x = LetterX[i];
        y = LetterY[i];
        // Letter i is visible while PhaseTicks / 5 is below i. Letter 0 is never drawn, letter 1
        // goes when PhaseTicks reaches 5, and a four-letter word ends on the step that makes
        // PhaseTicks 15.
        return i > PhaseTicks.load() / VanishSteps;
    },
};

const ExitRules PushRight = {
    [] {
        for (int i = 0; i < letters(); i++)
            ExitOffset[i] = 0;
    },
    [] {
        PhaseTicks += SlideStep;
        // Letters move from the left, and the loop stops at the first letter whose offset is still
        // below two cells. With 32-pixel cells letter 0 moves alone for three steps (20, 40, 60),
        // and letter 1 joins on the fourth, when letter 0 reaches 80.
        for (int i = 0; i < letters(); i++) {
            ExitOffset[i] += SlideStep;
            if (ExitOffset[i] < 2 * chs_xs.load())
                break;
        }
    },
    [](int i, int32_t& x, int32_t& y) {
        x = LetterX[i] + ExitOffset[i];
        y = LetterY[i];
        return x < field().w;
    },
};

const ExitRules Accelerate = {
    setUpAccelerate,
    moveAccelerate,
    [](int i, int32_t& x, int32_t& y) {
        // LetterX already holds the moved position, and the letter counts as gone once it reaches
        // the field's right edge.
        x = LetterX[i];
        y = LetterY[i];
        return x < field().w;
    },
};

const ExitRules Bounce = {
    [] {
        startAtCells();
        double u = vxrandom_unit();
        double w = vxrandom_unit();
        for (int i = 0; i < letters(); i++) {
            ExitVX[i] = 20 * u + 1;
            ExitVY[i] = 12 * w + 8;
        }
    },
    [] {
        int n = letters();
        // band is the top of the bottom cell row; a letter at or below it has its vertical speed
        // reversed.
        int32_t band = field().h - chs_ys.load();
        for (int i = n - 1; i >= 0; i--) {
            // Letter i starts once PhaseTicks / 5 reaches n - i. The set-up left PhaseTicks at 1,
            // so with four letters the last starts at tick 5 and the first at tick 20.
            if (PhaseTicks.load() / BounceLag < n - i)
                continue;
            // With no gravity, a downward-moving letter that turns at the band rises at the same
            // speed until it leaves the widened field.
            if (ExitY[i] >= band)
                ExitVY[i] = -ExitVY[i];
            ExitX[i] += ExitVX[i];
            ExitY[i] += ExitVY[i];
        }
        PhaseTicks++;
    },
    [](int i, int32_t& x, int32_t& y) { return placeFree(i, x, y, true); },
};

// 3009's lone letter: the pointer-over sheet, or the "right" sheet where the charset has none.
vxImage* hoverSheet()
{
    return HasGlyphSheetHover[0].load() ? &GlyphSheetsHover[0] : &RightSheet;
}

} // namespace

void RightWordPause(int kind)
{
    drawAtCells(kind);
    if (kind != GameFrameLogic)
        return;
    // The count runs on logic ticks only, so the pause lasts rightWordPauseTicks + 1 ticks while
    // the draw above keeps the letters in their cells.
    if (++PhaseTicks > CurrentEdition().rightWordPauseTicks) {
        SetGamePhase(PhaseRightWordWait);
        LeftDown = false;
    }
}

void RightWordWait(int kind)
{
    drawAtCells(kind);
    if (kind != GameFrameLogic)
        return;
    // In autoplay waitright itself is overwritten with 10 on every tick, so the wait ends on the
    // 11th tick.
    if (Autoplay.load())
        waitright = WaitInAutoplay;
    bool press = PressInField();
    // PhaseRightWordWait plus WordLineExit's result gives the exit phase: results 1 to 9 lead to
    // 3002 to 3010.
    if (++PhaseTicks > waitright.load() || press)
        SetGamePhase(PhaseRightWordWait + WordLineExit(WordExit.load()));
}

void ExitSlideRight(int kind)
{
    runExit(kind, SlideRight);
}

void ExitCircleBurst(int kind)
{
    runExit(kind, CircleBurst);
}

void ExitScatter(int kind)
{
    runExit(kind, Scatter);
}

void ExitVanish(int kind)
{
    runExit(kind, Vanish);
}

void ExitCircleBurstDown(int kind)
{
    runExit(kind, CircleBurstDown);
}

void ExitPushRight(int kind)
{
    runExit(kind, PushRight);
}

void ExitAccelerate(int kind)
{
    runExit(kind, Accelerate);
}

void ExitOneFalls(int kind)
{
    int n = letters();
    // All letters get the speeds of 3008, then one random letter gets speed 0 and stays at its
    // cell while the others leave to the right. An empty word picks letter 0.
    if (PhaseTicks.load() == 0) {
        setUpAccelerate();
        ExitFallingLetter = n > 0 ? vxrand() % n : 0;
        ExitVX[ExitFallingLetter] = 0;
        PhaseTicks = 1;
    }
    int k = ExitFallingLetter;
    int32_t w = field().w;
    // Frame steps only move letters; this exit's counting runs on draw calls.
    if (kind == GameFrameStep) {
        moveAccelerate();
        if (PhaseTicks.load() == LoneLetterGoes)
            for (int i = 0; i < n; i++)
                ExitVX[k] *= LoneLetterGrowth;
        return;
    }
    if (kind != GameFrameDraw)
        return;
    BeginFieldFrame();
    int32_t ticks = PhaseTicks.load();
    // An empty word ends in its first draw, after an empty field frame.
    if (n == 0) {
        EndFieldFrame();
        finish();
        return;
    }
    // At count 1 the chosen letter and every other letter still left of the right edge are drawn;
    // once only the chosen one remains, the count moves to 2.
    if (ticks == 1) {
        bool others = false;
        for (int i = 0; i < n; i++) {
            if (i == k || LetterX[i] < w) {
                drawLetter(i, LetterX[i], LetterY[i]);
                others = others || i != k;
            }
        }
        if (!others)
            PhaseTicks = 2;
    } else if (ticks < LoneLetterGoes) {
        drawLetter(k, LetterX[k], LetterY[k], ticks < HoverFrom ? &RightSheet : hoverSheet());
        if (++PhaseTicks == LoneLetterGoes)
            ExitVX[k] = LoneLetterSpeed;
    } else {
        drawLetter(k, LetterX[k], LetterY[k], hoverSheet());
    }
    EndFieldFrame();
    // The exit ends in the draw call that finds the lone letter past the right edge.
    if (PhaseTicks.load() >= LoneLetterGoes && LetterX[k] > w)
        finish();
}

void ExitBounce(int kind)
{
    runExit(kind, Bounce);
}
