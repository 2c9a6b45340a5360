// Edition D3 as a user runs it (game/shell/tests/helpers/userrun.h). Its own step:
//   tapright     a tap (scenario.h) on the first letter of the group's correct row
#include "game/d3/game.h"
#include "game/d3/groups.h"
#include "game/shell/tests/helpers/userrun.h"
#include "vexa/core/app/entry.h"

#include <string>
#include <vector>

namespace {

bool d3Steps(const std::vector<std::string>& w)
{
    if (w[0] != "tapright")
        return false;
    const FieldRect& f = CurrentEdition().field;
    for (int r = 0; r < SpellingCount; r++)
        if (SpellingRows[r].correct) {
            ScenarioAct({"tap", std::to_string(f.x + SpellingRows[r].targetX[0] + 5),
                         std::to_string(f.y + SpellingRows[r].y + 5)});
            break;
        }
    return true;
}

} // namespace

static void D3UserMain()
{
    RunUserScenario(EditionD3, D3Rules, d3Steps);
}
VXPROGRAM_MAIN(D3UserMain);
