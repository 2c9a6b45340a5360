// A game program run under a scenario, for tests that run the whole program in its own
// process (game/shell/tests/support/game_run.h starts it and reads what it leaves).
//
// The scenario file, named by the environment variable GAME_SCENARIO, holds one line
// per instruction:
//   programdir FOLDER     the program folder (FixProgramDirForTests)
//   display W H           the headless display's size (the work area without 30 rows
//                         at the bottom)
//   nobeam                the headless display's beam cannot be read
//   startfails            headless program starts fail
//   computer NAME         the headless computer's name
//   date SECONDS          the date (seconds since 1970) when the virtual clock was at 0;
//                         on the virtual clock the date moves with it (else it starts at
//                         the real date)
//   recordboxes           message boxes are recorded instead of shown (from the menu's
//                         build on)
//   menu                  the stand-in menu shows a blue picture (ScreenPicture)
//   at MS WHAT ...        WHAT happens MS milliseconds after the main loop took its first
//                         code (the stand-in menu's handler got it):
//     key NAME            a key pressed and released (f1..f12, left, right, up, down,
//                         space, escape, return)
//     char C              a typed character
//     close               the window's close box
//     activate 0|1        the window deactivated / activated
//     move X Y            the pointer moved to (X, Y) of the window
//     down|up|double BUTTON X Y   a button (left, right, middle) at (X, Y)
//     stopfile            the stop file written
//     restart             RestartRequested set
//     end                 EndRequested set (the menu's end button)
//     gamestart           a game's start: the curtain closes towards a picture with a
//                         deferred callback, MenuRunning cleared
//     fatal               FatalError("Testfehler"), its message box recorded
//     crash               a write to address 16
//     touch FILE          the file written (another process waits for it)
//     waitfile FILE       the program stands (real time, at most two minutes) until the
//                         file exists: another process acts meanwhile
//     datejump SECONDS    the date moves on by SECONDS at once and the virtual clock
//                         does not, as after a computer slept (a closed lid) (headless)
//     signal NAME         the signal (TERM, HUP, INT) sent to the program itself, as
//                         the desktop's logout or a shutdown sends it
//     ftype TEXT ...      characters typed into the window that has the focus (a dialog,
//                         a box or a file dialog); the words joined by blanks
//     fkey NAME           a key (return, escape, selectall: Ctrl+A) pressed there
//     tap X Y             the left button pressed and released at one instant at (X, Y)
//                         of the game's picture, as a touchpad's tap: no pointer movement
//     tapstart            such a tap at the start button's middle
//     pressstart, releasestart   the left button pressed, released at its middle
//     when COND STEP...   STEP as soon as COND holds, checked every 10 ms; the "when"
//                         steps wait in turn, each from the time the one before fired.
//                         COND: "menu" (the menu runs, no curtain, no game), "dialog"
//                         (another window than the game's has the keyboard),
//                         "title=TEXT" (the window that has the keyboard has a title
//                         that begins with TEXT), a game
//                         phase number (the game active in it, no curtain) or "+MS"
//                         (MS milliseconds after the step before fired). Each fired
//                         one reports "when_N MS" (N from 1, MS after the loop began).
// The stand-in entries stand for the menu and the game: the menu's build records the
// screen and sets MenuRunning (so the loop's codes reach the menu's handler and the steps'
// clock starts), the handlers count the codes they get.
//
// The report, written beside the scenario file as GAME_SCENARIO + ".report" when the
// process ends through the library or GameMain returns, holds "name value" lines:
//   loadmenu_ms T         virtual or real clock at the menu's build
//   loading_red N         red pixels of the window then, and their box:
//   loading_box X Y W H
//   loading_present N     presents of 200 x 25 at (10, 10) then
//   menu_events N, menu_events_in_curtain N, game_events N, game_events_in_curtain N
//   deferred_runs N
//   messagebox TEXT       the text of the last message box recorded
//   start KIND ARG...     each program start (headless record), arguments tab-separated
#pragma once

#include "game/shell/edition.h"
#include "vexa/core/tests/support/scenario_file.h"

#include <functional>
#include <string>
#include <vector>

// A helper's own steps: called with the words of an "at" step the scenario does not
// know; true when it took the step.
typedef bool (*ScenarioSteps)(const std::vector<std::string>& words);
void SetScenarioSteps(ScenarioSteps steps);
// Posts a raw message of the kind to the main window.
void ScenarioPost(int kind, int a = 0, int b = 0, int c = 0);
// A left-button message of the kind (vxmsg_buttondown, vxmsg_buttonup) at (x, y) of the
// game's picture, after a move of the pointer there.
void ScenarioPostButton(int kind, int x, int y);
// Posts a raw message of the kind to the window that has the focus (a dialog).
void ScenarioPostFocused(int kind, int a);
// A key (vxvk_...) pressed and released.
void ScenarioPostKey(int key);
// Does a step as if the scenario had come to it (its words as numbers: ScenarioNumber).
void ScenarioAct(const std::vector<std::string>& words);
// The words from the i-th on, joined by blanks.
std::string ScenarioWords(const std::vector<std::string>& words, size_t i);
// A "name value" line of the report.
void ScenarioReport(const std::string& name, const std::string& value);

// A press and its release at one instant at (x, y) of the game's picture, with no move
// of the pointer before (a touchpad's tap).
void ScenarioTap(int x, int y);
// The left button pressed (vxmsg_buttondown) or released at the start button's middle,
// as the steps "pressstart" and "releasestart".
void ScenarioPostStart(int kind);

// The report's state of the game under the label: LABEL_phase, _level, _difficulty,
// _game, _active, _menu; a helper reports more of its edition beside.
void ScenarioReportState(const std::string& label);

// Runs read with the frame timer's thread paused (it draws into BackBuffer): for reading
// or copying the game screen.
void ScenarioWhilePaused(const std::function<void()>& read);
// Called while paused: "watched_phase", "watched_word" and "watched_saved" (BackBuffer
// written as the picture file) into the report.
void ScenarioReportWatched(const std::string& file);

// The player of a "startgame NAME FOLDER LEVEL DIFFICULTY ..." step: the folder FOLDER
// made in the edition's players' folder of the data folder, Level and Difficulty set;
// the player's folder ("data-d1/FOLDER").
std::string ScenarioPlayer(const std::vector<std::string>& words);
// The menu's start of a game for the player (PlayerName, PlayerDir "data-dN/...") of
// the level set's folder: the player locked, the edition's startGame (false); true when
// the game started (the menu then stops taking the loop's codes).
bool ScenarioStartGame(const char* player, const char* folder, const char* levelSet);

// A test player's steps: the game waits at its start button (active, in
// PhaseWaitForStart, no curtain); the start button pressed, the time returned, and
// released once 150 ms have passed since (true then); once the menu is back after a
// game (it runs, no curtain), F10 pressed to end the program (true then).
bool ScenarioWaitsForStart();
uint32_t ScenarioPressStart();
bool ScenarioReleaseStart(uint32_t pressedAt);
bool ScenarioQuitInMenu();

// The real menu's entries in place of the stand-ins: the menu's build runs before the
// scenario's record of it, and the handler gets every code the stand-in counts.
void SetScenarioMenu(void (*loadMenu)(), void (*handleMenuEvent)(int code));

// Runs the edition's game under the scenario (the helper's program main). With rules,
// they are registered after the stand-in entries (the game's events then go to the
// shell's HandleGameEvent).
void RunScenario(const GameEdition& edition, const EditionRules* rules = nullptr);
