// The rows of the phases that every edition's table shares: the game's start (10, 20),
// the pause after a word (50), the round's and the level's end (4500, 5000, 5010) and the
// congratulation banner (20000, 20100).
#pragma once

#include "game/d1/common/banner.h"
#include "game/d1/common/gamestart.h"
#include "game/shell/round/gameframe.h"
#include "game/shell/round/round.h"

inline constexpr GamePhaseRow GameFlowPhaseRows[] = {
    {PhaseInitGame, [](int) { InitGame(); }},
    {PhaseWaitForStart, WaitForStart},
    {PhaseNextWordPause, NextWordPause},
    {PhaseRoundEnd, RoundEndPhase},
    {PhaseLevelEnd, LevelEndPhase},
    {PhaseLevelRestart, LevelRestartPhase},
    {PhaseCongratulation, [](int) { SetCongratulationBanner(); }},
    {PhaseBanner, DrawBanner},
};
