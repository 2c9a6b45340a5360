// A stand-in edition for the shell's tests: the shared phases of the round flow, a word
// phase 30 that records a given word time and goes on to the pause (the round's first
// word after a press in the field, when the level asks for one), the round end and
// the level end, and the panels each draw call refreshes, so whole rounds run on virtual
// time without an edition's word rules.
#pragma once

#include "game/shell/edition.h"

#include <cstdint>

// The level the stand-in plays (what an edition reads from its level table).
struct StandInLevel {
    int32_t wordsPerRound = 3;
    int32_t roundsNeeded = 2;     // erfolgskontrolle_cnt
    int32_t targetTime = 300;     // erfolgskontrolle_sek, 1/100 s
    int32_t wordTime = 250;       // the time every word takes, 1/100 s
    // A round's first word waits for a new press in the field (the round's field stands
    // until a hand ends it); otherwise every word is done at once.
    bool pressEndsFirstWord = false;
};
extern StandInLevel StandIn;

bool StandInStartGame(bool restart);
void StandInFrameTick(int kind);
// The rules to register (SetEditionRules): start, frame entry, nothing else.
extern const EditionRules StandInRules;

// A game's start as the menu makes it: the player's name and folder (relative to the
// data folder, as PlayerDir), the graphics loaded on this start, the menu left.
bool StandInStartFromMenu(const char* player, const char* folder);
