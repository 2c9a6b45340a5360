// Edition D3's word groups: up to ten spellings of one word shown as rows in the playing
// field, the player clicks a correct one.
//
// A group is one row of the level's word file (game/shell/round/round.h, WordFileRows):
// column 0 is the correct spelling, the other columns are spellings to choose from; every
// row equal to column 0 is correct. The rows are shuffled, each is centred on its own and
// all together in the field. Everything here runs on the frame timer's thread (the game's
// start fills the picks on the main thread while the timer does not play).
#pragma once

#include "game/shell/round/round.h"
#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdint>

// Phases of edition D3 beyond the shared flow (round.h).
enum D3Phase : int32_t {
    PhaseThrowInD3 = 100,
    PhaseDropBounceD3 = 101,
    PhaseSlideInD3 = 102,
    PhaseStartShowD3 = 1000,
    PhasePlaceholdersD3 = 1001,
    PhaseShowGroupD3 = 1002,
    PhaseWaitForClickD3 = 2000,
    PhaseEvaluateClickD3 = 2001,
    PhaseResultPauseD3 = 3000,
    PhaseFlyOutD3 = 3001,
    PhaseSlideOutD3 = 3002,
    PhaseResultWaitD3 = 4000,
    PhaseChooseExitD3 = 4100,
    PhaseFirstExitD3 = 4101,   // 4101..4108, the eight exits
};

constexpr int MaxSpellings = WordFileColumns;        // rows of a group
constexpr int SpellingRoom = WordFileFieldRoom;      // 39 letters and the end mark
constexpr int32_t GroupPicks = 1000;                 // picks of the word file's rows a game walks

struct SpellingRowD3 {
    char text[SpellingRoom];
    bool correct;
    int32_t targetX[SpellingRoom];     // each letter's cell in the field
    int32_t y;                         // the row's y
    int32_t currentX[SpellingRoom];    // where each letter is drawn
    int32_t currentY[SpellingRoom];
    double positionX[SpellingRoom];    // each letter's place while it moves
    double positionY[SpellingRoom];
    double stepX[SpellingRoom];        // and its step (or speed) per frame step
    double stepY[SpellingRoom];
    int32_t length;
};

extern SpellingRowD3 SpellingRows[MaxSpellings];
extern int32_t SpellingCount;                  // rows in use
extern char CorrectSpelling[SpellingRoom];     // column 0 of the group's row
extern int32_t GroupSheet;                     // sheet of every row: 1 (mutilated) at difficulty 3, else 0
extern std::atomic<bool> AnswerRight;          // the group was answered right
extern int32_t CorrectRow;                     // the first correct row; the exits move it
// The rows of the word file in play order (the game's start shuffles them).
extern int32_t GroupPicksD3[GroupPicks];

// Phase 30: the next group of the picks at WordIndex that fits the field, shuffled and
// laid out; the intro (100, 101 or 102) drawn at random. A row whose spellings do not
// fit, or whose column 0 is empty, is skipped with its log line; when none of the picks
// fits, the game ends and the menu shows why.
void NewWordGroupD3();
// The row under the last press (PressX, PressY), from its first letter's left edge to
// its last letter's right edge; -1 when none.
int32_t HitTestClickedRow();
// The row with a letter cell strictly around the mouse (MouseX, MouseY); -1 when none.
int32_t HitTestHoveredRow();

// Drawing positions: a position plus 0.5, truncated towards zero.
inline int32_t DrawingPosition(double position)
{
    return int32_t(position + 0.5);
}
// Letter j's drawing position from its position.
inline void SetDrawingPosition(SpellingRowD3& row, int j)
{
    row.currentX[j] = DrawingPosition(row.positionX[j]);
    row.currentY[j] = DrawingPosition(row.positionY[j]);
}
// The first call of a phase that sets itself up: PhaseTicks 0, which it sets to 1.
bool FirstPhaseCall();
// The sheet every row is drawn from (GroupSheet, or the first sheet when it is not loaded).
vxImage* GroupSheetPicture();
// The sheet of the correct rows after the answer: the right or the wrong sheet.
vxImage* ResultSheetPicture();
// Every letter of row r from sheet at its drawing position (placeholders: the blank cell).
void DrawRowD3(int r, vxImage* sheet, bool placeholders, bool atTargets);

// ---- the phases ---------------------------------------------------------------------

void IntroThrowInD3(int kind);          // 100: placeholders fly in from outside the field
void IntroDropBounceD3(int kind);       // 101: placeholders drop, bounce and settle row by row
void IntroSlideInD3(int kind);          // 102: placeholders slide in from the left
void ShowPlaceholdersD3(int kind);      // 1001: the placeholders stand ShowTicks logic ticks
void ShowWordGroupD3(int kind);         // 1002: the rows drawn
void EvaluateClickD3(int kind);         // 2001: hover, timeout and the click

void ResultPauseD3(int kind);           // 3000: 10 logic ticks
void FlyOutWrongWordsD3(int kind);      // 3001: the wrong rows fly out
void SlideOutWrongWordsD3(int kind);    // 3002: the wrong letters slide out one after another
void ShowResultWaitD3(int kind);        // 4000: waitright or waitwrong ticks, or a press in the field
void ChooseExitAnimationD3(int kind);   // 4100
void ExitScatterD3(int kind);           // 4101
void ExitSlideRightD3(int kind);        // 4102
void ExitVanishD3(int kind);            // 4103
void ExitFallD3(int kind);              // 4104
void ExitFallStaggeredD3(int kind);     // 4105
void ExitFlyRightD3(int kind);          // 4106
void ExitShootRightD3(int kind);        // 4107
void ExitShootLeftD3(int kind);         // 4108
