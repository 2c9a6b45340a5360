// The logic tick's duties that every edition's frame entry shares (the player lock, the
// animal effect's countdown, Enter at the start button) and the three hidden typed
// sequences with their effects: the star field, autoplay and the animal show.
//
// Everything here runs on the frame timer's thread, except ResetTypedSequences (InitGame,
// also the timer thread) and StopAnimalShow (also EndGame's hook on the main thread,
// once the frame timer has left the game).
#pragma once

#include <atomic>
#include <cstdint>

// Progress in the three sequences (0: none of it typed). The first's and the second's
// counter stays at their last step once typed, so the last letter again repeats the
// effect; the third's becomes SequenceCompleted, which no further letter changes.
constexpr int TypedSequences = 3;
extern std::atomic<int32_t> TypedSequenceStep[TypedSequences];
constexpr int32_t SequenceCompleted = 1000;
// The letters of each sequence.
extern const char* const TypedSequenceLetters[TypedSequences];

// All three sequences back to 0; a running animal show stops (StopAnimalShow).
void ResetTypedSequences();
// A typed character (not 0) advances each sequence on its own; the last letters call
// StarFieldGag, set Autoplay and start the animal show.
void AdvanceTypedSequences(int32_t typed);

// The empty field turns black (0x000001) with 1000 white stars, each at
// x = rand() % field width, y = rand() % field height, x drawn first.
void StarFieldGag();

// The animal show keeps the player's level and difficulty when it starts; stopping it
// puts them back. True when it ran (the player's animal is then to be shown again).
bool AnimalShowRunning();
bool StopAnimalShow();
// Every edition's hook at the game's end (EditionRules gameEnded): StopAnimalShow.
void StopAnimalShowAtGameEnd();

// One logic tick's duties, in order: the player lock rewritten every 6000 ticks, the
// animal effect counted down, Enter starting a round that waits at the start button,
// the typed character taken and handed to the sequences, and a step of the animal show.
void GameLogicDuties();
