// The stand-in edition's start, phases and panels.
#include "game/shell/tests/helpers/standin_edition.h"

#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/round/editionstart.h"
#include "game/shell/round/gameframe.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>

StandInLevel StandIn;

namespace {

// These start at -1, and levelLoaded sets them back to -1, so the first draw after a level load
// redraws the chart unless both times are also -1.
int32_t g_shownMean = -1, g_shownFastest = -1;   // the times the chart last showed

void setPhase(int32_t phase)
{
    PhaseTicks = 0;
    GamePhase = phase;
}

// Phase 30: the word is done with its time, at once or (the round's first word, when the
// level asks for it) once a press in the field comes that was not held as the word came.
void standInWord(int kind)
{
    if (kind != GameFrameLogic)
        return;
    // PhaseTicks counts this word's logic ticks. On the first tick LeftDown is cleared, so a press
    // still held as the word came does not count, and the word waits until PressInField reports a
    // new press.
    if (StandIn.pressEndsFirstWord && WordsDone.load() == 0) {
        if (PhaseTicks++ == 0)
            LeftDown = false;
        if (!PressInField())
            return;
    }
    AddRoundTime(StandIn.wordTime);
    // StoreRoundStats receives MeanTime and FastestTime, which panels compares with the values
    // last shown to decide when to redraw the chart.
    StoreRoundStats(MeanTime, FastestTime);
    setPhase(PhaseNextWordPause);
}

void roundEnd()
{
    // A passed level saves and reloads the statistics and moves to the level end. Otherwise the
    // round is counted and the player waits at the start button again.
    if (CheckSuccess()) {
        ShowLevelPassed();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        setPhase(PhaseLevelEnd);
        return;
    }
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    // After the reload, StatisticsCount - 2 indexes a history entry. With fewer than two entries,
    // newest is negative and no round counts as successful. For example, 5 entries give index 3,
    // which counts when its mean is at most erfolgskontrolle_sek (300 with the default level).
    int32_t newest = StatisticsCount.load() - 2;
    if (newest >= 0 && StatisticsHistory.mean[newest] <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    setPhase(PhaseWaitForStart);
}

void levelEnd()
{
    if (LevelUp.load())
        RaiseLevel();
    // Cleared so that an earlier press does not carry into the restarted game.
    StartPressed = false;
    setPhase(5010);
}

// 5010: ten draw calls, then the game starts again at the new level.
void restartAfterLevel(int kind)
{
    // Only draw calls count here. setPhase(5010) left PhaseTicks at 0, so the restart comes on the
    // tenth draw, and PhaseTicks is set to 0 again after it.
    if (kind != GameFrameDraw || ++PhaseTicks < 10)
        return;
    StandInStartGame(true);
    StartPressed = false;
    PhaseTicks = 0;
}

// Each row maps a phase number to its handler; the lambdas drop the frame kind for handlers that
// take none.
constexpr GamePhaseRow PhaseRows[] = {
    {PhaseInitGame, [](int) { InitGame(); }},
    {PhaseWaitForStart, WaitForStart},
    {PhaseNextWord, standInWord},
    {PhaseNextWordPause, NextWordPause},
    {PhaseRoundEnd, [](int) { roundEnd(); }},
    {PhaseLevelEnd, [](int) { levelEnd(); }},
    {5010, restartAfterLevel},
    {PhaseCongratulation, [](int) { SetCongratulationBanner(); }},
};
constexpr std::span<const GamePhaseRow> PhaseTable[] = {PhaseRows};

void panels(int kind)
{
    // Step calls only blink the main menu button. Draw calls show any requested avatar effect or
    // animal, then the buttons, and redraw the chart only when a time differs from the one last
    // shown.
    if (kind == GameFrameStep) {
        BlinkMainMenuButton();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    if (AvatarEffectRequest.load())
        ShowAvatarEffect();
    if (ReshowAnimalRequest.load())
        ReshowAnimal();
    DrawMainMenuButton();
    DrawInfoButton();
    if (FastestTime.load() != g_shownFastest || MeanTime.load() != g_shownMean) {
        g_shownFastest = FastestTime;
        g_shownMean = MeanTime;
        ZeigeBalkendiagrammZeitenFortschritt();
    }
}

void logicDuties()
{
    if (AvatarEffectTicks.load() != 0) {
        int32_t left = --AvatarEffectTicks;
        // While no game sound plays, an effect with fewer than 800 ticks left ends at once. Either
        // way, reaching 0 asks for the animal to be shown again.
        if (!GameSoundPlaying() && left < 800)
            AvatarEffectTicks = left = 0;
        if (left == 0) {
            ReshowAnimalRequest = true;
            LogPrintf("Avatareffekt beendet");
        }
    }
    int32_t typed = TakeTypedChar();
    // A typed line feed (10) while waiting at the start button counts as a press of the start
    // button.
    if (typed == 10 && GamePhase.load() == PhaseWaitForStart)
        StartPressed = true;
}

// The stand-in's level: its values instead of a level table, no word file.
bool loadConfig()
{
    WordsPerRound = StandIn.wordsPerRound;
    erfolgskontrolle_cnt = StandIn.roundsNeeded;
    erfolgskontrolle_sek = StandIn.targetTime;
    TimeBarMin = 0;
    TimeBarMax = StandIn.targetTime;
    // The times file lies in the current player's folder.
    std::snprintf(TimesPath, sizeof TimesPath, "%s/times.txt", PlayerDir);
    return true;
}

void levelLoaded()
{
    g_shownMean = g_shownFastest = -1;
}

// Only the field is drawn anew.
void drawRects()
{
    const FieldRect& f = CurrentEdition().field;
    DelDrawRects();
    AddDrawRect(f.x, f.y, f.w, f.h);
}

// No charset of its own to load again.
constexpr GameStartSteps StartSteps = {loadConfig, nullptr, levelLoaded, drawRects, nullptr};

} // namespace

const EditionRules StandInRules = {StandInStartGame, StandInFrameTick, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr};

bool StandInStartGame(bool restart)
{
    return StartEditionGame(restart, StartSteps);
}

void StandInFrameTick(int kind)
{
    if (!GameFrameBegin(kind))
        return;
    GameFrameRunPhase(PhaseTable, kind);
    // The word phases show the empty field.
    int32_t phase = GamePhase.load();
    // This runs after the phase handler, so the field background covers whatever the word phases
    // drew there.
    if (kind == GameFrameDraw && (phase == PhaseNextWord || phase == PhaseNextWordPause)) {
        const FieldRect& f = CurrentEdition().field;
        BackBuffer.put(&FieldBackground, f.x, f.y);
    }
    panels(kind);
    if (kind == GameFrameLogic)
        logicDuties();
}

bool StandInStartFromMenu(const char* player, const char* folder)
{
    // snprintf cuts names that are too long for the fixed buffers.
    std::snprintf(PlayerName, sizeof PlayerName, "%s", player);
    std::snprintf(PlayerDir, sizeof PlayerDir, "%s", folder);
    // MenuBusy stays set through both timer waits and the start, and is cleared whatever the
    // outcome.
    MenuBusy = true;
    WaitTimerTicks();
    WaitTimerTicks();
    LoadGraphicsOnStart = true;
    // The player is locked before the start and unlocked only if the start fails. On success
    // MenuRunning is cleared, so the loop's codes stop going to the menu.
    LockPlayer(PlayerDir);
    bool started = StandInStartGame(false);
    if (started)
        MenuRunning = false;
    else
        UnlockPlayer(PlayerDir);
    MenuBusy = false;
    return started;
}
