// Edition D1's right and wrong words, the wall and game over.
//
// A wrong word (2500) records the punish time, writes the correct word over the player's
// letters (2510) and raises a wall row under it (2520); the same word is then played
// again one row higher. A right word (2800) records its time and goes to the exits
// (3000, game/d1/common/exits.h), after which the wall check (4000) removes a row (4010)
// once enough right words came in a row. A wall higher than MaxWallRows ends the game
// (6000): a sad face appears in the wall (6010), the field scrolls away (6020) and the
// game starts again at the same level.
//
// Wall rows lie at y = field height - k x chs_ys for k = 1 .. WallRows - 1; the word row
// above them. Everything here runs on the frame timer's thread.
#pragma once

#include <atomic>
#include <cstdint>

enum D1WallPhase : int32_t {
    PhaseShowCorrectWord = 2510,
    PhaseRaiseWall = 2520,
    PhaseLowerWallCheck = 4000,
    PhaseLowerWall = 4010,
    PhaseGameOver = 6000,
    PhaseGameOverFace = 6010,
    PhaseGameOverScroll = 6020,
};

// Right words still needed before a wall row goes; set to richtigefuermauerweg by each
// wrong word and each removal. 0 at program start, kept from game to game.
extern std::atomic<int32_t> WallCounter;

// The sad face: 36 cells of a 10 x 10 pattern standing on the field's bottom, one cell
// from the left edge.
constexpr int FaceCells = 36;
// Draws the n-th set cell of the face (1..36, reading order) into FieldBuffer as the
// blank glyph of WrongSheet; nothing for other n.
void DrawFacePoint(int n);
// The n-th set cell's place in the field; false for n outside 1..36.
bool FacePointPlace(int n, int32_t& x, int32_t& y);

// The phases (kind of the frame entry: 1 frame step, 2 draw, 3 logic tick). 2500, 2800,
// 4000 and 6000 act on their first call of any kind.
void WrongWord(int kind);         // 2500
void ShowCorrectWord(int kind);   // 2510: a letter of the correct word every 4 ticks, then 200 ticks
void RaiseWall(int kind);         // 2520: a wall cell every 2nd tick; then 30, or 6000 when too high
void RightWord(int kind);         // 2800
void LowerWallCheck(int kind);    // 4000: 4010 or 50
void LowerWall(int kind);         // 4010: the row goes cell by cell from the left; then 50
void GameOver(int kind);          // 6000
void GameOverFace(int kind);      // 6010: the face, then 6020 after 500 ticks
void GameOverScroll(int kind);    // 6020: the field scrolls down, then the game starts again
