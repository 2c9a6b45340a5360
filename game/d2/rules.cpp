// What quorbel-d2 registers with the shell.
#include "game/d1/common/gags.h"
#include "game/d2/game.h"

const EditionRules D2Rules = {
    StartGameD2, GameFrameTickD2, nullptr, nullptr, ResetTypedSequences, nullptr, nullptr, nullptr,
    StopAnimalShowAtGameEnd,
};
