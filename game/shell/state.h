// The game state that the shell and the edition's rules share, grouped by owner.
//
// Two threads use it: the main thread (event loop, event handlers, dialogs, deferred
// callbacks) and the frame timer's thread (phases, menu tick, drawing, presenting).
// Every scalar here is a std::atomic of its type, so either thread may read or write
// it (DrawRectCount goes with its rectangles under their mutex). Pictures, strings and
// tables stay plain: the main thread touches them only after stopping the timer
// thread's use (PauseDrawing, MenuBusy, or clearing GameActive and GameRunning, then
// WaitTimerTicks), or they belong to one thread alone (noted below).
//
// Flags are bools, counts and positions int32; times are logic ticks of 10 ms unless a
// unit is given. Start values are 0, false or empty unless given.
//
// Kept elsewhere: MainWindow, GameDialogWindow, GamePage and GameTimer (window objects of
// the start-up); WordTable (its layout is the edition's); state that one module alone
// uses (the falling letter, the menu's rotor frame, D3's rows).
#pragma once

#include "vexa/core/image/image.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class vxllgui_window;

// ---------------------------------------------------------------------------------------
// Frame timer, presenting and curtain
// ---------------------------------------------------------------------------------------

extern std::atomic<int32_t> TimerCallbackCount;   // calls of the 1 ms frame-timer callback
extern std::atomic<int32_t> FrameCounter;         // display frames since the frame timer started
extern std::atomic<int32_t> retracer_frame;       // frame number of the last scheduler tick
extern std::atomic<bool> retracer_scanlinedetectionworks;   // the calibration saw the beam wrap
extern std::atomic<int32_t> retracer_mspf;        // frame period, 1/100 ms
extern std::atomic<int32_t> retracer_fps;         // frames per second (x 100 while it holds the monitor rate)
extern std::atomic<int32_t> retracer_framedivider;   // 1..3: frame steps every n-th display frame; 1
extern std::atomic<bool> AdaptiveFrameDivider;    // the scheduler may raise the divider; set
extern std::atomic<int32_t> RetracerGrace;        // ms during which the divider is not raised
extern std::atomic<int32_t> RetracerSplitLine;    // scan line between the upper and the lower present
extern std::atomic<bool> RetracerTraceRequest;    // F7: record a 200-tick trace
extern std::atomic<bool> WaitAfterPresent;        // wait for each present's blit to finish
extern std::atomic<bool> PauseDrawing;            // the timer thread neither draws nor presents; set
extern std::atomic<bool> SavedPauseDrawing;       // PauseDrawing when the window was deactivated
extern std::atomic<int32_t> FullPresents;         // whole presents due before only dirty rectangles

// The dirty rectangles of the screen picture; both threads add to them, so they are
// used only while DrawRectsMutex is held. DrawRectsOverflow: a rectangle was refused
// since the list was last emptied, so presents stay whole until then.
struct DrawRect {
    int32_t x, y, w, h;
};
constexpr int MaxDrawRects = 20;
extern std::mutex DrawRectsMutex;
extern DrawRect DrawRects[MaxDrawRects];
extern int32_t DrawRectCount;
extern bool DrawRectsOverflow;

extern std::atomic<bool> RedrawRequest;           // the next draw redraws every panel
extern std::atomic<vxImage*> ScreenPicture;       // the picture presented; null until the menu loads
// The main window's platform window that the frame timer presents into; set when the
// main window opens, null while there is none (nothing is presented).
extern std::atomic<vxllgui_window*> PresentWindow;

extern std::atomic<bool> CurtainRunning;          // a curtain transition runs
extern std::atomic<int32_t> CurtainPos;           // width of each black panel, pixels
extern std::atomic<int32_t> CurtainSpeed;         // pixels per frame step: > 0 closing, < 0 opening
extern std::atomic<vxImage*> CurtainNextPicture;  // becomes ScreenPicture once closed; null keeps it closed
extern vxImage CurtainBlack;                      // the black panels ("directx")

// Work that runs on the main thread while the curtain is closed, and its handshake.
extern std::atomic<void (*)()> DeferredCallback;
extern std::atomic<bool> DeferredRequested;
extern std::atomic<bool> DeferredStarted;
extern std::atomic<bool> DeferredDone;

// ---------------------------------------------------------------------------------------
// Screen and pictures
// ---------------------------------------------------------------------------------------

constexpr int32_t GameScreenWidth = 1024;         // size of the game's picture
constexpr int32_t GameScreenHeight = 768;

extern std::atomic<int32_t> WinMode;              // display mode 1..8; 2
extern std::atomic<uint64_t> VideoMemAtStart;     // free display memory at start-up, bytes
extern std::atomic<bool> ScreenTooSmall;          // the screen is smaller than the game's picture
extern std::atomic<int32_t> FittedWidth;          // the picture fitted to the screen (modes 6, 7)
extern std::atomic<int32_t> FittedHeight;
struct ScreenPoint {
    std::atomic<int32_t> x{0}, y{0};
};
extern ScreenPoint ScreenOrigin;                  // the picture's top-left corner in the window
extern std::atomic<int32_t> WindowWidth;          // client size of the main window as opened
extern std::atomic<int32_t> WindowHeight;
extern std::atomic<const char*> ImageFormat;      // format word of presented pictures: "directx"

extern vxImage BackBuffer;                        // the game screen, 1024 x 768
extern vxImage FieldBuffer;                       // the playing field composed per draw
extern vxImage FieldBackground;                   // the empty field
extern vxImage SeparatorLine;                     // line under the word row (D1)
extern vxImage MenuPicture;                       // the main menu's screen, 1024 x 768

// Letter sheets: up to 5, with the "_m" (pointer over) and "_p" (pressed) companions.
constexpr int MaxGlyphSheets = 5;
extern vxImage GlyphSheets[MaxGlyphSheets];
extern vxImage GlyphSheetsHover[MaxGlyphSheets];
extern vxImage GlyphSheetsPressed[MaxGlyphSheets];
extern std::atomic<int32_t> GlyphSheetCount;
extern std::atomic<bool> HasGlyphSheet[MaxGlyphSheets];
extern std::atomic<bool> HasGlyphSheetHover[MaxGlyphSheets];
extern std::atomic<bool> HasGlyphSheetPressed[MaxGlyphSheets];
extern vxImage WrongSheet;                        // sheet of a wrong answer
extern vxImage RightSheet;                        // sheet of a right answer
extern vxImage UnderscoreGlyph;                   // the missing-letter mark
extern vxImage OrientationImages[8];              // the falling letter's orientations (D1)
extern std::atomic<int32_t> chs_xs;               // glyph cell width, pixels
extern std::atomic<int32_t> chs_ys;               // glyph cell height, pixels
extern std::atomic<int32_t> MaxWallRows;          // highest wall (D1)

// Colours of the game colour set, 0xRRGGBB.
extern std::atomic<int32_t> wortpermanentcolor;   // the word shown permanently (D1); 0xFFFF00
extern std::atomic<int32_t> MeanTimeColor;        // big mean-time digits; 0xFFFF00
extern std::atomic<int32_t> FastestTimeColor;     // big fastest-time digits; 0xFFFF00
extern std::atomic<int32_t> farbename;            // the player's name; 0x008000
extern std::atomic<int32_t> farbedatei;           // the level set's name; 0x008000
extern std::atomic<int32_t> bargraph_mcol;        // bars of the bar chart; 0x00FFFF
extern std::atomic<int32_t> bargraph_mcol2;       // bar outlines; 0x008080
extern std::atomic<int32_t> bargraph_glinecol;    // the bar chart's target line; 0x000001
extern std::atomic<int32_t> tierrandfarbe;        // frame around the animal picture; 0x000001

// Panel requests between the game's event handler, the flow and the panels.
extern std::atomic<bool> MainMenuButtonPressed;
extern std::atomic<bool> InfoButtonPressed;
extern std::atomic<bool> AvatarEffectRequest;     // show the animal's effect picture
extern std::atomic<bool> ReshowAnimalRequest;     // show the animal again

// ---------------------------------------------------------------------------------------
// Input: written by the main loop; the handler that takes an input clears it with
// TakeInput or TakeTypedChar, never by a read followed by a clear.
// ---------------------------------------------------------------------------------------

extern std::atomic<int32_t> TypedChar;            // last key code below 200
extern std::atomic<int32_t> MouseX;               // pointer position in the game picture
extern std::atomic<int32_t> MouseY;
extern std::atomic<int32_t> PressX;               // pointer position at the last press
extern std::atomic<int32_t> PressY;
extern std::atomic<bool> LeftDown;                // left press not yet taken
extern std::atomic<bool> LeftHeld;                // left button down
extern std::atomic<bool> LeftClicked;             // a left press and release happened
extern std::atomic<bool> LeftDoubleClick;         // the left press was a double click
extern std::atomic<bool> RightDown;
extern std::atomic<bool> MiddleDown;
extern std::atomic<bool> KeyLeft;                 // key code 301
extern std::atomic<bool> KeyRight;                // 302
extern std::atomic<bool> KeyUp;                   // 303
extern std::atomic<bool> KeyDown;                 // 304
extern std::atomic<bool> KeySpace;                // 32
extern std::atomic<bool> KeyS;                    // 115 ("s") or 83 ("S")
extern std::atomic<bool> KeyX;                    // 120 ("x") or 88 ("X")

// The presses of the seven keys above not yet taken, in order, by key code (301 to 304,
// 32, "s", "x"; "S" and "X" as their small letters): the main loop queues each beside its
// flag, and edition D1 takes them one after the other, so that quick presses each act
// once (a move pressed during a move is the next one). The frame timer's thread takes
// them. At most 64 wait; more are dropped.
void QueueKeyPress(int32_t code);
// A key held down repeats faster than the letter moves: a repeat is queued only while no
// press of that key waits, so that the letter stops within one move of the release.
void QueueKeyRepeat(int32_t code);
int32_t PeekKeyPress();            // the oldest; 0 when none waits
int32_t TakeKeyPress();            // the oldest, taken; 0 when none waits
void ClearKeyPresses();

// Takes a flag: whether it was set, cleared in the same step, so a press that arrives
// meanwhile is never lost.
inline bool TakeInput(std::atomic<bool>& flag)
{
    return flag.exchange(false);
}
// Takes the typed character (0 when none) and clears it in the same step.
inline int32_t TakeTypedChar()
{
    return TypedChar.exchange(0);
}

// ---------------------------------------------------------------------------------------
// Menu and control
// ---------------------------------------------------------------------------------------

extern std::atomic<bool> MenuRunning;             // main-loop events go to the menu
extern std::atomic<bool> MenuBusy;                // the menu is starting a game
extern std::atomic<bool> EndRequested;            // the menu asks the main loop to end
extern std::atomic<bool> OptionsOnStart;          // "goptions" was given
extern std::atomic<int32_t> OptionsTab;           // the options dialog's tab
extern std::atomic<bool> OpenOptionsRequest;
extern std::atomic<bool> TestGameRequested;       // a level-editor test game is to start
extern std::atomic<bool> TestGameEnded;           // the game that ended was a test game
extern std::atomic<bool> RestartRequested;        // end and start the program again
extern std::atomic<bool> GameRunning;             // main-loop events go to the game's handler
// A restart loads on the frame timer's thread (GameRunning clear meanwhile): the main loop
// holds the game's input for it. Set by the restart while the game still runs; cleared
// when it runs again (ActivateGame), when it ends (EndGame) and when the restart gives up
// (EndGameLater, which keeps GameRunning so that the held input reaches the end's handler).
extern std::atomic<bool> GameRestarting;
extern std::atomic<bool> GameActive;              // the edition's frame entry works
// Raised by every game's end (EndGame): a start or restart that began before it sets
// GameRunning and GameActive no more (round/round.h, ActivateGame).
extern std::atomic<int32_t> GameGeneration;
extern std::atomic<bool> LoadGraphicsOnStart;
extern std::atomic<bool> StartPressed;
extern std::atomic<bool> Autoplay;
extern std::atomic<bool> BannerRunning;
extern std::atomic<int32_t> InfoOverlayState;     // 0 off, 1 requested, 10 shown, 20 sliding out
extern std::atomic<int32_t> RotorCountdown;       // frame steps the menu's rotor still turns
extern std::atomic<bool> StartSelectedRequest;    // a double click in the player list starts the player
extern std::atomic<int32_t> MenuNameFont;         // font of the player names in the list
extern std::atomic<int32_t> TitleGagSolved;       // the menu's title gag is solved

// ---------------------------------------------------------------------------------------
// Folders and buffers (fixed by game/shell/folders.h; read them once fixed)
// ---------------------------------------------------------------------------------------

constexpr int PathRoom = 500;                     // folder names: 499 characters and the end mark
extern char ProgramDir[PathRoom];                 // '/'-separated absolute folders
extern char SettingsDir[PathRoom];
extern char DataDir[PathRoom];
extern char StopFilePath[PathRoom];               // DataDir + "/stop"
extern std::atomic<bool> NetworkMode;             // "netsetup.ini" lies in the program folder
extern std::atomic<bool> PortableCopy;            // the program runs as a portable copy

// Formatting and line buffer of 1,048,576 bytes that a game function may use between
// two calls of its own; each thread has its own.
constexpr int ScratchBufferSize = 1048576;
extern thread_local char* const ScratchBuffer;

// ---------------------------------------------------------------------------------------
// Settings (the program settings table; charset slots 1..4 are indexes 0..3)
// ---------------------------------------------------------------------------------------

constexpr int SoundRoles = 9;
constexpr int CharsetSlots = 4;
constexpr int SetDirRoom = 50;
extern std::atomic<bool> SoundOn;                 // set
extern std::atomic<int32_t> SoundSet[SoundRoles]; // sound set per game-sound role, 0 = off
extern std::atomic<bool> UseOwnCharset[CharsetSlots];
extern char CharsetDir[CharsetSlots][SetDirRoom]; // slot 1 D1, 2 D2 large, 3 D3, 4 D2 small
extern char GameColorSetDir[SetDirRoom];          // the edition's game colour set
extern char MenuColorSetDir[SetDirRoom];
extern char PictureSetDir[SetDirRoom];            // the animal picture set
extern std::atomic<int32_t> StufenSet;            // level set last chosen for a new player
extern std::atomic<int32_t> BilderSet;            // index of the picture set
extern std::atomic<int32_t> CopyTotalEstimate;    // bytes a stick copy is expected to take

// ---------------------------------------------------------------------------------------
// Player
// ---------------------------------------------------------------------------------------

constexpr int32_t MaxLevel = 12;
extern std::atomic<int32_t> Level;                // 1..MaxLevel
extern std::atomic<int32_t> Difficulty;           // 1..3
extern std::atomic<bool> LevelUp;                 // raise the level after a passed level
extern std::atomic<int32_t> AllLevelsDone;        // the player has passed every level
extern char PlayerName[200];
extern char LevelSetName[200];
extern char WordSetName[200];                     // the level set's name as the player's settings table holds it
extern char PlayerDir[100];                       // relative to the data folder: "data-d1/<folder>"
extern char spielerstufenvz[100];                 // the player's level-set folder; the edition's default
extern char TimesPath[PathRoom];                  // the player's statistics file

// ---------------------------------------------------------------------------------------
// Round state (the timer thread writes it while a game runs)
// ---------------------------------------------------------------------------------------

extern std::atomic<int32_t> GamePhase;            // the phase the dispatcher runs; 0 while none
extern std::atomic<int32_t> PhaseTicks;           // ticks in the current phase
extern std::atomic<int32_t> PhaseStep;            // step within a phase (letters written, wall cells)

constexpr int WordTableSize = 1000;               // WordIndex wraps from 999 to 0
extern std::atomic<int32_t> WordCount;
extern std::atomic<int32_t> WordIndex;
constexpr int MaxWordLength = 100;
extern char CurrentWord[MaxWordLength];           // the word in play
extern std::atomic<int32_t> WordLength;
extern std::atomic<int32_t> WordX;                // its place in the field
extern std::atomic<int32_t> WordBaseline;
// Per letter of the word in play (the intro and exit animations; timer thread only).
extern int32_t LetterSheet[MaxWordLength];
extern int32_t LetterX[MaxWordLength];
extern int32_t LetterY[MaxWordLength];
extern int32_t IntroX[MaxWordLength];
extern int32_t IntroY[MaxWordLength];
extern std::atomic<int32_t> ShowTicks;            // countdown while the word is shown
extern std::atomic<int32_t> ClickTicks;           // ticks since the click wait began (D2, D3)
extern std::atomic<int32_t> FieldScrollY;         // added to every glyph's y (game-over scroll)
extern std::atomic<int32_t> WallRows;             // wall height plus one (D1)

// Values of the level table that every edition reads.
extern std::atomic<int32_t> WordsPerRound;
extern std::atomic<int32_t> punishtime;           // time recorded for a wrong word
extern std::atomic<int32_t> waitright;            // pause after a right word
extern std::atomic<int32_t> waitwrong;            // pause after a wrong word
extern std::atomic<int32_t> Timeout;              // longest click wait (D2, D3)
extern std::atomic<bool> verstuemmelterlaubt;     // mutilated letters allowed

extern std::atomic<int32_t> WordsDone;            // words finished in this round
extern std::atomic<int32_t> TimeBarMin;           // where the time bar starts and ends, 1/100 s
extern std::atomic<int32_t> TimeBarMax;
extern std::atomic<int32_t> AvatarEffectTicks;    // the animal effect's countdown
extern std::atomic<bool> AvatarEffectLoaded;      // the level's animal has an effect picture
extern std::atomic<int32_t> LockRefreshTicks;     // ticks since the player lock was written

// The congratulation banner.
extern char BannerText[200];
extern std::atomic<int32_t> BannerX;              // x of the first character in the field
extern std::atomic<int32_t> BannerSpeed;          // pixels per frame step
extern std::atomic<bool> BannerWave;              // the letters follow the sine wave
extern std::atomic<double> BannerPhase;           // added to x in the wave's argument

// ---------------------------------------------------------------------------------------
// Statistics (the round's word times and the player's history)
// ---------------------------------------------------------------------------------------

extern std::atomic<int32_t> erfolgskontrolle_cnt; // success control: rounds needed
extern std::atomic<int32_t> erfolgskontrolle_sek; // target mean time, 1/100 s
extern std::atomic<int32_t> checksuccesscnt;      // rounds counted
extern std::atomic<int32_t> MeanTime;             // mean and smallest word time of the round, 1/100 s
extern std::atomic<int32_t> FastestTime;

constexpr int MaxRoundTimes = 1000;
extern int32_t RoundTimes[MaxRoundTimes];         // the round's word times
extern std::atomic<int32_t> RoundTimeCount;

// The player's last rounds from the statistics file, oldest first, and the round in play.
constexpr int StatisticsRoom = 100;               // at most 20 are used
struct StatisticsRecord {
    int32_t mean[StatisticsRoom];
    int32_t fastest[StatisticsRoom];
    int32_t day[StatisticsRoom];
    int32_t month[StatisticsRoom];
    int32_t year[StatisticsRoom];
    int32_t hour[StatisticsRoom];
    int32_t minute[StatisticsRoom];
};
extern StatisticsRecord StatisticsHistory;
extern std::atomic<int32_t> StatisticsCount;

extern std::atomic<int32_t> RoundCount;           // rounds ended at the current level
extern std::atomic<int32_t> SuccessfulRounds;     // rounds within the target time

// ---------------------------------------------------------------------------------------
// Program settings and content sets (game/shell/settings/, game/shell/content/)
// ---------------------------------------------------------------------------------------

// The settings' frame divider ("Framedivider"); the start-up sets 1 after loading.
extern std::atomic<int32_t> FrameDividerSetting;

// One content set of a scanned table: its display name, its folder ("levels011") and,
// for level and sound sets, the number in the folder's name (11).
constexpr int SetNameRoom = 30;                   // display names: 29 characters and the end mark
constexpr int SetFolderRoom = 22;                 // folder names: 21 characters and the end mark
struct ContentSetRow {
    char name[SetNameRoom];
    char folder[SetFolderRoom];
    int32_t number;
};

// A table of the sets that serve the edition, in folder-name order. The rows are
// plain: a rescan runs on the main thread while nothing else reads them.
struct ContentSetTable {
    ContentSetRow* rows;
    int32_t capacity;
    std::atomic<int32_t> count;
};
constexpr int MaxLevelSets = 100;
constexpr int MaxPictureSets = 50;
constexpr int MaxOtherSets = 20;                  // charsets, sound sets, game and menu colour sets
extern ContentSetTable LevelSets;                 // in the data folder
extern ContentSetTable PictureSets;               // the rest in the program folder
extern ContentSetTable Charsets;
extern ContentSetTable SoundSets;
extern ContentSetTable GameColorSets;
extern ContentSetTable MenuColorSets;
