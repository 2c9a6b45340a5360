// The next word group, its layout, the hit tests and the sheets the rows are drawn from.
#include "game/d3/groups.h"

#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <cstdio>
#include <cstring>
#include <utility>

// The group's rows; NewWordGroupD3 zeroes all of them, so rows past SpellingCount keep length 0
// and draw and hit-test as nothing.
SpellingRowD3 SpellingRows[MaxSpellings];
int32_t SpellingCount = 0;
char CorrectSpelling[SpellingRoom];
int32_t GroupSheet = 0;
std::atomic<bool> AnswerRight{false};
int32_t CorrectRow = 0;
// Indexes into WordFileRows; pickedRow treats any entry outside the rows read as no row.
int32_t GroupPicksD3[GroupPicks];

namespace {

constexpr int Shuffles = 10;

// The leading non-empty columns of a word-file row and the longest of them.
int32_t spellingsOf(const WordFileRow& row, int32_t* longest)
{
    // Counts the columns up to the first empty one or MaxSpellings; strnlen caps each length at
    // SpellingRoom - 1. For columns "Haus", "Hauss", "" the count is 2 and the longest is 5.
    int32_t count = 0;
    *longest = 0;
    while (count < MaxSpellings && row.column[count][0]) {
        int32_t n = int32_t(strnlen(row.column[count], SpellingRoom - 1));
        if (n > *longest)
            *longest = n;
        count++;
    }
    return count;
}

int32_t nextPick(int32_t index)
{
    // Wraps the last pick round to the first, e.g. 999 to 0.
    return index + 1 >= GroupPicks ? 0 : index + 1;
}

const WordFileRow* pickedRow(int32_t index)
{
    int32_t r = GroupPicksD3[index];
    return r >= 0 && r < WordFileRowCount ? &WordFileRows[r] : nullptr;
}

void logRows()
{
    for (int i = 0; i < SpellingCount; i++)
        LogPrintf("Wort[%d] \"%s\" correct=%d", i, SpellingRows[i].text, SpellingRows[i].correct ? 1 : 0);
}

void swapRows(SpellingRowD3& a, SpellingRowD3& b)
{
    char text[SpellingRoom];
    // Copies the whole text buffer; positions are not swapped, since layOut runs only after the
    // shuffle.
    std::memcpy(text, a.text, SpellingRoom);
    std::memcpy(a.text, b.text, SpellingRoom);
    std::memcpy(b.text, text, SpellingRoom);
    std::swap(a.correct, b.correct);
    std::swap(a.length, b.length);
}

void layOut()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    // Centres the rows as a block, e.g. field height 225 and 3 rows of 48: (225 - 144) / 2 = 40,
    // so rows at 40, 88 and 136.
    int32_t y0 = (f.h - SpellingCount * cy) / 2;
    for (int i = 0; i < SpellingCount; i++) {
        SpellingRowD3& row = SpellingRows[i];
        row.y = y0 + i * cy;
        // Centres each row on its own, e.g. width 1000, 5 letters of 40: (1000 - 200) / 2 = 400.
        int32_t x0 = (f.w - row.length * cx) / 2;
        for (int j = 0; j < row.length; j++) {
            row.targetX[j] = x0 + j * cx;
            // Drawing and moving positions start at the cells; an intro's first call overwrites
            // them.
            row.currentX[j] = row.targetX[j];
            row.currentY[j] = row.y;
            row.positionX[j] = row.targetX[j];
            row.positionY[j] = row.y;
        }
    }
}

void endWithoutGroup()
{
    LogPrintf("Kein Wort passt in das Spielfeld");
    // Phase 0 stops the phase table from running group phases while the end is pending.
    GamePhase = 0;
    EndGameLater(GameGeneration.load(),
                 "In dieser Stufe passt keine Wortgruppe in das Spielfeld. Bitte w\344hlen Sie einen anderen "
                 "Zeichensatz oder k\374rzere W\366rter.");  // "Zeichensatz oder kürzere Wörter."
}

} // namespace

void NewWordGroupD3()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    int32_t index = WordIndex.load();
    // An index out of range restarts the walk at the first pick.
    if (index < 0 || index >= GroupPicks)
        index = 0;
    // Step 1: the next pick that fits, one pass over the picks at most.
    const WordFileRow* row = nullptr;
    int32_t count = 0;
    // At most GroupPicks tries; with no word-file rows the loop is skipped and the game ends at
    // once.
    for (int32_t tried = 0; tried < GroupPicks && WordFileRowCount > 0; tried++, index = nextPick(index)) {
        const WordFileRow* candidate = pickedRow(index);
        if (!candidate)
            continue;
        int32_t longest = 0;
        count = spellingsOf(*candidate, &longest);
        // A row whose column 0 is empty has no spelling to show.
        if (count > 0 && longest * cx < f.w && count * cy < f.h) {
            row = candidate;
            break;
        }
        LogPrintf("Wort passt nicht: %s Anzahl=%d", candidate->column[0], count);
    }
    if (!row) {
        WordIndex = index;
        endWithoutGroup();
        return;
    }
    // Step 2: the texts; WordIndex moves on (phase 50 moves it once more).
    std::memset(static_cast<void*>(SpellingRows), 0, sizeof SpellingRows);
    // Column 0 is kept before the shuffle moves the rows.
    std::snprintf(CorrectSpelling, sizeof CorrectSpelling, "%s", row->column[0]);
    for (int i = 0; i < MaxSpellings; i++)
        std::snprintf(SpellingRows[i].text, SpellingRoom, "%s", row->column[i]);
    // Moves past the chosen pick, not past the last one tried.
    WordIndex = nextPick(index);
    // Step 3.
    SpellingCount = count;
    for (int i = 0; i < MaxSpellings; i++) {
        // After snprintf each text ends within SpellingRoom, so strlen stays in the buffer.
        SpellingRows[i].length = int32_t(std::strlen(SpellingRows[i].text));
        // Any column equal to column 0 is correct too, so several rows can be correct.
        SpellingRows[i].correct = std::strcmp(SpellingRows[i].text, CorrectSpelling) == 0;
    }
    logRows();
    // Step 4: ten swaps; the first number is drawn first.
    LogPrintf("wuerfeln...");
    vxrandom_seed();
    for (int k = 0; k < Shuffles; k++) {
        // Drawn in its own statement so the first number is drawn before the second.
        int a = vxrand();
        int b = vxrand() % SpellingCount;
        // Equal indices are left alone; with a single row every swap is skipped.
        if (a % SpellingCount != b)
            swapRows(SpellingRows[a % SpellingCount], SpellingRows[b]);
    }
    logRows();
    layOut();
    // Difficulty 3 draws every row from the mutilated sheet.
    GroupSheet = Difficulty.load() == 3 ? 1 : 0;
    PhaseTicks = 0;
    // One of the three intros, 100 to 102, at random.
    GamePhase = PhaseThrowInD3 + vxrand() % 3;
    ZeigeBalkendiagrammZeitenFortschritt();
    DrawTimeBar(0);
}

int32_t HitTestClickedRow()
{
    const FieldRect& f = CurrentEdition().field;
    // Press coordinates are made relative to the field, as the layout is.
    int32_t x = PressX.load() - f.x, y = PressY.load() - f.y;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    for (int i = 0; i < SpellingCount; i++) {
        const SpellingRowD3& row = SpellingRows[i];
        if (row.length < 1)
            continue;
        // The first row whose span, from its first letter's left edge to its last letter's right
        // edge, holds the press wins.
        if (row.targetX[0] <= x && x < row.targetX[row.length - 1] + cx && row.y <= y && y < row.y + cy)
            return i;
    }
    return -1;
}

int32_t HitTestHoveredRow()
{
    const FieldRect& f = CurrentEdition().field;
    int32_t x = MouseX.load() - f.x, y = MouseY.load() - f.y;
    int32_t cx = chs_xs.load(), cy = chs_ys.load();
    for (int i = 0; i < SpellingCount; i++) {
        const SpellingRowD3& row = SpellingRows[i];
        // Strict on both edges: a pointer exactly on a row's top edge or a cell's left edge hits
        // nothing.
        if (!(row.y < y && y < row.y + cy))
            continue;
        for (int j = 0; j < row.length; j++)
            if (row.targetX[j] < x && x < row.targetX[j] + cx)
                return i;
    }
    return -1;
}

bool FirstPhaseCall()
{
    if (PhaseTicks.load() != 0)
        return false;
    PhaseTicks = 1;
    return true;
}

vxImage* GroupSheetPicture()
{
    return LetterSheetPicture(GroupSheet);
}

vxImage* ResultSheetPicture()
{
    return AnswerRight.load() ? &RightSheet : &WrongSheet;
}

void DrawRowD3(int r, vxImage* sheet, bool placeholders, bool atTargets)
{
    const SpellingRowD3& row = SpellingRows[r];
    for (int j = 0; j < row.length; j++) {
        unsigned char c = placeholders ? ' ' : (unsigned char)row.text[j];
        if (atTargets)
            DrawGlyph(c, row.targetX[j], row.y, sheet);
        else
            DrawGlyph(c, row.currentX[j], row.currentY[j], sheet);
    }
}
