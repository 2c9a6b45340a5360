// An edition's program as a user runs it, under a scenario (scenario.h): the real menu,
// options dialog and game of the edition, the program folder the helper's own (a test
// copies the helper into it), the folders the desktop gives. Its own step, beside the
// scenario's (ftype, fkey, tapstart, when, ...) and the edition's:
//   look LABEL   LABEL_rows (players listed), _selected (name|folder), _menu, _game,
//                _active, _phase, _word (CurrentWord) into the report
#pragma once

#include "game/shell/edition.h"
#include "game/shell/tests/helpers/scenario.h"

// Runs the edition with its rules; editionSteps (may be null) gets the steps neither the
// scenario nor the user run knows.
void RunUserScenario(const GameEdition& edition, const EditionRules& rules, ScenarioSteps editionSteps);
