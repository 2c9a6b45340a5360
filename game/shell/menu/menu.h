// The main menu: MenuPicture composed from the menu colour set (background, title,
// rotor, arrow, six picture buttons, the player list, the info bar, the level pictures
// and the player's animal). MenuTick, DrawMenu and StepAvatarEffect run on the frame
// timer's thread; HandleMenuEvent, LoadMenu, ReturnToMenu and the dialogs on the main
// thread, which keeps the timer thread away from what it rebuilds with MenuBusy and
// PauseDrawing followed by WaitTimerTicks (StopMenuTimerWork).
#pragma once

#include "game/shell/edition.h"
#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdint>
#include <string>

// The colours of the menu colour set's "_settings.txt", 0xRRGGBB.
struct MenuColorValues {
    std::atomic<int32_t> infoBarText{0xC0C0FF};
    std::atomic<int32_t> listColor1{0};
    std::atomic<int32_t> listColor2{0};
    std::atomic<int32_t> menuBackground{0x495677};
    std::atomic<int32_t> highlightBackground{0};
    std::atomic<int32_t> highlightText{0};
    std::atomic<int32_t> lowlightText{0};
};
extern MenuColorValues MenuColors;
// Reads up to seven "0xRRGGBB" lines (a missing line keeps the value); false when the
// file does not open.
bool ReadMenuColorSettings(const char* path);

struct MenuButton {
    vxImage pictures[3];                  // normal, hover, pressed
    int32_t x, y, xs, ys;
    std::atomic<bool> hover, pressed, clicked;
    char name[53];
};
constexpr int MaxMenuButtons = 10;
enum MenuButtonIndex { ButtonEnd = 0, ButtonHomepage, ButtonOptions, ButtonNewPlayer, ButtonStart, ButtonDelete };
extern MenuButton MenuButtons[MaxMenuButtons];
extern std::atomic<int32_t> MenuButtonCount;

extern std::atomic<int32_t> RotorFrame;
extern std::atomic<int32_t> ArrowFrame;
// The player list's steps asked for by the cursor keys and the wheel's notches on the main
// thread and not yet taken, in order: each press and notch moves the selection one row
// (+1 the next player, -1 the previous one), however quickly they come. At most 64 wait;
// more are dropped.
void QueuePlayerStep(int32_t step);
// Moves the selection by every step waiting, in order (the menu tick on the frame timer's
// thread, or the main thread while that stands: a start or a delete takes the steps
// typed before it first).
void TakePlayerSteps();
extern std::atomic<int32_t> MenuAvatarEffectTicks;
extern std::atomic<bool> AvatarEffectAvailable;
extern std::atomic<bool> AvatarRedraw;

// The page opened by the home-page button and the other links: the shipped page
// "info/index.html" of the program folder, as an absolute path.
std::string HomePagePath();

// The switch of a run started for testing: only then do the developers' hidden keys of
// the menu act ("a" the 36 test players, "r" the rotor and with it the autoplay key,
// "v" a curtain, "u" the title gag again). A pupil who types a name into the menu
// changes nothing with them.
constexpr const char* TestKeysSwitch = "testkeys";

void LoadMenu();
void ReloadMenu();
void UnloadMenu();
void MenuTick();
void DrawMenu();
void HandleMenuEvent(int code);
void StepAvatarEffect();
// The rotor's, the arrow's and the buttons' rectangles added to the dirty rectangles.
void AddMenuDrawRects();
// The options dialog the menu opens (registered by the options; none: nothing opens).
typedef void (*OptionsDialogFunction)();
void SetOptionsDialog(OptionsDialogFunction options);
// Registers the menu's entries with the main loop and the frame timer.
void RegisterMenu();
// Frees every picture of the menu (the program's end).
void FreeMenuPictures();
// The menu's pictures exist (between the build and the program's end).
bool MenuPicturesLoaded();

void LoadTitleGraphics();
void CheckTitleGag();
void LoadRotor();
void StepRotor();
void DrawRotor();
void LoadArrows();
void StepArrows();
void DrawArrows();
bool LoadMenuButton(const char* name, int32_t x, int32_t y);
void ReloadMenuButtons();
void FreeMenuButtons();
void AddMenuButtonDrawRects();
// Each menu tick: the buttons' hover and pressed states, drawn by DrawMenuButtons.
void UpdateMenuButtons();
// At the window's left-release code: a button both pressed and released over (the press's
// place and the pointer's now, edges excluded) is clicked, in the order of the input, so
// that a key typed after the click comes after what the click does.
void MenuButtonsReleased();
void DrawMenuButtons();
void LoadLevelInfoGraphics();
void DrawLevelInfo();
// The animal of Level and Difficulty (LoadAvatarPictureFor of those); ...For: of that
// level and difficulty, held to 1..MaxLevel and 1..3 (a level not known yet shows the
// first animal).
void LoadAvatarPicture(bool effect);
void LoadAvatarPictureFor(bool effect, int32_t level, int32_t difficulty);
void DrawAvatarPicture();
void CheckAvatarEffect();
// The next LoadAvatarPicture saves the box's background again.
void ForgetAvatarBackground();
void FreeAvatarPictures();

// The animal's place in its 360 x 238 box: size from the aspect ratio (rounded), centred.
struct AvatarFit {
    int32_t dx, dy, w, h;
};
bool FitAvatar(int32_t w, int32_t h, AvatarFit* fit);

// Stops the menu's work on the timer thread (MenuBusy and PauseDrawing set, then
// WaitTimerTicks) for main-thread work on what it walks or draws; Resume restores both.
struct MenuTimerPause {
    bool busy, pause;
};
MenuTimerPause StopMenuTimerWork();
void ResumeMenuTimerWork(MenuTimerPause saved);
