// The game under a scenario with the stand-in edition's rules (standin_edition.h), for
// the round flow's whole-program tests. Its own steps (picture coordinates):
//   level WORDS ROUNDS TARGET WORDTIME [PRESS]
//                          the level the stand-in plays; PRESS 1: a round's first word
//                          waits for a press in the field
//   startgame NAME FOLDER LEVEL DIFFICULTY LEVELUP
//                          the menu starts a game for the player (FOLDER in "data-d1")
//   press X Y, release X Y the left button at a place of the game picture
//   savescreen FILE        BackBuffer written as a picture file
//   state LABEL            LABEL_phase, _level, _difficulty, _done, _mean, _fastest,
//                          _count, _rounds, _successful, _game, _active, _menu into the
//                          report
//   play ROUNDS            a test player for real time: it presses the start button
//                          whenever a round waits for it (no curtain), ROUNDS times;
//                          once the level is passed and the new game waits, it reports
//                          "passed" (as state) and presses Escape; back in the menu, F10
#include "game/shell/panels/panels.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "game/shell/tests/helpers/standin_edition.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <string>

namespace {

void reportState(const std::string& label)
{
    auto put = [&](const char* name, long value) { ScenarioReport(label + "_" + name, std::to_string(value)); };
    ScenarioReportState(label);
    put("done", AllLevelsDone);
    put("mean", MeanTime);
    put("fastest", FastestTime);
    put("count", StatisticsCount);
    put("rounds", RoundCount);
    put("successful", SuccessfulRounds);
}

// The test player: one step every 10 ms on the main thread.
struct Player {
    int rounds = 0, wanted = 0;
    int state = 0;
    uint32_t pressedAt = 0;
    int32_t difficulty = 0;
};
Player g_player;

void playStep(int)
{
    Player& p = g_player;
    switch (p.state) {
    case 0:   // a round waits: press
        if (!ScenarioWaitsForStart())
            return;
        p.pressedAt = ScenarioPressStart();
        p.state = 1;
        return;
    case 1:   // held for a few ticks, released
        if (ScenarioReleaseStart(p.pressedAt))
            p.state = 2;
        return;
    case 2:   // the round runs
        if (GamePhase.load() == 20)
            return;
        p.state = ++p.rounds < p.wanted ? 0 : 3;
        return;
    case 3:   // the level passed: the new game waits at its start button
        if (Difficulty.load() == p.difficulty || !ScenarioWaitsForStart())
            return;
        reportState("passed");
        ScenarioPostKey(vxvk_escape);
        p.state = 4;
        return;
    case 4:   // back in the menu
        if (!ScenarioQuitInMenu())
            return;
        reportState("menu");
        p.state = 5;
        return;
    default:
        return;
    }
}

bool roundSteps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "level" && w.size() > 4) {
        StandIn.wordsPerRound = ScenarioNumber(w, 1);
        StandIn.roundsNeeded = ScenarioNumber(w, 2);
        StandIn.targetTime = ScenarioNumber(w, 3);
        StandIn.wordTime = ScenarioNumber(w, 4);
        StandIn.pressEndsFirstWord = w.size() > 5 && ScenarioNumber(w, 5) != 0;
    } else if (what == "startgame" && w.size() > 5) {
        std::string folder = ScenarioPlayer(w);
        LevelUp = ScenarioNumber(w, 5) != 0;
        std::snprintf(WordSetName, sizeof WordSetName, "%s", "Standard");
        std::snprintf(LevelSetName, sizeof LevelSetName, "%s", "Standard");
        ScenarioReport("startgame", StandInStartFromMenu(w[1].c_str(), folder.c_str()) ? "1" : "0");
    } else if ((what == "press" || what == "release") && w.size() > 2) {
        ScenarioPostButton(what == "press" ? vxmsg_buttondown : vxmsg_buttonup, ScenarioNumber(w, 1),
                           ScenarioNumber(w, 2));
    } else if (what == "savescreen" && w.size() > 1) {
        bool saved = false;
        ScenarioWhilePaused([&] { saved = BackBuffer.save("%s", vxplat_utf8_to_cp1252(w[1].c_str()).c_str()); });
        ScenarioReport("savescreen", saved ? "1" : "0");
    } else if (what == "state" && w.size() > 1) {
        reportState(w[1]);
    } else if (what == "play" && w.size() > 1) {
        g_player.wanted = ScenarioNumber(w, 1);
        g_player.difficulty = Difficulty;
        vxplat_wtimer_set(10, playStep);
    } else {
        return false;
    }
    return true;
}

} // namespace

static void RoundHelperMain()
{
    SetScenarioSteps(roundSteps);
    RunScenario(EditionD1, &StandInRules);
}
VXPROGRAM_MAIN(RoundHelperMain);
