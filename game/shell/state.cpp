// The shared game state: definitions and start values.
#include "game/shell/state.h"

#include "game/shell/codequeue.h"

#include <memory>
#include <mutex>

// Frame timer, presenting and curtain
std::atomic<int32_t> TimerCallbackCount;
std::atomic<int32_t> FrameCounter;
std::atomic<int32_t> retracer_frame;
std::atomic<bool> retracer_scanlinedetectionworks;
std::atomic<int32_t> retracer_mspf;
std::atomic<int32_t> retracer_fps;
// Starts at 1, so a frame step follows every display frame until the scheduler raises the divider.
std::atomic<int32_t> retracer_framedivider{1};
std::atomic<bool> AdaptiveFrameDivider{true};
std::atomic<int32_t> RetracerGrace;
std::atomic<int32_t> RetracerSplitLine;
std::atomic<bool> RetracerTraceRequest;
std::atomic<bool> WaitAfterPresent;
// Starts set, so the timer thread neither draws nor presents while ScreenPicture and PresentWindow
// are still null; drawing waits until something clears this flag.
std::atomic<bool> PauseDrawing{true};
std::atomic<bool> SavedPauseDrawing;
std::atomic<int32_t> FullPresents;
// Guards the three definitions below it. DrawRectCount and DrawRectsOverflow are plain rather than
// atomic because they are read and written only while this mutex is held.
std::mutex DrawRectsMutex;
DrawRect DrawRects[MaxDrawRects];
int32_t DrawRectCount;
bool DrawRectsOverflow;
std::atomic<bool> RedrawRequest;
// Starts null, so nothing is presented until a picture is stored here.
std::atomic<vxImage*> ScreenPicture;
std::atomic<vxllgui_window*> PresentWindow;
std::atomic<bool> CurtainRunning;
std::atomic<int32_t> CurtainPos;
std::atomic<int32_t> CurtainSpeed;
std::atomic<vxImage*> CurtainNextPicture;
vxImage CurtainBlack;
// The handshake flags start false and the callback starts null, so no deferred work is pending at
// start-up.
std::atomic<void (*)()> DeferredCallback;
std::atomic<bool> DeferredRequested;
std::atomic<bool> DeferredStarted;
std::atomic<bool> DeferredDone;

// Screen and pictures
std::atomic<int32_t> WinMode{2};
std::atomic<uint64_t> VideoMemAtStart;
std::atomic<bool> ScreenTooSmall;
std::atomic<int32_t> FittedWidth;
std::atomic<int32_t> FittedHeight;
ScreenPoint ScreenOrigin;
std::atomic<int32_t> WindowWidth;
std::atomic<int32_t> WindowHeight;
std::atomic<const char*> ImageFormat{""};
vxImage BackBuffer;
vxImage FieldBuffer;
vxImage FieldBackground;
vxImage SeparatorLine;
vxImage MenuPicture;
vxImage GlyphSheets[MaxGlyphSheets];
vxImage GlyphSheetsHover[MaxGlyphSheets];
vxImage GlyphSheetsPressed[MaxGlyphSheets];
std::atomic<int32_t> GlyphSheetCount;
std::atomic<bool> HasGlyphSheet[MaxGlyphSheets];
std::atomic<bool> HasGlyphSheetHover[MaxGlyphSheets];
std::atomic<bool> HasGlyphSheetPressed[MaxGlyphSheets];
vxImage WrongSheet;
vxImage RightSheet;
vxImage UnderscoreGlyph;
vxImage OrientationImages[8];
// The glyph cell size starts at 0; nothing here gives it a size.
std::atomic<int32_t> chs_xs;
std::atomic<int32_t> chs_ys;
std::atomic<int32_t> MaxWallRows;
std::atomic<int32_t> wortpermanentcolor{0xFFFF00};
std::atomic<int32_t> MeanTimeColor{0xFFFF00};
std::atomic<int32_t> FastestTimeColor{0xFFFF00};
std::atomic<int32_t> farbename{0x008000};
std::atomic<int32_t> farbedatei{0x008000};
std::atomic<int32_t> bargraph_mcol{0x00FFFF};
std::atomic<int32_t> bargraph_mcol2{0x008080};
std::atomic<int32_t> bargraph_glinecol{0x000001};
std::atomic<int32_t> tierrandfarbe{0x000001};
std::atomic<bool> MainMenuButtonPressed;
std::atomic<bool> InfoButtonPressed;
std::atomic<bool> AvatarEffectRequest;
std::atomic<bool> ReshowAnimalRequest;

// Input
std::atomic<int32_t> TypedChar;
std::atomic<int32_t> MouseX;
std::atomic<int32_t> MouseY;
std::atomic<int32_t> PressX;
std::atomic<int32_t> PressY;
std::atomic<bool> LeftDown;
std::atomic<bool> LeftHeld;
std::atomic<bool> LeftClicked;
std::atomic<bool> LeftDoubleClick;
std::atomic<bool> RightDown;
std::atomic<bool> MiddleDown;
std::atomic<bool> KeyLeft;
std::atomic<bool> KeyRight;
std::atomic<bool> KeyUp;
std::atomic<bool> KeyDown;
std::atomic<bool> KeySpace;
std::atomic<bool> KeyS;
std::atomic<bool> KeyX;

namespace {
// The one queue that both threads use: the main loop adds key codes and the frame timer's thread
// peeks and takes them. Every access goes through the CodeQueue calls below.
CodeQueue g_presses;
} // namespace

void QueueKeyPress(int32_t code)
{
    // Each press is queued even when the same code already waits, so two quick presses of one key
    // give two moves.
    CodeQueuePut(g_presses, code);
}

void QueueKeyRepeat(int32_t code)
{
    // Example: the right-arrow key is held. Its first press queues 302, and the repeats that
    // arrive while 302 still waits add nothing. Once 302 is taken, the next repeat queues it
    // again, so at most one repeated move of a key waits at any time.
    CodeQueuePutOnce(g_presses, code);
}

int32_t PeekKeyPress()
{
    // Leaves the code in the queue, so the caller can look at the next press before it decides to
    // take it.
    return CodeQueuePeek(g_presses);
}

int32_t TakeKeyPress()
{
    return CodeQueueTake(g_presses);
}

void ClearKeyPresses()
{
    // Drops every waiting press, so presses made before this call act on nothing that comes after
    // it.
    CodeQueueClear(g_presses);
}

// Menu and control
std::atomic<bool> MenuRunning;
std::atomic<bool> MenuBusy;
std::atomic<bool> EndRequested;
std::atomic<bool> OptionsOnStart;
std::atomic<int32_t> OptionsTab;
std::atomic<bool> OpenOptionsRequest;
std::atomic<bool> TestGameRequested;
std::atomic<bool> TestGameEnded;
std::atomic<bool> RestartRequested;
std::atomic<bool> GameRestarting;
std::atomic<bool> GameRunning;
std::atomic<bool> GameActive;
std::atomic<int32_t> GameGeneration;
std::atomic<bool> LoadGraphicsOnStart;
std::atomic<bool> StartPressed;
std::atomic<bool> Autoplay;
std::atomic<bool> BannerRunning;
std::atomic<int32_t> InfoOverlayState;
std::atomic<int32_t> RotorCountdown;
std::atomic<bool> StartSelectedRequest;
std::atomic<int32_t> MenuNameFont;
std::atomic<int32_t> TitleGagSolved;

// Folders and buffers
char ProgramDir[PathRoom];
char SettingsDir[PathRoom];
char DataDir[PathRoom];
char StopFilePath[PathRoom];
std::atomic<bool> NetworkMode;
std::atomic<bool> PortableCopy;

namespace {
// Each thread's scratch buffer, made when the thread first uses it and freed when the
// thread ends.
struct ScratchOwner {
    // The buffer is allocated when this member is constructed and released by unique_ptr when the
    // thread's copy of the owner is destroyed.
    std::unique_ptr<char[]> bytes{new char[ScratchBufferSize]};
};
thread_local ScratchOwner t_scratch;
} // namespace

// Naming t_scratch in this initializer uses it, so the thread's owner is constructed before the
// pointer is taken. The pointer is const and stays valid for the thread's whole life, because the
// owner lives exactly as long as the thread.
thread_local char* const ScratchBuffer = t_scratch.bytes.get();

// Settings
std::atomic<bool> SoundOn{true};
std::atomic<int32_t> SoundSet[SoundRoles];
std::atomic<bool> UseOwnCharset[CharsetSlots];
char CharsetDir[CharsetSlots][SetDirRoom];
char GameColorSetDir[SetDirRoom];
char MenuColorSetDir[SetDirRoom];
char PictureSetDir[SetDirRoom];
std::atomic<int32_t> StufenSet;
std::atomic<int32_t> BilderSet;
std::atomic<int32_t> CopyTotalEstimate;

// Player
std::atomic<int32_t> Level;
std::atomic<int32_t> Difficulty;
std::atomic<bool> LevelUp;
std::atomic<int32_t> AllLevelsDone;
char PlayerName[200];
char LevelSetName[200];
char WordSetName[200];
char PlayerDir[100];
// The only text buffer in this file that is given a start value; a player who has no level-set
// folder of their own has this one.
char spielerstufenvz[100] = "levels001";
char TimesPath[PathRoom];

// Round state
std::atomic<int32_t> GamePhase;
std::atomic<int32_t> PhaseTicks;
std::atomic<int32_t> PhaseStep;
std::atomic<int32_t> WordCount;
std::atomic<int32_t> WordIndex;
char CurrentWord[MaxWordLength];
std::atomic<int32_t> WordLength;
std::atomic<int32_t> WordX;
std::atomic<int32_t> WordBaseline;
int32_t LetterSheet[MaxWordLength];
int32_t LetterX[MaxWordLength];
int32_t LetterY[MaxWordLength];
int32_t IntroX[MaxWordLength];
int32_t IntroY[MaxWordLength];
std::atomic<int32_t> ShowTicks;
std::atomic<int32_t> ClickTicks;
std::atomic<int32_t> FieldScrollY;
std::atomic<int32_t> WallRows;
std::atomic<int32_t> WordsPerRound;
std::atomic<int32_t> punishtime;
std::atomic<int32_t> waitright;
std::atomic<int32_t> waitwrong;
std::atomic<int32_t> Timeout;
std::atomic<bool> verstuemmelterlaubt;
std::atomic<int32_t> WordsDone;
std::atomic<int32_t> TimeBarMin;
std::atomic<int32_t> TimeBarMax;
std::atomic<int32_t> AvatarEffectTicks;
std::atomic<bool> AvatarEffectLoaded;
std::atomic<int32_t> LockRefreshTicks;
char BannerText[200];
std::atomic<int32_t> BannerX;
std::atomic<int32_t> BannerSpeed;
std::atomic<bool> BannerWave;
// A double held in a std::atomic, so the frame timer's thread can advance the wave's phase while
// another thread reads it.
std::atomic<double> BannerPhase;

// Statistics
std::atomic<int32_t> erfolgskontrolle_cnt;
std::atomic<int32_t> erfolgskontrolle_sek;
std::atomic<int32_t> checksuccesscnt;
std::atomic<int32_t> MeanTime;
std::atomic<int32_t> FastestTime;
int32_t RoundTimes[MaxRoundTimes];
std::atomic<int32_t> RoundTimeCount;
// A plain table rather than atomics: each of its arrays has StatisticsRoom entries, and
// StatisticsCount tells how many of them are filled.
StatisticsRecord StatisticsHistory;
std::atomic<int32_t> StatisticsCount;
std::atomic<int32_t> RoundCount;
std::atomic<int32_t> SuccessfulRounds;
