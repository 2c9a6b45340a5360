// The shown word, the click evaluation and the solution of a wrong or late click.
#include "game/d1/common/exits.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/common/drawnout.h"
#include "game/d2/config.h"
#include "game/d2/game.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t HoldTicks = 50;          // the shown word stands after a wrong click
constexpr int32_t AutoplayTicks = 40;      // autoplay answers after this many ticks
constexpr int32_t DropStep = 5;            // pixels per frame step of the drop-out
constexpr int32_t DropDelay = 50;          // a letter starts 10 frame steps after the one before
constexpr int32_t SoundRight = 1, SoundWrong = 2;

int letters()
{
    return std::clamp(int(std::strlen(ShownWord)), 0, MaxWordLength - 1);
}

int solutionLetters()
{
    return std::clamp(int(std::strlen(CurrentWord)), 0, MaxWordLength - 1);
}

int32_t fieldX(int32_t screenX)
{
    return screenX - CurrentEdition().field.x;
}

int32_t fieldY(int32_t screenY)
{
    return screenY - CurrentEdition().field.y;
}

int32_t hitTest(int32_t x, int32_t y)
{
    int32_t w = chs_xs.load(), h = chs_ys.load();
    for (int i = 0; i < letters(); i++)
        if (LetterX[i] <= x && x < LetterX[i] + w && LetterY[i] <= y && y < LetterY[i] + h)
            return i;
    return -1;
}

// The letters' cells in the word row.
void layOut()
{
    for (int i = 0; i < letters(); i++) {
        LetterX[i] = WordX.load() + i * chs_xs.load();
        LetterY[i] = WordBaseline.load();
    }
}

// Each letter of text from sheet (or, without one, its own sheet) at its cell.
void drawWord(const char* text, int n, vxImage* sheet)
{
    for (int i = 0; i < n; i++)
        DrawGlyph((unsigned char)text[i], LetterX[i], LetterY[i], sheet ? sheet : LetterSheetPicture(LetterSheet[i]));
}

// The variant of letter i's sheet while the pointer is over it.
vxImage* hoverSheet(int i)
{
    int32_t s = LetterSheetPicture(LetterSheet[i]) == &GlyphSheets[0] ? 0 : LetterSheet[i];
    if (LeftDown.load() && HasGlyphSheetPressed[s].load())
        return &GlyphSheetsPressed[s];
    if (HasGlyphSheetHover[s].load())
        return &GlyphSheetsHover[s];
    return &GlyphSheets[s];
}

// The shown word, the letter under the pointer (hovered) from its variant sheet.
void drawHovered(int32_t hovered)
{
    for (int i = 0; i < letters(); i++)
        DrawGlyph((unsigned char)ShownWord[i], LetterX[i], LetterY[i],
                  i == hovered ? hoverSheet(i) : LetterSheetPicture(LetterSheet[i]));
}

// The solution's letters on their way down from the wrong sheet, letter i DropDelay
// pixels behind the one before; false once all are below the field.
bool drawDropOut()
{
    int32_t lowest = CurrentEdition().field.h - 1;
    bool drawn = false;
    for (int i = 0; i < solutionLetters(); i++) {
        int32_t y = LetterY[i] + std::max(0, PhaseTicks.load() - DropDelay * i);
        if (y > lowest)
            continue;
        DrawGlyph((unsigned char)CurrentWord[i], LetterX[i], y, &WrongSheet);
        drawn = true;
    }
    return drawn;
}

const WordEntryD2& entry()
{
    int32_t index = std::clamp(WordIndex.load(), 0, WordTableSize - 1);
    return WordTableD2[index];
}

void answered(int32_t time, int sound, int32_t phase)
{
    AddRoundTime(time);
    PlayGameSound(sound);
    SetGamePhase(phase);
}

} // namespace

int32_t HitTestClickedLetter()
{
    return hitTest(fieldX(PressX.load()), fieldY(PressY.load()));
}

int32_t HitTestHoveredLetter()
{
    return hitTest(fieldX(MouseX.load()), fieldY(MouseY.load()));
}

bool CheckClickedLetter(int32_t index)
{
    if (index == entry().wrongPosition)
        return true;
    size_t n = std::strlen(ShownWord);
    for (int k = 0; k < ExceptionCount.load(); k++) {
        const ExceptionEntry& e = Exceptions[k];
        if (std::strcmp(e.word, CurrentWord) != 0 || std::strcmp(e.shown, ShownWord) != 0)
            continue;
        LogPrintf("Ausnahme pruefen: %s %s", e.shown, e.accepted);
        // Only a reading as long as the shown word takes the shown word's cells.
        bool confirmed = std::strlen(e.accepted) == n && index >= 0 && size_t(index) < n &&
                         e.shown[index] != e.accepted[index];
        if (confirmed) {
            LogPrintf("  Ausnahme bestaetigt!");
            std::snprintf(CurrentWord, sizeof CurrentWord, "%s", e.accepted);
            return true;
        }
        LogPrintf("  Ausnahme trifft nicht zu");
    }
    return false;
}

void ShowPlaceholdersD2(int kind)
{
    if (kind == GameFrameDraw) {
        layOut();
        BeginFieldFrame();
        for (int i = 0; i < letters(); i++)
            DrawGlyph(' ', LetterX[i], LetterY[i], LetterSheetPicture(LetterSheet[i]));
        EndFieldFrame();
    } else if (kind == GameFrameLogic) {
        // One second of blank cells; a count already used up ends at once.
        if (--ShowTicks <= 0)
            SetGamePhase(PhaseShowWordD2);
    }
}

void ShowWordD2(int kind)
{
    if (kind != GameFrameDraw)
        return;
    layOut();
    BeginFieldFrame();
    drawWord(ShownWord, letters(), nullptr);
    EndFieldFrame();
    SetGamePhase(PhaseWaitForClick);
}

void EvaluateClickD2(int kind)
{
    ClickWaitFrame(kind, HitTestHoveredLetter, drawHovered);
    if (ClickWaitTimedOut())
        SetGamePhase(PhaseHoldShownWord);
    bool autoplay = false;
    int32_t clicked = ClickWaitAnswer(AutoplayTicks, HitTestClickedLetter, &autoplay);
    if (clicked < 0)
        return;
    if (autoplay || CheckClickedLetter(clicked)) {
        LogPrintf("  richtig clickedidx=%d", clicked);
        answered(ClickTicks.load(), SoundRight, PhaseRightWordPause);
    } else {
        LogPrintf("  falsch clickedidx=%d wrongpos=%d    Maus %d/%d  Zeit=%d", clicked, entry().wrongPosition,
                  PressX.load(), PressY.load(), ClickTicks.load());
        answered(punishtime.load(), SoundWrong, PhaseHoldShownWord);
    }
    StoreRoundStats(MeanTime.load(), FastestTime.load());
    ZeigeBalkendiagrammZeitenFortschritt();
}

void HoldShownWordD2(int kind)
{
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        drawWord(ShownWord, letters(), nullptr);
        EndFieldFrame();
    } else if (kind == GameFrameLogic && ++PhaseTicks > HoldTicks) {
        SetGamePhase(PhaseShowSolution);
        LeftDown = false;
    }
}

void ShowSolutionWord(int kind)
{
    if (kind == GameFrameDraw) {
        BeginFieldFrame();
        drawWord(CurrentWord, solutionLetters(), &WrongSheet);
        EndFieldFrame();
        return;
    }
    if (kind != GameFrameLogic)
        return;
    bool pressed = PressInField();
    if (++PhaseTicks > waitwrong.load() || pressed)
        SetGamePhase(PhaseDropOutSolution);
}

void DropOutSolution(int kind)
{
    RunDrawnOutPhase(kind, DropStep, drawDropOut, PhaseNextWordPause);
}
