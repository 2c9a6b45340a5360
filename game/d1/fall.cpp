// The falling letter's state and its phases 2000 to 2040.
#include "game/d1/fall.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d1/config.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/files/random.h"
#include "vexa/core/llgui/directx.h"

#include <chrono>
#include <cmath>
#include <cstring>

// The letters placed so far, one per word cell. A space marks a cell that is still empty, and
// ClearBuiltWord keeps a terminator after the word.
char BuiltWord[MaxWordLength];
char FallChar;
// Orientation index of the falling letter and the index into OrientationImages: 0..3 are the glyph
// turned step by step, 4..7 the mirrored glyph turned the same way.
int32_t nextcharstate;
int32_t FallX, FallY;
// Pixels covered of the current cell step; the step ends when this reaches the cell height.
int32_t FallStepDone;
bool FallStepping;
bool FallMovingLeft;
bool FallMovingRight;
// Pixels covered of the sideways move under way, up to one cell width.
int32_t FallLeftDone;
int32_t FallRightDone;
bool FallDropping;
int32_t FallDropSpeed;
int32_t FallSlideRightSpeed;
int32_t FallSlideLeftSpeed;
int32_t FallTargetX;
bool FallDiscarding;
// Pixels the discarded letter has shrunk by, growing by two each frame step.
int32_t FallShrink;
int32_t WordTicks;
int32_t AutoplayTicks;
// Runs 0..49 in logic ticks; the targets blink off while it is 26 or more.
int32_t BlinkTicks;
int32_t Randbreite;
vxImage WordPanel;

namespace {

constexpr int SoundCheck = 4;
constexpr int SoundDiscard = 9;
constexpr int32_t CheckSoundTick = 20;
constexpr int32_t CheckEndTick = 101;
constexpr int32_t BlinkCycle = 50;
constexpr int32_t BlinkHiddenFrom = 25;   // hidden while BlinkTicks is above this
constexpr int32_t AutoplayPause = 5;
constexpr int32_t MaxDropSpeed = 20;      // the drop speed grows by 2 while below this
// Chances in thousandths: 10 percent for an extra letter, 50 percent for mutilated glyphs.
constexpr int32_t ExtraLetterPerMille = 100;
constexpr int32_t MutilatedPerMille = 500;

// Left edge of word cell i. With WordX 40 and a cell width of 32, cell 2 starts at 104.
int32_t cellX(int i)
{
    return WordX.load() + i * chs_xs.load();
}

// A press inside the field (edges excluded) is the letter's; one outside it is another
// panel's (the main-menu and info buttons) or nobody's.
bool pressInField()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t x = PressX.load(), y = PressY.load();
    // The strict comparisons leave the field's border pixels outside.
    return f.x < x && x < f.x + f.w && f.y < y && y < f.y + f.h;
}

void turn()
{
    // Steps cycle within a half: 3 turns to 0 and 7 turns to 4, so turning never changes whether
    // the letter is mirrored.
    nextcharstate++;
    if (nextcharstate == 4)
        nextcharstate = 0;
    else if (nextcharstate == 8)
        nextcharstate = 4;
}

void mirror()
{
    // The table pairs 0 with 4, 1 with 7, 2 with 6 and 3 with 5, so mirroring twice restores the
    // state; the mask keeps the index inside the table.
    static constexpr int32_t mirrored[8] = {4, 7, 6, 5, 0, 3, 2, 1};
    nextcharstate = mirrored[nextcharstate & 7];
}

// A sideways move under way is finished at once: FallX to the cell it was moving to.
void finishSideMove()
{
    int32_t w = chs_xs.load();
    // The rest of the cell is added at once. With a width of 32 and 12 pixels done to the left,
    // FallX goes 20 further left.
    if (FallMovingLeft)
        FallX += FallLeftDone - w;
    else if (FallMovingRight)
        FallX -= FallRightDone - w;
    FallMovingLeft = FallMovingRight = false;
    FallLeftDone = FallRightDone = 0;
}

void land()
{
    FallY = WordBaseline.load();
    // A letter that lands during a sideways move would stand between two cells.
    finishSideMove();
    SetGamePhase(PhaseLetterLanded);
}

void rebuildWordPanel()
{
    // The color-key flag is switched on while the panel is built, and its earlier value is
    // restored at the end.
    bool keyless = vxllgui_nocolorkey.exchange(true);
    const char* format = ImageFormat.load();
    // The panel starts as a copy of the field background beneath it. The word is written
    // right-aligned on a copy of twice the size, which is then scaled back into the panel.
    WordPanel.load("xs=%d,ys=%d,%s,nostdout", WordPanelW, WordPanelH, format);
    WordPanel.put(&FieldBackground, 0, 0, WordPanelW, WordPanelH, WordPanelX, WordPanelY);
    WordPanel.convert("server");
    vxImage twice("xs=%d,ys=%d,server,nostdout", 2 * WordPanelW, 2 * WordPanelH);
    twice.stretchPut(&WordPanel, 0, 0, 2 * WordPanelW, 2 * WordPanelH, 0, 0, WordPanelW, WordPanelH);
    twice.setSystemFont("arial48b");
    twice.text(2 * WordPanelW - twice.textWidth(CurrentWord), 0, wortpermanentcolor.load(), CurrentWord);
    WordPanel.stretchPut(&twice, 0, 0, WordPanelW, WordPanelH, 0, 0, 2 * WordPanelW, 2 * WordPanelH);
    WordPanel.convert(format);
    vxllgui_nocolorkey = keyless;
}

// The cell of the glyph into the eight orientations, then turned and mirrored.
void buildOrientations(int sheet)
{
    int32_t w = chs_xs.load(), h = chs_ys.load();
    int index = GlyphIndex((unsigned char)FallChar);
    // The sheet holds 16 cells per row, so glyph index 37 lies in column 5, row 2, at (5w, 2h).
    int32_t sx = (index % 16) * w, sy = (index / 16) * h;
    for (vxImage& image : OrientationImages) {
        if (image.pxmap.width != w || image.pxmap.height != h)
            image.load("xs=%d,ys=%d,%s,nostdout", w, h, ImageFormat.load());
        // Black is transparent in the sheet: the cleared cell keeps no earlier letter.
        image.clear(0);
        PutSheetCell(image, &GlyphSheets[sheet], 0, 0, w, h, sx, sy, w, h);
        image.convert("truecolor");
    }
    // Randbreite is measured once the eight images hold the plain glyph, before mirroring and
    // turning, and is passed to each of those steps.
    Randbreite = MeasureRandbreite();
    LogPrintf("  Randbreite=%d", Randbreite);
    // Image 4 is the mirror of 0. Images 1 to 3 and 5 to 7 are each the image before them turned
    // once more, matching the order turn() steps through.
    MirrorGlyph(0, 4, Randbreite);
    RotateGlyph(0, 1, Randbreite);
    RotateGlyph(1, 2, Randbreite);
    RotateGlyph(2, 3, Randbreite);
    RotateGlyph(4, 5, Randbreite);
    RotateGlyph(5, 6, Randbreite);
    RotateGlyph(6, 7, Randbreite);
    // The images were converted to truecolor for the mirroring and turning and now go back to the
    // image format the field uses.
    for (vxImage& image : OrientationImages)
        image.convert(ImageFormat.load());
}

void drawField(bool blinking, bool shrinking)
{
    BeginFieldFrame();
    // The word panel goes first, so the built word and the falling letter are drawn over it.
    if (wortpermanent.load())
        FieldBuffer.put(&WordPanel, WordPanelX, WordPanelY);
    DrawBuiltPositions(0, blinking);
    DrawFallingLetter(shrinking);
    EndFieldFrame();
}

void discard()
{
    FallDiscarding = true;
    PlayGameSound(SoundDiscard);
}

void pressAutoplayKey()
{
    // Autoplay first undoes the orientation, one key per pause. From state 6, 's' gives 2, then
    // two up-presses give 3 and 0.
    if (nextcharstate >= 4) {
        QueueKeyPress('s');
        return;
    }
    if (nextcharstate != 0) {
        QueueKeyPress(vxkey_up);
        return;
    }
    // Autoplay then steers to the first empty cell wanting this letter, one cell per key, and
    // drops once above it. A letter that no empty cell wants, such as an extra letter, is
    // discarded with 'x'.
    for (int i = 0; i < WordLength.load(); i++) {
        if (BuiltWord[i] != ' ' || CurrentWord[i] != FallChar)
            continue;
        if (cellX(i) < FallX)
            QueueKeyPress(vxkey_left);
        else if (cellX(i) > FallX)
            QueueKeyPress(vxkey_right);
        else
            QueueKeyPress(vxkey_down);
        return;
    }
    QueueKeyPress('x');
}

void logicTick()
{
    WordTicks++;
    AutoplayTicks++;
    // Autoplay presses nothing while a move or discard runs, and it waits at least 5 logic ticks
    // between keys.
    if (Autoplay.load() && !FallMovingLeft && !FallMovingRight && !FallDiscarding &&
        AutoplayTicks >= AutoplayPause) {
        AutoplayTicks = 0;
        pressAutoplayKey();
    }
    if (++BlinkTicks >= BlinkCycle)
        BlinkTicks = 0;
    PhaseTicks++;
    // A new cell step starts once more than fallgeschwindigkeit ticks have passed and the last
    // step is done. PhaseTicks keeps counting during a step, so a slow step can be followed at
    // once by the next.
    if (!FallStepping && PhaseTicks.load() > fallgeschwindigkeit.load()) {
        PhaseTicks = 0;
        FallStepping = true;
        FallStepDone = 0;
    }
}

void frameStep()
{
    DrawTimeBar(NormalizedTime(WordTicks));
    int32_t w = chs_xs.load(), h = chs_ys.load(), baseline = WordBaseline.load();
    if (FallDiscarding) {
        FallDropping = FallStepping = FallMovingLeft = FallMovingRight = false;
        // The letter shrinks by 2 per frame step. With a cell width of 31 the values run 0, 2 ...
        // 30, 32, and the phase ends at 32.
        FallShrink += 2;
        // With an odd cell width the shrink passes the width without meeting it.
        if (FallShrink >= w)
            SetGamePhase(PhaseInitNextBuchstabe);
        return;
    }
    if (FallDropping) {
        FallStepping = false;
        // A drop first slides to the target cell at the sideways speed, clamped to the target.
        // Only then does it fall, at speeds of 1, 3, 5 and so on up to 21 pixels per frame step.
        if (FallSlideLeftSpeed > 0) {
            FallX -= FallSlideLeftSpeed;
            if (FallX <= FallTargetX) {
                FallX = FallTargetX;
                FallSlideLeftSpeed = 0;
            }
        } else if (FallSlideRightSpeed > 0) {
            FallX += FallSlideRightSpeed;
            if (FallX >= FallTargetX) {
                FallX = FallTargetX;
                FallSlideRightSpeed = 0;
            }
        } else {
            FallY += FallDropSpeed;
            if (FallDropSpeed < MaxDropSpeed)
                FallDropSpeed += 2;
            if (FallY >= baseline) {
                land();
                return;
            }
        }
    }
    if (FallStepping) {
        int32_t step = fallspeed.load();
        FallY += step;
        FallStepDone += step;
        // The overshoot is taken back so each step covers exactly one cell: height 32 at 5 pixels
        // per frame step reaches 35 and returns 3.
        if (FallStepDone >= h) {
            FallY -= FallStepDone - h;
            FallStepDone = 0;
            FallStepping = false;
            // While the letter is still above the field, the next step is due at the next logic
            // tick, so it enters without waiting.
            if (FallY < 0)
                PhaseTicks = fallgeschwindigkeit.load();
        }
        // FallY starts a whole number of cells above WordBaseline, so cell steps meet the baseline
        // exactly.
        if (FallY >= baseline) {
            land();
            return;
        }
    }
    int32_t sideways = linksrechtsspeed.load();
    if (FallMovingLeft) {
        FallLeftDone += sideways;
        FallX -= sideways;
        // The overshoot is returned the same way, leaving FallX on the cell's left edge.
        if (FallLeftDone >= w) {
            FallX += FallLeftDone - w;
            FallMovingLeft = false;
        }
    } else if (FallMovingRight) {
        FallRightDone += sideways;
        FallX += sideways;
        if (FallRightDone >= w) {
            FallX -= FallRightDone - w;
            FallMovingRight = false;
        }
    }
}

// A press on the field: above the word row it turns the letter, on a word cell the
// letter slides there and drops.
void pressOnField()
{
    // Coordinates are taken relative to the field. Any press above the word row turns the letter;
    // a press below it counts only on a cell of the word.
    int32_t x = PressX.load() - CurrentEdition().field.x, y = PressY.load() - CurrentEdition().field.y;
    if (y < WordBaseline.load()) {
        turn();
        return;
    }
    int32_t w = chs_xs.load();
    for (int i = 0; i < WordLength.load(); i++) {
        int32_t cx = cellX(i);
        if (x < cx || x >= cx + w)
            continue;
        // A move under way is finished first, so the slide starts from a cell edge. A press on the
        // letter's own cell drops it at once.
        finishSideMove();
        if (cx < FallX)
            FallSlideLeftSpeed = linksrechtsspeed.load();
        else if (cx > FallX)
            FallSlideRightSpeed = linksrechtsspeed.load();
        FallTargetX = cx;
        FallDropping = true;
        return;
    }
}

void takeInput()
{
    // A left press outside the field stays for the buttons there; the other buttons'
    // presses outside it are taken and do nothing.
    bool inField = pressInField();
    // The left press is taken only inside the field, and it ends input when it started a drop.
    if (LeftDown.load() && inField && TakeInput(LeftDown)) {
        pressOnField();
        if (FallDropping)
            return;
    }
    // Middle and right presses are taken wherever they are, but they act only inside the field.
    if (TakeInput(MiddleDown) && inField) {
        discard();
        return;
    }
    if (TakeInput(RightDown) && inField)
        mirror();
    // The keys in the order pressed, each once: a move pressed while one runs waits for
    // its end; a drop or a discard ends the letter's input (what follows waits, and goes
    // with the letter). Their flags are taken unread.
    for (std::atomic<bool>* flag : {&KeyLeft, &KeyRight, &KeyUp, &KeyDown, &KeySpace, &KeyS, &KeyX})
        TakeInput(*flag);
    // A sideways key while a move runs returns with the key still queued, so it starts when the
    // move ends. Left at the first cell or right at the last is taken and ignored.
    for (int32_t key = PeekKeyPress(); key != 0; key = PeekKeyPress()) {
        bool side = key == vxkey_left || key == vxkey_right;
        if (side && (FallMovingLeft || FallMovingRight))
            return;
        TakeKeyPress();
        if (key == vxkey_left && FallX > WordX.load()) {
            FallMovingLeft = true;
            FallLeftDone = 0;
        } else if (key == vxkey_right && FallX < cellX(WordLength.load() - 1)) {
            FallMovingRight = true;
            FallRightDone = 0;
        } else if (key == vxkey_up) {
            turn();
        } else if (key == 's') {
            mirror();
        } else if (key == vxkey_down) {
            FallDropping = true;
            return;
        } else if (key == vxkey_space || key == 'x') {
            discard();
            return;
        }
    }
}

} // namespace

int NormalizedTime(int32_t ticks)
{
    int32_t n = WordLength.load();
    if (n < 1)
        return ticks;
    // The ticks are divided by n times 1.05 to the power n and rounded. A 4-letter word divides by
    // about 4.86, so 100 ticks become 21.
    return int(std::floor(double(ticks) / (n * std::pow(1.05, n)) + 0.5));
}

void DrawBuiltPositions(int32_t first, bool blinking)
{
    int32_t h = chs_ys.load(), baseline = WordBaseline.load();
    // Targets hide only when the level lets them blink: empty cells wanting the falling letter
    // lose their underscore during the later 24 ticks of each 50.
    bool hideTargets = blinking && zielblinkt.load() && BlinkTicks > BlinkHiddenFrom;
    // Placed letters come from their cell's sheet; empty cells get the underscore aligned to the
    // bottom of the cell.
    for (int i = first < 0 ? 0 : first; i < WordLength.load(); i++) {
        if (BuiltWord[i] != ' ')
            DrawGlyph((unsigned char)BuiltWord[i], cellX(i), baseline, LetterSheetPicture(LetterSheet[i]));
        else if (!(hideTargets && CurrentWord[i] == FallChar))
            FieldBuffer.put(&UnderscoreGlyph, cellX(i), baseline + h - UnderscoreGlyph.pxmap.height);
    }
}

void DrawFallingLetter(bool shrinking)
{
    vxImage* letter = &OrientationImages[nextcharstate & 7];
    int32_t w = chs_xs.load(), h = chs_ys.load();
    if (shrinking && FallDiscarding) {
        // The shrinking letter stays centered, with half the shrink on each side, and is no longer
        // drawn once nothing of it is left.
        if (w - FallShrink > 0 && h - FallShrink > 0)
            FieldBuffer.stretchPut(letter, FallX + FallShrink / 2, FallY + FallShrink / 2, w - FallShrink,
                                   h - FallShrink, 0, 0, w, h);
        return;
    }
    FieldBuffer.put(letter, FallX, FallY);
}

void ClearBuiltWord(int)
{
    int32_t n = WordLength.load();
    // The whole buffer is zeroed and then n cells, at most 99, are filled with spaces, so a
    // terminator always follows.
    std::memset(BuiltWord, 0, sizeof BuiltWord);
    std::memset(BuiltWord, ' ', size_t(n < 0 ? 0 : n < MaxWordLength ? n : MaxWordLength - 1));
    WordTicks = 0;
    SetGamePhase(PhaseInitNextBuchstabe);
}

void InitNextBuchstabe(int)
{
    auto started = std::chrono::steady_clock::now();
    vxrandom_seed();
    LogPrintf("InitNextBuchstabe");
    int32_t n = WordLength.load();
    int blanks = 0;
    for (int i = 0; i < n; i++)
        if (BuiltWord[i] == ' ')
            blanks++;
    // No empty cell left means the word is built, and the pause before the next word follows.
    if (blanks == 0) {
        SetGamePhase(PhaseNextWordPause);
        return;
    }
    // Picks the k-th empty cell. With blanks at cells 1 and 4 and k equal to 1, the letter of cell
    // 4 falls.
    int k = vxrand() % blanks;
    for (int i = 0; i < n; i++)
        if (BuiltWord[i] == ' ' && k-- == 0) {
            FallChar = CurrentWord[i];
            break;
        }
    size_t extras = std::strlen(zusaetzlichezeichentab);
    if (extras > 0) {
        // The extra letter is drawn whenever the table holds any, whether extras are on or not. It
        // replaces the chosen letter only when extras are on and a further draw lands in the 10
        // percent.
        char extra = zusaetzlichezeichentab[size_t(vxrand()) % extras];
        if (auchzusaetzlichezeichen.load() && vxrand() % 1000 < ExtraLetterPerMille)
            FallChar = extra;
    }
    LogPrintf("  Zeichen: %c", FallChar);

    int sheet = 0;
    // The mutilated glyphs only when their sheet is loaded.
    if (verstuemmelterlaubt.load() && vxrand() % 1000 < MutilatedPerMille && HasGlyphSheet[1].load())
        sheet = 1;
    buildOrientations(sheet);

    nextcharstate = 0;
    // Mirroring allows all eight states, including the turned ones; turning alone allows 0..3.
    if (spiegelnerlaubt.load())
        nextcharstate = vxrand() % 8;
    else if (drehenerlaubt.load())
        nextcharstate = vxrand() % 4;

    int32_t h = chs_ys.load();
    // The letter starts above the middle cell: cell 2 of 5, cell 1 of 4.
    FallX = cellX((n - 1) / 2);
    FallY = WordBaseline.load();
    // The start rises from the baseline in whole cells until the letter is fully above the field:
    // baseline 300 and height 32 give -52.
    while (h > 0 && FallY > -h)
        FallY -= h;

    PhaseTicks = 0;
    FallStepDone = 0;
    FallStepping = true;
    FallMovingLeft = FallMovingRight = FallDropping = FallDiscarding = false;
    FallLeftDone = FallRightDone = 0;
    FallDropSpeed = 1;
    FallSlideLeftSpeed = FallSlideRightSpeed = FallShrink = 0;
    // Presses and keys from before this letter are dropped, so none of them acts on it.
    for (std::atomic<bool>* flag : {&LeftClicked, &LeftDown, &RightDown, &MiddleDown, &KeyLeft, &KeyRight, &KeyUp,
                                    &KeyDown, &KeySpace, &KeyS, &KeyX})
        *flag = false;
    ClearKeyPresses();

    if (wortpermanent.load())
        rebuildWordPanel();
    SetGamePhase(PhaseFallingLetter);
    auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    LogPrintf(" ok, Zeit=%dms nextcharstate=%d", int(spent.count()), nextcharstate);
}

void FallingLetter(int kind)
{
    if (kind == GameFrameDraw)
        drawField(true, true);
    else if (kind == GameFrameStep)
        frameStep();
    else if (kind == GameFrameLogic)
        logicTick();
    // Input waits while the letter drops or is discarded, and ends with the phase.
    if (GamePhase.load() == PhaseFallingLetter && !FallDropping && !FallDiscarding)
        takeInput();
}

void LetterLanded(int)
{
    SetGamePhase(PhaseCheckLetter);
}

void CheckLetter(int kind)
{
    if (kind == GameFrameDraw) {
        drawField(false, false);
        return;
    }
    if (kind != GameFrameLogic)
        return;
    // The check runs in logic ticks: the sound plays at tick 20, and the result is decided at tick
    // 101.
    int32_t ticks = PhaseTicks.load() + 1;
    PhaseTicks = ticks;
    if (ticks == CheckSoundTick)
        PlayGameSound(SoundCheck);
    if (ticks != CheckEndTick)
        return;
    // The next-letter phase is set first and stays unless a later step sets a wrong or right word.
    SetGamePhase(PhaseInitNextBuchstabe);
    int32_t n = WordLength.load();
    for (int i = 0; i < n; i++) {
        if (cellX(i) != FallX)
            continue;
        // The cell under the letter gets what TurnedChar gives for its orientation. A zero leaves
        // the cell empty and sets the wrong word.
        char c = TurnedChar(FallChar, nextcharstate);
        if (c)
            BuiltWord[i] = c;
        else
            SetGamePhase(PhaseWrongWord);
    }
    bool complete = true;
    // Any placed letter differing from the word, such as an extra letter, ends the word as wrong;
    // a full match of every cell makes it right.
    for (int i = 0; i < n; i++) {
        if (BuiltWord[i] == ' ')
            complete = false;
        else if (BuiltWord[i] != CurrentWord[i]) {
            SetGamePhase(PhaseWrongWord);
            return;
        }
    }
    if (complete)
        SetGamePhase(PhaseRightWord);
}
