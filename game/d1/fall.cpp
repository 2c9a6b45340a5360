// The falling letter's state and phases.
#include "game/d1/fall.h"

char BuiltWord[MaxWordLength];
char FallChar;
int32_t nextcharstate;
int32_t FallX, FallY;
int32_t FallStepDone;
bool FallStepping;
bool FallMovingLeft;
bool FallMovingRight;
int32_t FallLeftDone;
int32_t FallRightDone;
bool FallDropping;
int32_t FallDropSpeed;
int32_t FallSlideRightSpeed;
int32_t FallSlideLeftSpeed;
int32_t FallTargetX;
bool FallDiscarding;
int32_t FallShrink;
int32_t WordTicks;
int32_t AutoplayTicks;
int32_t BlinkTicks;
int32_t Randbreite;
vxImage WordPanel;
char DrehSpiegelTab[DrehSpiegelRows][8];

int ParseDrehSpiegelTab(const char*, size_t) { return 0; }
char TurnedChar(char character, int32_t orientation) { return orientation == 0 ? character : 0; }
void RotateGlyph(int, int, int32_t) {}
void MirrorGlyph(int, int, int32_t) {}
int32_t MeasureRandbreite() { return 0; }
int NormalizedTime(int32_t ticks) { return ticks; }
void DrawBuiltPositions(int32_t, bool) {}
void DrawFallingLetter(bool) {}
void ClearBuiltWord(int) {}
void InitNextBuchstabe(int) {}
void FallingLetter(int) {}
void LetterLanded(int) {}
void CheckLetter(int) {}
