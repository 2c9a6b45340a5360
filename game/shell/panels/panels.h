// The game screen's panels around the playing field: their pictures, loaded from the
// game colour set (GameColorSetDir in the program folder), and the drawing of each
// panel into BackBuffer. The round flow and the editions' phases decide when.
//
// Geometry: the panels whose place differs by edition are in the edition record
// (GameEdition::panels); the others lie at the constants below in every edition.
// Every panel that changes the screen sets FullPresents to 2.
//
// Threads: the loaders run on the main thread while the frame timer does not draw the
// game (GameActive clear or PauseDrawing set), except RedrawGameScreen, which an
// edition's draw call runs on the frame timer's thread when RedrawRequest is set. The
// drawing operations run on the frame timer's thread inside the phases.
#pragma once

#include "game/shell/edition.h"

#include "vexa/core/image/image.h"

#include <cstdint>

// ---- places shared by the editions ------------------------------------------------

constexpr PanelPoint BarChartPlace = {17, 531};
constexpr PanelPoint MeanTimePlace = {160, 533};
constexpr PanelPoint FastestTimePlace = {450, 533};
constexpr PanelPoint ProgressBarPlace = {630, 580};
constexpr PanelPoint SecondProgressBarPlace = {670, 580};
constexpr PanelPoint PlayerNamePlace = {744, 536};
constexpr PanelPoint LevelSetNamePlace = {744, 581};
constexpr PanelPoint NameBackgroundSample = {739, 536};
constexpr int32_t NamePanelWidth = 260;
constexpr int32_t NamePanelHeight = 40;
constexpr int32_t NameMarginX = 6;        // a name keeps this far from its panel's sides
constexpr int32_t NameMarginY = 3;        // and from its top and bottom
constexpr int32_t NameTextWidth = 1875;   // the picture a name is drawn into
constexpr int32_t NameTextHeight = 200;
constexpr PanelPoint TitlePlace = {0, 0};
constexpr PanelPoint SecondTitlePlace = {10, 350};
constexpr PanelPoint InfoBackgroundPlace = {734, 531};

// The bar chart: mean times of 50 to 800 hundredths of a second over 192 pixels.
constexpr int32_t ChartFastest = 50;
constexpr int32_t ChartSlowest = 800;
constexpr int32_t ChartHeight = 192;
constexpr int32_t ChartBase = 749;        // bars stand on this row
constexpr int32_t ChartLineBase = 748;    // the target line's row for 800
constexpr int32_t ChartFirstBarX = 21;
constexpr int32_t ChartBarStep = 27;
constexpr int32_t ChartBarWidth = 17;
constexpr int32_t ChartLineLeft = 20;
constexpr int32_t ChartLineRight = 570;   // the target line's end when its label leaves room
constexpr int32_t ChartLabelRight = 592;  // the target's label ends here: the chart picture's
                                          // axis labels ("1 s" ...) start at x 597
constexpr int32_t ChartRoundColour = 0x00A0A0;   // the bars of this game's rounds at the level

constexpr int32_t WordsBarColour = 0x008000;      // the round's words
constexpr int32_t RoundsBarColour = 0x0000FF;     // the rounds within the target time
constexpr int32_t OutlineColour = 0x000001;       // outlines of the effect and the success picture

// ---- the panels' pictures ------------------------------------------------------------

struct PanelPictureSet {
    vxImage timeBar;
    vxImage timePointer;
    vxImage barChart;
    vxImage mainMenu[4];        // normal, blink frame, pointer over, pressed
    vxImage info[3];            // normal, pointer over, pressed
    vxImage infoBar;
    vxImage levelIcons[12];
    vxImage difficultyIcons[3];
    vxImage startButton[3];     // two blink frames, pressed
    vxImage success;
    vxImage animal;             // fitted and converted for presenting
    vxImage effect;
    vxImage animalArea;         // the background's animal area, saved before anything is drawn there
    vxImage meanDigits[11];     // "0" to "9" and ".", built on the first big time
    vxImage fastestDigits[11];
};
extern PanelPictureSet PanelPictures;
// Frees every picture of the panels, the digit pictures included (the next big time
// builds them again). Main thread, while the frame timer does not draw the game.
void FreePanelPictures();

// ---- loading -----------------------------------------------------------------------

void LoadGameGraphics();
// LoadGameGraphics, then the animal, the success picture, the names, the icons and the
// chart with its bars and times.
void RedrawGameScreen();
void LoadBackground();
void LoadSeparatorLine();
void LoadTimeBar();
void LoadBarChartBackground();
void LoadMainMenuButton();
void LoadInfoButton();
void LoadInfoBar();
void LoadGameField();
void LoadLevelIcons();
void LoadStartButton();
void SaveAvatarArea();
void LoadSuccessPicture();
void LoadAvatarEffect();

// ---- drawing -----------------------------------------------------------------------

// The time bar for an elapsed time t (1/100 s); 0 resets its smoothing.
void DrawTimeBar(int32_t t);
// The time bar pointer's offset of the last draw.
int32_t TimeBarOffset();
void DrawMainMenuButton();
void DrawInfoButton();
// A point of BackBuffer over the main-menu button, or over the info button (false in an
// edition without it); the edges excluded, as the pointer's hover is judged.
bool OverMainMenuButton(int32_t x, int32_t y);
bool OverInfoButton(int32_t x, int32_t y);
void BlinkMainMenuButton();
// kind 3 (logic tick): blink and press; kind 2 (draw): the field with the button.
void UpdateStartButton(int kind);
// The start button's blink counter, frame and pressed flag back to their start, its
// place from its picture; StartPressed cleared.
void ResetStartButton();
// The start button no longer held down (its press was taken).
void ClearStartButtonPress();
// Where the start button lies in BackBuffer.
FieldRect StartButtonRect();
void ShowAnimal();
void ReshowAnimal();
void ShowAvatarEffect();
void ShowNames(const char* player, const char* levelSet);
void ShowLevel(int32_t level);
void ShowDifficulty(int32_t difficulty);
void DrawInfoBar(bool full);
void DrawBarChart();
void DrawMeanTime(int32_t t);
void DrawFastestTime(int32_t t);
void ZeigeBalkendiagrammZeitenFortschritt();
// A vertical gradient over the picture, from the top colour to the bottom colour.
void FillGradient(vxImage* picture, int32_t top, int32_t bottom);

// ---- the animal area ---------------------------------------------------------------

// A picture of w x h fitted into the area: the largest size of its aspect ratio that
// fits (small pictures are scaled up), centred. False for a picture without pixels,
// which is never fitted.
bool FitIntoArea(int32_t w, int32_t h, int32_t areaW, int32_t areaH, FieldRect* fitted);
// The effect picture's rectangle in BackBuffer (0 x 0 while none is loaded).
FieldRect AvatarEffectRect();
// Copies a picture fitted into the animal area over the saved background, opaquely,
// with an outline; false (the area keeps its saved background) for a picture without
// pixels. Logs "  stretch %dx%d -> %dx%d".
bool ShowInAnimalArea(vxImage* picture, int32_t outline, FieldRect* fitted);
