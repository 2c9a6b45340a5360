// The shared phases: the game's reset, the wait for the start button, the pause between
// two words, the congratulation and the hidden animal show.
#include "game/shell/round/round.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/state.h"

#include <cstdio>

namespace {

constexpr int32_t WordPauseTicks = 50;
constexpr int32_t AutoStartTicks = 300;   // a player who passed every level starts after 3 s
constexpr int32_t SlideshowStep = 100;

int32_t g_slideshowTicks = 0;   // frame timer's thread

void setPhase(int32_t phase)
{
    PhaseTicks = 0;
    GamePhase = phase;
}

} // namespace

void InitGame()
{
    TakeTypedChar();
    if (auto reset = CurrentEditionRules().resetTypedSequences)
        reset();
    BannerRunning = false;
    LeftClicked = false;
    SuccessfulRounds = 0;
    WordIndex = 0;
    WordsDone = 0;
    DrawTimeBar(0);
    setPhase(PhaseWaitForStart);
    if (CurrentEdition().logInitGame)
        LogPrintf("InitGame ok");
}

void WaitForStart(int kind)
{
    if (CurtainRunning.load())
        return;
    UpdateStartButton(kind);
    if (Autoplay.load())
        StartPressed = true;
    if (AllLevelsDone.load() && PhaseTicks.load() > AutoStartTicks)
        StartPressed = true;
    if (kind == 3)
        PhaseTicks++;
    // The press is taken, so the next round waits for the button again.
    if (!TakeInput(StartPressed))
        return;
    FastestTime = 0;
    MeanTime = 0;
    ResetRoundTimes();
    ClearStartButtonPress();
    LogPrintf("Start gedr\374ckt");  // "Start gedrückt"
    setPhase(AllLevelsDone.load() ? PhaseCongratulation : PhaseNextWord);
    ShowAnimal();
}

void NextWordPause(int kind)
{
    if (kind != 3)
        return;
    if (++PhaseTicks <= WordPauseTicks)
        return;
    WordIndex = WordIndex.load() >= WordTableSize - 1 ? 0 : WordIndex.load() + 1;
    int32_t perRound = WordsPerRound;
    // A round of no words (an empty cell of the level table) still ends after one.
    if (++WordsDone >= (perRound > 1 ? perRound : 1)) {
        if (CurrentEdition().chartAtRoundEnd)
            ZeigeBalkendiagrammZeitenFortschritt();
        WordsDone = 0;
        setPhase(PhaseRoundEnd);
    } else {
        setPhase(PhaseNextWord);
    }
    LeftClicked = false;
}

void SetCongratulationBanner()
{
    BannerSpeed = 8;
    BannerX = CurrentEdition().field.w - 1;
    std::snprintf(BannerText, sizeof BannerText, "%s", "Gratulation!    Du hast alle Stufen geschafft! ");
    BannerPhase = 0;
    BannerWave = true;
    BannerRunning = true;
    setPhase(PhaseBanner);
}

void AnimalSlideshowGag()
{
    if (++g_slideshowTicks % SlideshowStep != 0)
        return;
    ShowAnimal();
    if (++Difficulty > 3) {
        Difficulty = 1;
        if (++Level > MaxLevel)
            Level = 1;
    }
}
