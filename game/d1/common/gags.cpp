// The logic tick's duties and the hidden typed sequences.
#include "game/d1/common/gags.h"

#include "game/shell/edition.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"
#include "vexa/core/files/random.h"

#include <cstring>

std::atomic<int32_t> TypedSequenceStep[TypedSequences];
const char* const TypedSequenceLetters[TypedSequences] = {"sternchen", "robot", "safari"};

namespace {

// Indexes into TypedSequenceStep and TypedSequenceLetters.
enum { StarField = 0, AutoplaySequence = 1, AnimalShow = 2 };

constexpr int32_t LockRefreshInterval = 6000;   // logic ticks: 60 s
constexpr int32_t EffectSoundEnd = 800;         // below this the effect ends with its sound
constexpr int Stars = 1000;
constexpr int32_t StarBackground = 0x000001;
constexpr int32_t StarColour = 0xFFFFFF;

std::atomic<bool> g_showRunning{false};
// The player's level and difficulty, kept while the animal show changes them.
std::atomic<int32_t> g_showLevel{0}, g_showDifficulty{0};

void startAnimalShow()
{
    g_showLevel = Level.load();
    g_showDifficulty = Difficulty.load();
    g_showRunning = true;
    // Marking the sequence completed makes GameLogicDuties run AnimalSlideshowGag on each logic
    // tick, and it stops the sequence from taking further letters.
    TypedSequenceStep[AnimalShow] = SequenceCompleted;
}

void countDownAnimalEffect()
{
    if (AvatarEffectTicks.load() == 0)
        return;
    int32_t left = --AvatarEffectTicks;
    // Once the effect's sound has stopped, a count below 800 ends at once: at 799 with no sound
    // playing, the count drops straight to 0.
    if (!GameSoundPlaying() && left < EffectSoundEnd)
        AvatarEffectTicks = left = 0;
    // Reaching 0 requests the animal once; the early return on 0 keeps this from repeating.
    if (left == 0) {
        ReshowAnimalRequest = true;
        LogPrintf("Avatareffekt beendet");
    }
}

} // namespace

void ResetTypedSequences()
{
    StopAnimalShow();
    for (auto& step : TypedSequenceStep)
        step = 0;
}

void AdvanceTypedSequences(int32_t typed)
{
    for (int s = 0; s < TypedSequences; s++) {
        const char* letters = TypedSequenceLetters[s];
        int32_t last = int32_t(std::strlen(letters));
        int32_t step = TypedSequenceStep[s].load();
        if (step == SequenceCompleted)
            continue;
        // At the last step only the last letter counts (it repeats the effect); before
        // it the next letter moves on and any other character starts the sequence again.
        int32_t next = step < last ? step : last - 1;
        // Example with robot: typing r, o, b, o, t gives steps 1 to 5 and sets Autoplay. A further
        // t keeps step 5 and sets it again, while any other character drops the step to 0.
        if (typed != (unsigned char)letters[next]) {
            TypedSequenceStep[s] = 0;
            continue;
        }
        TypedSequenceStep[s] = next + 1;
        if (next + 1 < last)
            continue;
        if (s == StarField) {
            StarFieldGag();
        } else if (s == AutoplaySequence) {
            Autoplay = true;
        } else {
            startAnimalShow();
        }
    }
}

void StarFieldGag()
{
    const FieldRect& f = CurrentEdition().field;
    FieldBackground.clear(StarBackground);
    for (int i = 0; i < Stars; i++) {
        int x = vxrand() % f.w;
        int y = vxrand() % f.h;
        FieldBackground.setPixel(x, y, StarColour);
    }
}

bool AnimalShowRunning()
{
    return g_showRunning.load();
}

bool StopAnimalShow()
{
    // The exchange lets only one caller restore the saved values, even when the timer thread and
    // the main thread both stop the show.
    if (!g_showRunning.exchange(false))
        return false;
    Level = g_showLevel.load();
    Difficulty = g_showDifficulty.load();
    TypedSequenceStep[AnimalShow] = 0;
    LogPrintf("Tierschau beendet: Stufe %d, Schwierigkeit %d", Level.load(), Difficulty.load());
    return true;
}

void StopAnimalShowAtGameEnd()
{
    StopAnimalShow();
}

void GameLogicDuties()
{
    // LockRefreshTicks counts logic ticks; at 6000 it goes back to 0 and the lock is rewritten.
    if (++LockRefreshTicks >= LockRefreshInterval) {
        LockRefreshTicks = 0;
        RefreshPlayerLock();
    }
    countDownAnimalEffect();
    int32_t typed = TakeTypedChar();
    // Character 10 starts a round only while the game waits at the start button, and it still goes
    // on to the sequences.
    if (typed == 10 && GamePhase.load() == PhaseWaitForStart)
        StartPressed = true;
    if (typed != 0)
        AdvanceTypedSequences(typed);
    if (TypedSequenceStep[AnimalShow].load() == SequenceCompleted)
        AnimalSlideshowGag();
}
