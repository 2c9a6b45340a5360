// The game program: start-up, main loop, end and restart, shared by the three editions.
//
// A game program's main function names its edition and nothing else:
//
//   static void QuorbelD1Main() { RunGame(EditionD1); }
//   VXPROGRAM_MAIN(QuorbelD1Main);
//
// RunGame chooses the edition, builds the module's objects (InitGameGlobals), runs
// GameMain and destroys them (FreeGameGlobals). GameMain brings the program up (folders,
// the single-instance handshake, log, switches, settings, content sets, frame timer,
// window, sound, menu), runs the main loop (mainloop.h) and ends in one of five ways:
// F10, the stop file, the window's close or the menu's end request (the curtain closes
// first), or a restart request. Every end but the restart ends the process with code 0;
// a restart starts the program file again and returns.
//
// The menu and the game plug into the loop through the registered entries of
// mainloop.h; until they are registered the loop runs without them and the window shows
// "Laden...".
#pragma once

#include "game/shell/edition.h"

struct vxWindow;
struct vxGUIScript;
class vxTimer;

// The window objects of the start-up. InitGameGlobals builds them and FreeGameGlobals
// destroys them; they are null outside. Main thread only.
extern vxWindow* MainWindow;          // the game's window (mainwindow.h)
extern vxWindow* GameDialogWindow;    // the options and player dialogs' window
extern vxGUIScript* GamePage;         // the option pages' mark-up page
extern vxTimer* GameTimer;            // 10 ms; its code runs the loop's timer duties

// Builds the window objects and registers the end that stops the frame timer and frees
// the module's pictures whenever the process ends through the library (vxfinish,
// FatalError). Calling it again does nothing.
void InitGameGlobals();
// Stops the frame timer, then frees the module's pictures and destroys the window
// objects (the windows closed). Calling it again does nothing.
void FreeGameGlobals();

// The game program's main function: returns only after a restart was started.
void GameMain();

// SelectEdition, InitGameGlobals, GameMain, FreeGameGlobals.
void RunGame(const GameEdition& edition);

// The program's version, logged at start.
constexpr const char GameVersion[] = "6.2";
