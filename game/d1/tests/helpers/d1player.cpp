// A test player for the D1 game helper: every 10 ms (a window timer on the main thread)
// it reads the falling letter (FallChar, nextcharstate, FallX) and the player's word
// (BuiltWord) and answers with raw key messages as a pupil would: up or "s" until the
// letter stands as drawn, left or right to its place, down to drop it, "x" to throw away
// a letter the word does not need. The falling letter's state belongs to the frame
// timer's thread: the player reads a copy that the game's frame entry takes after each
// call, under a lock. Its steps:
//   play WRONG [start]
//                     starts the player (whose settings raise the level); the first
//                     WRONG words get their first letter dropped on a wrong place; with
//                     "start" it also presses the start button once the game waits there
//   endafter N [round]
//                     once N word times are recorded (a wrong word's too), or with
//                     "round" once the game then waits at the start button again:
//                     "playstate end", Escape, and F10 once the menu is back (a run that
//                     ends without a clock)
//   playstate LABEL   LABEL_phases (the phases of interest in the order first seen after
//                     the last report, comma-separated), LABEL_wallmax, LABEL_wall, LABEL_level,
//                     LABEL_difficulty, LABEL_done, LABEL_bannerx into the report, and
//                     the screen checks made after each of the game's draws since "play":
//                     LABEL_tiles (draws of the falling letter whose pixels were
//                     compared), LABEL_tilefaults (those that differed from its
//                     orientation image), LABEL_walls and LABEL_wallfaults (the same for
//                     the wall's cells against the blank glyph)
//   agelock           the player's lock file dated 01.01.2001 (its other lines kept)
//   lockstate LABEL   LABEL_lock: 1 while the player's lock file exists; LABEL_lockdate:
//                     its date
#include "game/d1/common/glyphs.h"
#include "game/d1/fall.h"
#include "game/d1/game.h"
#include "game/shell/charset/charset.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/plat.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

bool D1PlayerSteps(const std::vector<std::string>& w);

namespace {

int g_wrongWords = 0;
int g_pause = 0;
int32_t g_lastPhase = -1;
int32_t g_wallMax = 1;
std::string g_phases;
int g_startStep = 0;          // steps of the start button's press (0: none wanted)
int32_t g_endAfter = -1;      // the recorded word times that end the run
bool g_endAfterRound = false; // ... once the round is over
bool g_endArmed = false;      // the times are in; the round ends
bool g_ending = false;        // Escape posted; F10 when the menu is back

// What the player sees of the frame timer's state.
struct Seen {
    int32_t phase = 0;
    char fallChar = 0;
    int32_t state = 0, fallX = 0, fallY = 0;
    bool busy = false;   // moving, dropping or discarding
    int32_t length = 0;
    char word[MaxWordLength] = {};
    char built[MaxWordLength] = {};
    int32_t recorded = 0;
};
std::mutex g_seenLock;
Seen g_seen;

// Taken on the frame timer's thread after each call of the game's frame entry.
void takeSeen()
{
    std::lock_guard<std::mutex> g(g_seenLock);
    g_seen.phase = GamePhase.load();
    g_seen.fallChar = FallChar;
    g_seen.state = nextcharstate;
    g_seen.fallX = FallX;
    g_seen.fallY = FallY;
    g_seen.busy = FallMovingLeft || FallMovingRight || FallDropping || FallDiscarding;
    g_seen.length = WordLength.load();
    std::memcpy(g_seen.word, CurrentWord, sizeof g_seen.word);
    std::memcpy(g_seen.built, BuiltWord, sizeof g_seen.built);
    g_seen.recorded = RoundTimesRecorded();
}

Seen seen()
{
    std::lock_guard<std::mutex> g(g_seenLock);
    return g_seen;
}

void reportPlay(const std::string& label);

// The screen checks, counted on the frame timer's thread.
std::atomic<int> g_tiles{0}, g_tileFaults{0}, g_walls{0}, g_wallFaults{0};

uint32_t rgb(vxImage& image, int x, int y)
{
    return uint32_t(SheetColour(image, x, y)) & 0xFFFFFF;
}

// Whether the cell of picture at (px, py) shows in BackBuffer at the field's (x, y):
// every pixel that is not black (transparent) has its colour there; pixels outside the
// field are left out. -1 when no pixel could be compared.
int cellShown(vxImage& picture, int px, int py, int32_t x, int32_t y)
{
    const FieldRect& f = CurrentEdition().field;
    int32_t w = chs_xs.load(), h = chs_ys.load();
    int compared = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            uint32_t c = rgb(picture, px + i, py + j);
            if (c == 0 || x + i < 0 || y + j < 0 || x + i >= f.w || y + j >= f.h)
                continue;
            if (rgb(BackBuffer, f.x + x + i, f.y + y + j) != c)
                return 0;
            compared++;
        }
    return compared > 0 ? 1 : -1;
}

// After the game's draw of the falling-letter phase: the falling letter shows its
// orientation image, each wall cell the first sheet's blank glyph (cell 0).
void checkedFrame(int kind)
{
    // The phase's call takes the input after its draw (a turn changes nextcharstate):
    // the letter is drawn as it stood before the call.
    int32_t phase = GamePhase.load(), state = nextcharstate, x = FallX, y = FallY;
    bool discarding = FallDiscarding;
    GameFrameTick(kind);
    takeSeen();
    if (kind != GameFrameDraw || phase != PhaseFallingLetter || GamePhase.load() != phase || PauseDrawing.load())
        return;
    if (!discarding) {
        int shown = cellShown(OrientationImages[state & 7], 0, 0, x, y);
        if (shown >= 0) {
            g_tiles++;
            g_tileFaults += shown == 0;
        }
    }
    const FieldRect& f = CurrentEdition().field;
    int32_t w = chs_xs.load(), h = chs_ys.load();
    for (int32_t k = 1; k < WallRows.load() && w > 0; k++)
        for (int32_t cx = 0; cx < f.w; cx += w) {
            int shown = cellShown(GlyphSheets[0], 0, 0, cx, f.h - k * h);
            if (shown >= 0) {
                g_walls++;
                g_wallFaults += shown == 0;
            }
        }
}

std::string lockFile()
{
    ChdirDataDir();
    return std::string(DataDir) + "/" + PlayerDir + "/lock";
}

void key(int code)
{
    LogPrintf("Spieler: Taste %d", code);
    ScenarioPost(vxmsg_keydown, code);
    ScenarioPost(vxmsg_keyup, code);
}

void letter(char c)
{
    LogPrintf("Spieler: %c", c);
    ScenarioPost(vxmsg_char, (unsigned char)c);
}

bool interesting(int32_t phase)
{
    for (int32_t p : {20, 2500, 2520, 2800, 3000, 4010, 4500, 5000, 6000, 6010, 6020, 20000, 20100})
        if (p == phase)
            return true;
    return false;
}

void watchPhases()
{
    int32_t phase = GamePhase.load();
    if (phase != g_lastPhase && interesting(phase))
        g_phases += (g_phases.empty() ? "" : ",") + std::to_string(phase);
    if (WallRows.load() > g_wallMax)
        g_wallMax = WallRows.load();
    // A wrong word shows the correct one for a while.
    if (phase == 2510 && g_lastPhase != 2510 && g_wrongWords > 0)
        g_wrongWords--;
    g_lastPhase = phase;
}

// Whenever the game waits at the start button: the button pressed, released 100 ms
// later, and pressed again after a second when the game still waits.
void pressStart()
{
    FieldRect b = StartButtonRect();
    int x = b.x + b.w / 2, y = b.y + b.h / 2;
    g_startStep++;
    if (g_startStep == 2 && GamePhase.load() == PhaseWaitForStart)
        ScenarioPostButton(vxmsg_buttondown, x, y);
    else if (g_startStep == 2)
        g_startStep = 1;
    else if (g_startStep == 12)
        ScenarioPostButton(vxmsg_buttonup, x, y);
    else if (g_startStep > 110)
        g_startStep = 1;
}

void endAfterWords()
{
    if (g_ending && MenuRunning.load()) {
        key(vxvk_f10);
        g_ending = false;
    }
    Seen s = seen();
    if (g_endAfter < 0 || (s.recorded < g_endAfter && !g_endArmed))
        return;
    // With "round": once the round's last time is in, at the start button of the next.
    g_endArmed = g_endAfterRound;
    if (g_endArmed && s.phase != PhaseWaitForStart)
        return;
    g_endAfter = -1;
    reportPlay("end");
    key(vxvk_escape);
    g_ending = true;
}

void playStep(int)
{
    watchPhases();
    endAfterWords();
    if (g_startStep != 0)
        pressStart();
    if (g_pause > 0) {
        g_pause--;
        return;
    }
    Seen s = seen();
    if (s.phase != PhaseFallingLetter || s.busy || s.fallY < 0)
        return;
    g_pause = 4;   // the frame timer takes the key before the next one
    if (s.state >= 4) {
        letter('s');
        return;
    }
    if (s.state != 0) {
        key(vxvk_up);
        return;
    }
    int target = -1, needed = -1;
    bool wrong = g_wrongWords > 0;
    for (int i = 0; i < s.length && i < MaxWordLength; i++) {
        if (s.built[i] != ' ')
            continue;
        if (s.word[i] == s.fallChar && needed < 0)
            needed = i;
        if (wrong && s.word[i] != s.fallChar && target < 0)
            target = i;
    }
    if (needed < 0) {
        letter('x');   // an extra letter
        return;
    }
    if (target < 0)
        target = needed;
    int32_t x = WordX.load() + target * chs_xs.load();
    if (x < s.fallX)
        key(vxvk_left);
    else if (x > s.fallX)
        key(vxvk_right);
    else
        key(vxvk_down);
}

void reportPlay(const std::string& label)
{
    ScenarioReport(label + "_phases", g_phases);
    g_phases.clear();
    ScenarioReport(label + "_wallmax", std::to_string(g_wallMax));
    ScenarioReport(label + "_wall", std::to_string(WallRows.load()));
    ScenarioReport(label + "_level", std::to_string(Level.load()));
    ScenarioReport(label + "_difficulty", std::to_string(Difficulty.load()));
    ScenarioReport(label + "_done", std::to_string(AllLevelsDone.load()));
    ScenarioReport(label + "_bannerx", std::to_string(BannerX.load()));
    ScenarioReport(label + "_tiles", std::to_string(g_tiles.load()));
    ScenarioReport(label + "_tilefaults", std::to_string(g_tileFaults.load()));
    ScenarioReport(label + "_walls", std::to_string(g_walls.load()));
    ScenarioReport(label + "_wallfaults", std::to_string(g_wallFaults.load()));
}

} // namespace

bool D1PlayerSteps(const std::vector<std::string>& w)
{
    if (w[0] == "play" && w.size() > 1) {
        g_wrongWords = std::atoi(w[1].c_str());
        g_startStep = w.size() > 2 && w[2] == "start" ? 1 : 0;
        LevelUp = true;   // the player's "Level erhoehen"
        SetGameFrameTick(checkedFrame);
        vxplat_wtimer_set(10, playStep);
        return true;
    }
    if (w[0] == "playstate" && w.size() > 1) {
        reportPlay(w[1]);
        return true;
    }
    if (w[0] == "endafter" && w.size() > 1) {
        g_endAfter = std::atoi(w[1].c_str());
        g_endAfterRound = w.size() > 2 && w[2] == "round";
        return true;
    }
    if (w[0] == "agelock") {
        std::string text;
        if (vxfile_readall(lockFile().c_str(), text) && text.size() > 10)
            vxfile_writetext(("01.01.2001" + text.substr(10)).c_str(), lockFile().c_str());
        return true;
    }
    if (w[0] == "lockstate" && w.size() > 1) {
        std::string text;
        ScenarioReport(w[1] + "_lock", std::filesystem::exists(lockFile()) ? "1" : "0");
        ScenarioReport(w[1] + "_lockdate", vxfile_readall(lockFile().c_str(), text) ? text.substr(0, 10) : "");
        return true;
    }
    return false;
}
