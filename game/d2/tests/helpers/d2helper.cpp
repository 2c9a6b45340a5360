// The game of edition D2 under a scenario (game/shell/tests/helpers/scenario.h) with
// D2's rules, for the whole-program tests. Its own steps (picture coordinates):
//   startgame NAME FOLDER LEVEL DIFFICULTY
//                       the menu starts a game for the player (FOLDER in "data-d2") of
//                       the level set "levels002"
//   state LABEL         LABEL_phase, _shown, _word, _level, _difficulty, _chs_xs,
//                       _chs_ys, _game, _active, _menu, _slot2, _slot4 into the report
//   answers MODE...     a test player: each word that reaches the click wait is answered
//                       by the next mode, read from ShownWord, LetterX and the entry's
//                       wrong position, by raw mouse messages: "right" (the wrong
//                       letter), "wrong" (the letter after it), "timeout" (no click),
//                       "exception" (the first letter where the level set's first
//                       exception's form and reading differ); answer_N_* reported
//   watch PHASE FILE    the first time the game is in PHASE (a few ticks in),
//                       BackBuffer is written as a picture file; watched_* reported
#include "game/d2/common/clickwait.h"
#include "game/d2/config.h"
#include "game/d2/game.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>

namespace {

void reportState(const std::string& label)
{
    ScenarioReportState(label);
    ScenarioReport(label + "_shown", ShownWord);
    ScenarioReport(label + "_word", CurrentWord);
    ScenarioReport(label + "_chs_xs", std::to_string(chs_xs.load()));
    ScenarioReport(label + "_chs_ys", std::to_string(chs_ys.load()));
    ScenarioReport(label + "_slot2", CharsetDir[1]);
    ScenarioReport(label + "_slot4", CharsetDir[3]);
}

// ---- the test player -------------------------------------------------------------------

std::deque<std::string> g_modes;
int g_answered = 0;
bool g_waiting = false;   // the word in the click wait is not answered yet

// The letter to click for mode, -1 for none.
int letterFor(const std::string& mode)
{
    int n = int(std::strlen(ShownWord));
    int wrong = WordTableD2[WordIndex.load()].wrongPosition;
    if (mode == "right")
        return wrong;
    if (mode == "wrong")
        return n > 1 ? (wrong + 1) % n : -1;
    if (mode == "exception") {
        for (int k = 0; k < ExceptionCount.load(); k++) {
            const ExceptionEntry& e = Exceptions[k];
            if (std::strcmp(e.word, CurrentWord) || std::strcmp(e.shown, ShownWord))
                continue;
            for (int i = 0; i < n; i++)
                if (e.shown[i] != e.accepted[i] && i != wrong)
                    return i;
        }
    }
    return -1;
}

void playerStep(int)
{
    int32_t phase = GamePhase.load();
    if (phase != PhaseEvaluateClick) {
        g_waiting = true;
        return;
    }
    if (!g_waiting || g_modes.empty() || ClickTicks.load() < 20)
        return;
    g_waiting = false;
    std::string mode = g_modes.front();
    g_modes.pop_front();
    std::string key = "answer_" + std::to_string(++g_answered);
    ScenarioReport(key + "_mode", mode);
    ScenarioReport(key + "_shown", ShownWord);
    ScenarioReport(key + "_word", CurrentWord);
    int i = letterFor(mode);
    ScenarioReport(key + "_letter", std::to_string(i));
    if (i < 0)
        return;
    const FieldRect& f = CurrentEdition().field;
    int x = f.x + LetterX[i] + chs_xs.load() / 2, y = f.y + LetterY[i] + chs_ys.load() / 2;
    ScenarioPostButton(vxmsg_buttondown, x, y);
    ScenarioPostButton(vxmsg_buttonup, x, y);
}

int32_t g_watchPhase = -1;
int g_watchTicks = 0;
std::string g_watchFile;

void watchStep(int)
{
    if (g_watchPhase < 0 || GamePhase.load() != g_watchPhase || ++g_watchTicks < 3)
        return;
    g_watchPhase = -1;
    ScenarioWhilePaused([] {
        ScenarioReport("watched_x", std::to_string(LetterX[0]));
        ScenarioReport("watched_y", std::to_string(LetterY[0]));
        ScenarioReportWatched(g_watchFile);
    });
}

bool d2Steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "startgame" && w.size() > 4) {
        std::string folder = ScenarioPlayer(w);
        LevelUp = true;
        ScenarioReport("startgame", ScenarioStartGame(w[1].c_str(), folder.c_str(), "levels002") ? "1" : "0");
    } else if (what == "state" && w.size() > 1) {
        reportState(w[1]);
    } else if (what == "answers") {
        g_modes.assign(w.begin() + 1, w.end());
        vxplat_wtimer_set(10, playerStep);
    } else if (what == "watch" && w.size() > 2) {
        g_watchPhase = ScenarioNumber(w, 1);
        g_watchTicks = 0;
        g_watchFile = w[2];
        vxplat_wtimer_set(10, watchStep);
    } else {
        return false;
    }
    return true;
}

} // namespace

static void D2HelperMain()
{
    SetScenarioSteps(d2Steps);
    RunScenario(EditionD2, &D2Rules);
}
VXPROGRAM_MAIN(D2HelperMain);
