// Edition D2 as a user runs it (game/shell/tests/helpers/userrun.h). Its own step:
//   tapwrong     a tap (scenario.h) on the wrong letter of the shown word
#include "game/d2/config.h"
#include "game/d2/game.h"
#include "game/shell/tests/helpers/userrun.h"
#include "vexa/core/app/entry.h"

#include <string>
#include <vector>

namespace {

bool d2Steps(const std::vector<std::string>& w)
{
    if (w[0] != "tapwrong")
        return false;
    int i = WordTableD2[WordIndex.load() % WordTableSize].wrongPosition;
    const FieldRect& f = CurrentEdition().field;
    ScenarioAct({"tap", std::to_string(f.x + LetterX[i] + chs_xs.load() / 2),
                 std::to_string(f.y + LetterY[i] + chs_ys.load() / 2)});
    return true;
}

} // namespace

static void D2UserMain()
{
    RunUserScenario(EditionD2, D2Rules, d2Steps);
}
VXPROGRAM_MAIN(D2UserMain);
