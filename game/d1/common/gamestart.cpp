// The shared restart of a game and the phases of the round's and the level's end.
#include "game/d1/common/gamestart.h"

#include "game/d1/common/gags.h"
#include "game/d1/common/phase.h"
#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr int32_t RestartDrawCalls = 10;

void chartAtRoundEnd()
{
    if (CurrentEdition().chartAtRoundEnd)
        ZeigeBalkendiagrammZeitenFortschritt();
}

} // namespace

bool RestartEditionGame()
{
    int32_t generation = GameGeneration.load();
    // The hidden animal show steps Level and Difficulty: the restart loads the player's own.
    bool showRan = StopAnimalShow();
    bool (*start)(bool) = CurrentEditionRules().startGame;
    bool started;
    {
        std::lock_guard<std::recursive_mutex> loading(GameLoadLock);
        started = start && start(true);
    }
    if (started) {
        if (showRan)
            ShowAnimal();
        StartPressed = false;
        PhaseTicks = 0;
        return true;
    }
    std::string problem = TakeLevelLoadProblem();
    char text[600];
    if (!problem.empty())
        std::snprintf(text, sizeof text, "Die Stufe %d (Schwierigkeit %d) konnte nicht geladen werden: %s",
                      Level.load(), Difficulty.load(), problem.c_str());
    else
        std::snprintf(text, sizeof text,
                      "Die Stufe %d (Schwierigkeit %d) konnte nicht geladen werden. Bitte pr\374fen Sie das Stufenset "
                      "im Leveleditor.",
                      Level.load(), Difficulty.load());
    if (EndGameLater(generation, text))
        LogPrintf("Neustart fehlgeschlagen, das Spiel endet");
    return false;
}

void RoundEndPhase(int)
{
    // The hidden animal show stepped the level; the player's own values count.
    bool showRan = StopAnimalShow();
    if (CheckSuccess()) {
        ShowLevelPassed();
        chartAtRoundEnd();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        SetGamePhase(PhaseLevelEnd);
        return;
    }
    if (showRan)
        ShowAnimal();
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    // The round just played, as it was saved (also when the statistics file could not be
    // written and its history has no entry of it).
    if (MeanTime.load() <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    chartAtRoundEnd();
    SetGamePhase(PhaseWaitForStart);
}

void LevelEndPhase(int)
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    if (CurrentEdition().wall)
        WallRows = 1;
    SetGamePhase(PhaseLevelRestart);
}

void LevelRestartPhase(int kind)
{
    if (kind != GameFrameDraw || ++PhaseTicks < RestartDrawCalls)
        return;
    RestartEditionGame();
}
