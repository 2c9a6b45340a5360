// The game of edition D3 under a scenario (game/shell/tests/helpers/scenario.h) with
// D3's rules, for the whole-program tests. Its own steps:
//   clock SECONDS        the calendar clock fixed (the shuffles follow it)
//   startgame NAME FOLDER LEVEL DIFFICULTY
//                        the menu starts a game for the player (FOLDER in "data-d3") of
//                        the level set "levels003"
//   play ANSWERS         a test player, every 10 ms on the main thread: it presses the
//                        start button whenever a round waits, and answers the groups in
//                        turn by the letters of ANSWERS (r a correct row, w a wrong row,
//                        t no click: the timeout); then groups time out. Per group g
//                        (from 0) it reports g_sheet (the colour of the first row's first
//                        letter while the click waits), g_answer (AnswerRight) and
//                        g_result (the colour of the first correct row's first letter
//                        while the result stands). Once the level is passed and the new
//                        game waits it reports "passed" (as state) and presses Escape;
//                        back in the menu, F10.
//   escapeat PHASE       Escape as soon as the game is in PHASE
//   state LABEL          LABEL_phase, _level, _difficulty, _game, _active, _menu
#include "game/d3/game.h"
#include "game/d3/groups.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/dates.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The colour of BackBuffer at letter 0 of row r (5 px into its cell); the frame timer
// pauses for the read.
uint32_t letterColour(int r)
{
    uint32_t c = 0;
    ScenarioWhilePaused([&] {
        const FieldRect& f = CurrentEdition().field;
        c = uint32_t(BackBuffer.getPixel(f.x + SpellingRows[r].targetX[0] + 5, f.y + SpellingRows[r].y + 5)) & 0xFFFFFF;
    });
    return c;
}

int firstRow(bool correct)
{
    for (int i = 0; i < SpellingCount; i++)
        if (SpellingRows[i].correct == correct)
            return i;
    return -1;
}

struct Player {
    std::string answers;
    int state = 0;
    int group = 0;
    bool answered = false;   // the group's click (or its wait for the timeout) is under way
    uint32_t since = 0;
    int32_t level = 0, difficulty = 0;
    int clickX = 0, clickY = 0;
};
Player g_player;

void playGroup()
{
    Player& p = g_player;
    int32_t phase = GamePhase.load();
    std::string g = std::to_string(p.group) + "_";
    if (phase == PhaseEvaluateClickD3 && !p.answered && ClickTicks.load() >= 10) {
        ScenarioReport(g + "sheet", std::to_string(letterColour(0)));
        p.answered = true;
        char a = p.group < int(p.answers.size()) ? p.answers[size_t(p.group)] : 't';
        int r = a == 'r' ? firstRow(true) : a == 'w' ? firstRow(false) : -1;
        if (r < 0)
            return;
        const FieldRect& f = CurrentEdition().field;
        p.clickX = f.x + SpellingRows[r].targetX[0] + 5;
        p.clickY = f.y + SpellingRows[r].y + 5;
        ScenarioPostButton(vxmsg_buttondown, p.clickX, p.clickY);
        p.state = 3;
    } else if (phase == PhaseResultWaitD3 && p.answered) {
        ScenarioReport(g + "answer", AnswerRight.load() ? "1" : "0");
        ScenarioReport(g + "result", std::to_string(letterColour(firstRow(true))));
        p.answered = false;
        p.group++;
    }
}

void playStep(int)
{
    Player& p = g_player;
    switch (p.state) {
    case 0:   // a round waits: press the start button
        if (!ScenarioWaitsForStart())
            return;
        if (Level.load() != p.level || Difficulty.load() != p.difficulty) {
            ScenarioReportState("passed");
            ScenarioPostKey(vxvk_escape);
            p.state = 5;
            return;
        }
        p.since = ScenarioPressStart();
        p.state = 1;
        return;
    case 1:   // held for a few ticks, released
        if (ScenarioReleaseStart(p.since))
            p.state = 2;
        return;
    case 2:   // the round runs
        if (ScenarioWaitsForStart()) {
            p.state = 0;
            return;
        }
        playGroup();
        return;
    case 3:   // the click's release
        ScenarioPostButton(vxmsg_buttonup, p.clickX, p.clickY);
        p.state = 2;
        return;
    case 5:   // back in the menu
        if (!ScenarioQuitInMenu())
            return;
        ScenarioReportState("menu");
        p.state = 6;
        return;
    default:
        return;
    }
}

int32_t g_escapePhase = -1;

void escapeStep(int)
{
    if (g_escapePhase < 0 || GamePhase.load() != g_escapePhase)
        return;
    g_escapePhase = -1;
    ScenarioReportState("escaped");
    ScenarioPostKey(vxvk_escape);
}

bool d3Steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "clock" && w.size() > 1) {
        vxdate_setnow(std::atoll(w[1].c_str()));
    } else if (what == "startgame" && w.size() > 4) {
        std::string folder = ScenarioPlayer(w);
        LevelUp = true;
        ScenarioReport("startgame", ScenarioStartGame(w[1].c_str(), folder.c_str(), "levels003") ? "1" : "0");
    } else if (what == "play" && w.size() > 1) {
        g_player.answers = w[1];
        g_player.level = Level;
        g_player.difficulty = Difficulty;
        vxplat_wtimer_set(10, playStep);
    } else if (what == "escapeat" && w.size() > 1) {
        g_escapePhase = ScenarioNumber(w, 1);
        vxplat_wtimer_set(1, escapeStep);
    } else if (what == "state" && w.size() > 1) {
        ScenarioReportState(w[1]);
    } else {
        return false;
    }
    return true;
}

} // namespace

static void D3HelperMain()
{
    SetScenarioSteps(d3Steps);
    RunScenario(EditionD3, &D3Rules);
}
VXPROGRAM_MAIN(D3HelperMain);
