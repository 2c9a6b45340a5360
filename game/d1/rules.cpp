// What quorbel-d1 registers with the shell.
#include "game/d1/common/gags.h"
#include "game/d1/fall.h"
#include "game/d1/game.h"

const EditionRules D1Rules = {
    StartGame, GameFrameTick, LoadUnderscore, LoadDrehSpiegelTab, ResetTypedSequences,
    OpenInfoOverlay, &InfoPicture, &InfoBackground, StopAnimalShowAtGameEnd,
};
