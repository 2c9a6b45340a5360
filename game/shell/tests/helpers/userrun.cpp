// An edition's program as a user runs it, under a scenario.
#include "game/shell/tests/helpers/userrun.h"

#include "game/shell/frames/retracer.h"
#include "game/shell/menu/menu.h"
#include "game/shell/options/options.h"
#include "game/shell/players/players.h"
#include "game/shell/state.h"

#include <string>

namespace {

// Connects the user run to a scenario. RunUserScenario stores the edition's step handler, installs
// userSteps for the steps the scenario does not know, registers the real menu with its frame
// functions and the options dialog, and then runs the scenario. userSteps handles "look" itself
// and passes every other step to the edition's handler, if one was given.
ScenarioSteps g_editionSteps = nullptr;

void look(const std::string& label)
{
    auto put = [&](const char* name, const std::string& value) { ScenarioReport(label + "_" + name, value); };
    // Only the two list reads sit inside the pause; the flags after it are read one by one with
    // load().
    MenuTimerPause pause = StopMenuTimerWork();   // the timer thread moves the list's selection
    put("rows", std::to_string(PlayerCount.load()));
    put("selected", GetSelectedPlayerName() + "|" + GetSelectedPlayerDir());
    ResumeMenuTimerWork(pause);
    put("menu", MenuRunning.load() ? "1" : "0");
    put("game", GameRunning.load() ? "1" : "0");
    put("active", GameActive.load() ? "1" : "0");
    put("phase", std::to_string(GamePhase.load()));
    put("word", CurrentWord);
}

bool userSteps(const std::vector<std::string>& w)
{
    // A "look" without a label is not taken here and goes on to the edition's steps.
    if (w[0] == "look" && w.size() > 1) {
        look(w[1]);
        return true;
    }
    return g_editionSteps && g_editionSteps(w);
}

} // namespace

void RunUserScenario(const GameEdition& edition, const EditionRules& rules, ScenarioSteps editionSteps)
{
    g_editionSteps = editionSteps;
    SetScenarioSteps(userSteps);
    SetScenarioMenu(LoadMenu, HandleMenuEvent);
    SetMenuFrameFunctions(MenuTick, DrawMenu, StepAvatarEffect);
    SetOptionsDialog(RunOptionsDialog);
    RunScenario(edition, &rules);
}
