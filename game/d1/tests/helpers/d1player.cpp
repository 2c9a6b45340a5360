// A test player for the D1 game helper: every 10 ms (a window timer on the main thread)
// it reads the falling letter (FallChar, nextcharstate, FallX) and the player's word
// (BuiltWord) and answers with raw key messages as a pupil would: up or "s" until the
// letter stands as drawn, left or right to its place, down to drop it, "x" to throw away
// a letter the word does not need. Its steps:
//   play WRONG        starts the player (whose settings raise the level); the first
//                     WRONG words get their first letter dropped on a wrong place
//   playstate LABEL   LABEL_phases (the phases of interest in the order first seen after
//                     the last report, comma-separated), LABEL_wallmax, LABEL_wall, LABEL_level,
//                     LABEL_difficulty, LABEL_done, LABEL_bannerx into the report
#include "game/d1/fall.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/platform/plat.h"

#include <cstdlib>
#include <string>
#include <vector>

bool D1PlayerSteps(const std::vector<std::string>& w);

namespace {

int g_wrongWords = 0;
int g_pause = 0;
int32_t g_lastPhase = -1;
int32_t g_wallMax = 1;
std::string g_phases;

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

void playStep(int)
{
    watchPhases();
    if (g_pause > 0) {
        g_pause--;
        return;
    }
    if (GamePhase.load() != PhaseFallingLetter || FallMovingLeft || FallMovingRight || FallDropping ||
        FallDiscarding || FallY < 0)
        return;
    g_pause = 4;   // the frame timer takes the key before the next one
    if (nextcharstate >= 4) {
        letter('s');
        return;
    }
    if (nextcharstate != 0) {
        key(vxvk_up);
        return;
    }
    int n = WordLength.load(), target = -1, needed = -1;
    bool wrong = g_wrongWords > 0;
    for (int i = 0; i < n; i++) {
        if (BuiltWord[i] != ' ')
            continue;
        if (CurrentWord[i] == FallChar && needed < 0)
            needed = i;
        if (wrong && CurrentWord[i] != FallChar && target < 0)
            target = i;
    }
    if (needed < 0) {
        letter('x');   // an extra letter
        return;
    }
    if (target < 0)
        target = needed;
    int32_t x = WordX.load() + target * chs_xs.load();
    if (x < FallX)
        key(vxvk_left);
    else if (x > FallX)
        key(vxvk_right);
    else
        key(vxvk_down);
}

} // namespace

bool D1PlayerSteps(const std::vector<std::string>& w)
{
    if (w[0] == "play" && w.size() > 1) {
        g_wrongWords = std::atoi(w[1].c_str());
        LevelUp = true;   // the player's "Level erhoehen"
        vxplat_wtimer_set(10, playStep);
        return true;
    }
    if (w[0] == "playstate" && w.size() > 1) {
        ScenarioReport(w[1] + "_phases", g_phases);
        g_phases.clear();
        ScenarioReport(w[1] + "_wallmax", std::to_string(g_wallMax));
        ScenarioReport(w[1] + "_wall", std::to_string(WallRows.load()));
        ScenarioReport(w[1] + "_level", std::to_string(Level.load()));
        ScenarioReport(w[1] + "_difficulty", std::to_string(Difficulty.load()));
        ScenarioReport(w[1] + "_done", std::to_string(AllLevelsDone.load()));
        ScenarioReport(w[1] + "_bannerx", std::to_string(BannerX.load()));
        return true;
    }
    return false;
}
