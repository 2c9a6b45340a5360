// The intros, the shown and sinking word and the underscores.
#include "game/d1/common/wordphases.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <cmath>
#include <cstdlib>

// The word's show time in logic ticks, copied into ShowTicks by StartShowWord.
std::atomic<int32_t> wortzeigezeit{0};

// Set by ResetIntro. While it is set, the moving intros' draw calls draw nothing, because their
// places are set up only on the first frame step.
bool IntroFirstStep = false;
// How many letters the typewriter intro shows.
int32_t IntroLetters = 0;
double IntroThrowX[MaxIntroLetters], IntroThrowY[MaxIntroLetters];
double IntroThrowVX[MaxIntroLetters], IntroThrowVY[MaxIntroLetters];
double IntroBounceT[MaxIntroLetters], IntroBounceSpeed[MaxIntroLetters];
bool IntroBounceRebound[MaxIntroLetters];
// The drawn height of each sinking letter, from a full cell down to the underscore's height.
int32_t SinkHeight = 0;
double UnderscoreY[MaxIntroLetters], UnderscoreSpeed[MaxIntroLetters];

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int32_t TypewriterSteps = 4;    // frame steps per letter
constexpr int32_t FallStep = 20;          // pixels per frame step of the drop and the slide
constexpr int32_t UnderscoreTicks = 100;  // logic ticks the underscores stand alone
constexpr double ThrowDecay = 1.08;
constexpr int ThrowBackSteps = 10000;

int letters()
{
    int n = WordLength.load();
    return n < 0 ? 0 : n > MaxIntroLetters ? MaxIntroLetters : n;
}

// Example: WordX 100 and 32-pixel cells put letter 2 at x 164.
int32_t targetX(int i)
{
    return WordX.load() + i * chs_xs.load();
}

// The letter i at (x, y): its glyph, or in an edition with placeholders its sheet's blank.
void drawLetter(int i, int32_t x, int32_t y)
{
    unsigned char c = CurrentEdition().introLetters ? (unsigned char)CurrentWord[i] : ' ';
    DrawGlyph(c, x, y, LetterSheetPicture(LetterSheet[i]));
}

// A field draw of every letter at (IntroX [i], IntroY [i]).
void drawAtIntroPlaces()
{
    BeginFieldFrame();
    for (int i = 0; i < letters(); i++)
        drawLetter(i, IntroX[i], IntroY[i]);
    EndFieldFrame();
}

// The letters start left of the field, the last one nearest; the spacing uses the
// cell height.
void placeLeftOfField()
{
    int n = letters();
    for (int i = 0; i < n; i++) {
        // With three letters and 40-pixel cells the letters start at x -240, -160 and -80.
        IntroX[i] = -(n - i) * (chs_ys.load() + 40);
        IntroY[i] = WordBaseline.load();
    }
}

// The first frame step of an intro sets it up (true once, then false).
bool firstStep()
{
    if (!IntroFirstStep)
        return false;
    IntroFirstStep = false;
    return true;
}

// 130 and 140: steps of step pixels; the height above the row is 100 x sin(d x factor)
// for the distance d still to go.
void introArc(int kind, int32_t step, double factor)
{
    if (kind == GameFrameDraw) {
        if (!IntroFirstStep)
            drawAtIntroPlaces();
        return;
    }
    if (kind != GameFrameStep)
        return;
    if (firstStep())
        placeLeftOfField();
    int32_t baseline = WordBaseline.load();
    bool all = true;
    for (int i = 0; i < letters(); i++) {
        int32_t target = targetX(i);
        if (IntroX[i] == target) {
            IntroY[i] = baseline;
            continue;
        }
        // The move is clamped to the target because the start places need not be multiples of the
        // step, and the arrival test needs exact equality.
        IntroX[i] = IntroX[i] + step > target ? target : IntroX[i] + step;
        // With IntroArc (step 20, factor pi/300), a letter 150 px short of its target sits 100 px
        // off the row. At 300 px it is back on the row, and from farther away it is on the other
        // side. IntroArcSlow (step 10, pi/200) peaks at 100 px and crosses at 200.
        IntroY[i] = baseline + int32_t(100.0 * std::sin((target - IntroX[i]) * factor) + 0.5);
        all = all && IntroX[i] == target;
    }
    if (all)
        SetGamePhase(PhaseStartShowWord);
}

} // namespace

void ResetIntro()
{
    IntroLetters = 0;
    IntroFirstStep = true;
}

int32_t IntroPhaseOf(int32_t intro, int32_t intros)
{
    // Intro 1 is the typewriter, and each later intro is 10 phases on: with six intros, intro 3 is
    // PhaseIntroTypewriter + 20. Anything outside 1..intros falls back to the typewriter.
    return intro >= 1 && intro <= intros ? PhaseIntroTypewriter + 10 * (intro - 1) : PhaseIntroTypewriter;
}

int32_t UnderscoreHeight()
{
    return UnderscoreGlyph.pxmap.height;
}

void IntroTypewriter(int kind)
{
    if (kind == GameFrameStep) {
        // One more letter appears every fourth frame step, and one more four-step wait follows
        // once all are shown. Starting from ShowTicks 0, a three-letter word shows letters at
        // steps 4, 8 and 12 and moves on at step 16.
        if (++ShowTicks < TypewriterSteps)
            return;
        ShowTicks = 0;
        if (IntroLetters >= letters())
            SetGamePhase(PhaseStartShowWord);
        else
            IntroLetters++;
    } else if (kind == GameFrameDraw) {
        BeginFieldFrame();
        for (int i = 0; i < IntroLetters && i < letters(); i++)
            drawLetter(i, targetX(i), WordBaseline.load());
        EndFieldFrame();
    }
}

void IntroDrop(int kind)
{
    if (kind == GameFrameDraw) {
        if (IntroFirstStep)
            return;
        BeginFieldFrame();
        for (int i = 0; i < letters(); i++)
            drawLetter(i, targetX(i), IntroY[i]);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameStep)
        return;
    int32_t baseline = WordBaseline.load();
    // All letters start one cell height above the field's top.
    if (firstStep())
        for (int i = 0; i < letters(); i++)
            IntroY[i] = -chs_ys.load();
    // Only the first letter from the left that is not yet down moves.
    int i = 0;
    while (i < letters() && IntroY[i] >= baseline)
        i++;
    if (i < letters())
        IntroY[i] = IntroY[i] + FallStep > baseline ? baseline : IntroY[i] + FallStep;
    // Skipping the letters that landed in this step lets the phase change in the same step as the
    // last landing. With 40-pixel cells and a baseline of 200, each letter needs 12 steps from
    // -40.
    while (i < letters() && IntroY[i] >= baseline)
        i++;
    if (i == letters())
        SetGamePhase(PhaseStartShowWord);
}

void IntroSlideIn(int kind)
{
    if (kind == GameFrameDraw) {
        if (!IntroFirstStep)
            drawAtIntroPlaces();
        return;
    }
    if (kind != GameFrameStep)
        return;
    if (firstStep())
        placeLeftOfField();
    bool all = true;
    for (int i = 0; i < letters(); i++) {
        int32_t target = targetX(i);
        // All letters slide together at 20 px per step and stop exactly at their targets.
        if (IntroX[i] < target)
            IntroX[i] = IntroX[i] + FallStep > target ? target : IntroX[i] + FallStep;
        all = all && IntroX[i] >= target;
    }
    if (all)
        SetGamePhase(PhaseStartShowWord);
}

void IntroArc(int kind)
{
    introArc(kind, 20, Pi / 300.0);
}

void IntroArcSlow(int kind)
{
    introArc(kind, 10, Pi * 0.005);
}

void IntroThrowIn(int kind)
{
    if (kind == GameFrameDraw) {
        if (!IntroFirstStep)
            drawAtIntroPlaces();
        return;
    }
    if (kind != GameFrameStep)
        return;
    const FieldRect& f = CurrentEdition().field;
    int32_t cx = chs_xs.load(), cy = chs_ys.load(), baseline = WordBaseline.load();
    if (firstStep()) {
        // The motion run backwards from the target until the letter is outside the field.
        for (int i = 0; i < letters(); i++) {
            double x = targetX(i), y = baseline;
            double vx = vxrand() % 20 - 10;
            double vy = vxrand() % 20 - 10;
            // A horizontal speed of 0 becomes 3, so the backward run reaches the field's widened
            // edge.
            if (vx == 0)
                vx = 3.0;
            IntroThrowVX[i] = vx;
            IntroThrowVY[i] = vy;
            // Run backwards, the speed grows by 1.08 per step, so the forward run, which divides
            // by 1.08 each step, retraces the path towards the target. ThrowBackSteps bounds the
            // search.
            for (int n = 0; n < ThrowBackSteps; n++) {
                x -= IntroThrowVX[i];
                y -= IntroThrowVY[i];
                IntroThrowVX[i] *= ThrowDecay;
                IntroThrowVY[i] *= ThrowDecay;
                if (x < -cx || y < -cy || x > f.w + cx || y > f.h + cy)
                    break;
            }
            IntroThrowX[i] = x;
            IntroThrowY[i] = y;
            IntroX[i] = int32_t(x);
            IntroY[i] = int32_t(y);
        }
    }
    bool all = true;
    for (int i = 0; i < letters(); i++) {
        int32_t target = targetX(i);
        // A letter counts as arrived within 12 px on both axes, or once either speed has fallen
        // below 0.1. A letter whose vertical speed is 0 therefore stands at its target from the
        // first step.
        bool arrived = (std::abs(IntroX[i] - target) <= 12 && std::abs(IntroY[i] - baseline) <= 12) ||
                       std::fabs(IntroThrowVX[i]) < 0.1 || std::fabs(IntroThrowVY[i]) < 0.1;
        if (arrived) {
            IntroX[i] = target;
            IntroY[i] = baseline;
            continue;
        }
        all = false;
        IntroThrowX[i] += IntroThrowVX[i];
        IntroThrowY[i] += IntroThrowVY[i];
        IntroX[i] = int32_t(IntroThrowX[i]);
        IntroY[i] = int32_t(IntroThrowY[i]);
        IntroThrowVX[i] *= 1.0 / ThrowDecay;
        IntroThrowVY[i] *= 1.0 / ThrowDecay;
    }
    if (all)
        SetGamePhase(PhaseStartShowWord);
}

void IntroBounce(int kind)
{
    if (kind == GameFrameDraw) {
        if (IntroFirstStep)
            return;
        BeginFieldFrame();
        for (int i = 0; i < letters(); i++)
            drawLetter(i, targetX(i), IntroY[i]);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameStep)
        return;
    if (firstStep())
        for (int i = 0; i < letters(); i++) {
            // Letter i starts 0.05 further back on the parabola; at 0.02 per step it lags its left
            // neighbour by 2.5 steps.
            IntroBounceT[i] = -0.05 * i;
            IntroBounceSpeed[i] = 0.02;
            IntroBounceRebound[i] = false;
        }
    int32_t cy = chs_ys.load(), baseline = WordBaseline.load();
    double height = 2.0 * cy + CurrentEdition().field.h;
    bool moving = false;
    for (int i = 0; i < letters(); i++) {
        if (IntroBounceSpeed[i] <= 0.000001)
            continue;
        double t = IntroBounceT[i];
        // y = t² × height − 2 cy: at t = 0 the letter is two cells above the field, and at t = 1
        // at the field's bottom. With 40-pixel cells and a 480-pixel field, height is 560 and t =
        // 0.5 gives y 60.
        IntroY[i] = int32_t(t * t * height + 0.5) - 2 * cy;
        IntroBounceT[i] = t + IntroBounceSpeed[i];
        if (IntroBounceT[i] > 1.0) {
            // Past t = 1 the letter jumps to t = -1, which gives the same y, and rises back along
            // the parabola.
            IntroBounceT[i] = -1.0;
            IntroBounceRebound[i] = true;
        }
        // On its way back up the letter stops on the row: within 10 pixels of it, or once
        // it has passed it in a step longer than that window.
        if (IntroBounceRebound[i] && IntroY[i] < baseline + 10) {
            IntroBounceSpeed[i] = 0;
            IntroY[i] = baseline;
            continue;
        }
        moving = true;
    }
    if (!moving)
        SetGamePhase(PhaseStartShowWord);
}

void StartShowWord(int)
{
    // ShowTicks is reused here as the count-down of the show time.
    ShowTicks = wortzeigezeit.load();
    SetGamePhase(PhaseShowWord);
}

void ShowWord(int kind)
{
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        for (int i = 0; i < letters(); i++) {
            // The draw stores the final cells in LetterX and LetterY, which the exits later start
            // from.
            LetterX[i] = targetX(i);
            LetterY[i] = WordBaseline.load();
            drawLetter(i, LetterX[i], LetterY[i]);
        }
        EndFieldFrame();
    } else if (kind == GameFrameLogic) {
        // The word stands its show time; a count that is already used up ends at once.
        if (--ShowTicks <= 0)
            SetGamePhase(PhaseStartSinkWord);
    }
}

void StartSinkWord(int)
{
    SinkHeight = chs_ys.load();
    SetGamePhase(PhaseSinkWord);
}

void SinkWord(int kind)
{
    if (kind != GameFrameDraw)
        return;
    int32_t cy = chs_ys.load(), baseline = WordBaseline.load();
    BeginFieldFrame();
    for (int i = 0; i < letters(); i++)
        DrawGlyphStretched((unsigned char)CurrentWord[i], targetX(i), baseline + cy - SinkHeight, chs_xs.load(),
                           SinkHeight, LetterSheetPicture(LetterSheet[i]));
    EndFieldFrame();
    // The height shrinks one pixel per draw call, so the sinking's speed follows the draw rate:
    // going from 40 pixels to a 4-pixel underscore takes 36 draws.
    if (SinkHeight > UnderscoreHeight())
        SinkHeight--;
    else
        SetGamePhase(PhaseShowUnderscores);
}

void ShowUnderscores(int kind)
{
    if (kind == GameFrameDraw) {
        // Underscores sit on the bottom of the letter cells.
        int32_t y = WordBaseline.load() + chs_ys.load() - UnderscoreHeight();
        BeginFieldFrame();
        for (int i = 0; i < letters(); i++)
            FieldBuffer.put(&UnderscoreGlyph, targetX(i), y);
        EndFieldFrame();
    } else if (kind == GameFrameLogic) {
        // The letters fall after 101 logic ticks.
        if (++PhaseTicks > UnderscoreTicks)
            SetGamePhase(PhaseLettersFall);
    }
}

void StartUnderscoreDrop(int)
{
    PhaseStep = 0;
    for (int i = 0; i < letters(); i++) {
        // Each underscore starts with its bottom 30 px above the field, out of sight, moving at 3
        // px per step.
        UnderscoreY[i] = -UnderscoreHeight() - 30;
        UnderscoreSpeed[i] = 3.0;
        // The cells are reset to the word row for the phases that follow.
        LetterX[i] = targetX(i);
        LetterY[i] = WordBaseline.load();
    }
    SetGamePhase(PhaseUnderscoreDrop);
}

void UnderscoreDrop(int kind)
{
    int n = letters();
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        for (int i = 0; i < n; i++)
            FieldBuffer.put(&UnderscoreGlyph, targetX(i), int32_t(UnderscoreY[i]));
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameStep)
        return;
    double rest = WordBaseline.load() + chs_ys.load() - UnderscoreHeight();
    for (int i = 0; i < n; i++) {
        UnderscoreY[i] += UnderscoreSpeed[i];
        // Example: a 4-pixel underscore reaches y 0.3 after 8 steps (-34 + 30 × (1.1^8 − 1)), and
        // the next one starts moving in that same step.
        UnderscoreSpeed[i] *= 1.1;
        if (UnderscoreY[i] < 0)
            break;   // the letters to its right wait until it has entered the field
        if (UnderscoreY[i] > rest)
            UnderscoreY[i] = rest;
    }
    // The last underscore is the last to start, so its rounded arrival at rest ends the phase; an
    // empty word moves on at the first step.
    if (n == 0 || std::floor(UnderscoreY[n - 1] + 0.5) >= rest)
        SetGamePhase(PhaseLettersFall);
}
