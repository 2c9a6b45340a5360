// The game's main window: its size, place and presenting origin for each window mode,
// its opening with the "Laden..." picture, and the pointer positions it reports turned
// into positions of the game's 1024 x 768 picture.
//
//   mode  window                                      picture and pointer
//   1     1024 x 768, centred, top of the work area   unscaled at (0, 0)
//   2, 8  full screen                                 unscaled, centred
//   3     1024 x 768 at the left edge                 unscaled at (0, 0)
//   4     512 x 384, centred                          halved; pointer doubled
//   5     256 x 192, centred                          quartered; pointer times 4
//   6     the fitted size, centred                    stretched; pointer scaled back
//   7     full screen                                 stretched to the fitted size, centred
//
// Mode 8 asked for a 16-bit display mode; the display is never changed here, so it
// opens as mode 2.
#pragma once

#include <cstdint>
#include <string>

// What opening the main window for a mode on a screen gives.
struct MainWindowPlan {
    std::string options;            // the window's option string
    int32_t width = 0, height = 0;  // client size (WindowWidth, WindowHeight)
    int32_t x = 0, y = 0;           // the window's place
    int32_t originX = 0, originY = 0;   // where the picture's top-left corner lies (ScreenOrigin)
    int32_t fittedWidth = 0, fittedHeight = 0;   // the picture fitted to the screen
};

// The plan for a window mode on a screen of the given size whose work area begins at
// workTop; title is the edition's window title.
MainWindowPlan PlanMainWindow(int mode, int screenWidth, int screenHeight, int workTop, const char* title);

// Opens MainWindow for the current WinMode on the platform's screen, sets FittedWidth,
// FittedHeight, ScreenOrigin, WindowWidth, WindowHeight, ImageFormat and PresentWindow,
// fills the window with colour 1 and shows "Laden..." at (10, 10) of the picture. False
// when the window could not be opened (logged).
bool OpenMainWindow();

// A pointer position in the main window's client area as a position in the game's
// picture for the current window mode.
void PointerToPicture(int32_t windowX, int32_t windowY, int32_t* x, int32_t* y);
