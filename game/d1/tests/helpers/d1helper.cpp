// The game of edition D1 under a scenario (game/shell/tests/helpers/scenario.h) with
// D1's rules, for the whole-program tests. Its own steps (picture coordinates):
//   startgame NAME FOLDER LEVEL DIFFICULTY [SET]
//                       the menu starts a game for the player (FOLDER in "data-d1") of
//                       the level set SET ("levels001" when not given)
//   state LABEL         LABEL_phase, _word, _built, _level, _difficulty, _game, _active,
//                       _menu into the report
//   droptarget          the left button pressed on the word cell that the falling letter
//                       belongs in (the first blank place of its letter)
//   releasetarget       the left button released there
//   taptarget           pressed and released there at once, with no move before
//   letter LABEL        the falling letter: LABEL_fallx (FallX), _cell (its width), _orientation
//                       (nextcharstate), _moving (a sideways move runs), _discarding
//   pixel LABEL X Y     LABEL_pixel: the game screen's (BackBuffer's) colour at (X, Y),
//                       six hex digits
//   watch PHASE FILE    from now on, the first time the game is in PHASE with half its
//                       show time gone, BackBuffer is written as a picture file and
//                       "watched_phase", "watched_word" reported
// and the test player's steps (d1player.cpp).
#include "game/d1/common/wordphases.h"
#include "game/d1/fall.h"
#include "game/d1/game.h"
#include "game/shell/panels/panels.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <string>
#include <utility>

// The test player's steps (d1player.cpp).
bool D1PlayerSteps(const std::vector<std::string>& w);

namespace {

void reportState(const std::string& label)
{
    ScenarioReportState(label);
    ScenarioReport(label + "_word", CurrentWord);
    ScenarioReport(label + "_built", std::string(BuiltWord, size_t(WordLength.load())));
}

int32_t g_watchPhase = -1;
std::pair<int, int> g_target;
std::string g_watchFile;

void watchStep(int)
{
    if (g_watchPhase < 0 || GamePhase.load() != g_watchPhase || ShowTicks.load() > wortzeigezeit.load() / 2)
        return;
    g_watchPhase = -1;
    ScenarioWhilePaused([] { ScenarioReportWatched(g_watchFile); });
}

bool d1Steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "startgame" && w.size() > 4) {
        std::string folder = ScenarioPlayer(w);
        std::string set = w.size() > 5 ? w[5] : "levels001";
        ScenarioReport("startgame", ScenarioStartGame(w[1].c_str(), folder.c_str(), set.c_str()) ? "1" : "0");
    } else if (what == "droptarget" || what == "taptarget") {
        const FieldRect& f = CurrentEdition().field;
        for (int i = 0; i < WordLength.load(); i++) {
            if (BuiltWord[i] != ' ' || CurrentWord[i] != FallChar)
                continue;
            int x = f.x + WordX.load() + i * chs_xs.load() + chs_xs.load() / 2;
            int y = f.y + WordBaseline.load() + chs_ys.load() / 2;
            if (what == "taptarget")
                ScenarioTap(x, y);
            else
                ScenarioPostButton(vxmsg_buttondown, x, y);
            g_target = {x, y};
            break;
        }
    } else if (what == "releasetarget") {
        ScenarioPostButton(vxmsg_buttonup, g_target.first, g_target.second);
    } else if (what == "state" && w.size() > 1) {
        reportState(w[1]);
    } else if (what == "letter" && w.size() > 1) {
        ScenarioWhilePaused([&] {
            ScenarioReport(w[1] + "_fallx", std::to_string(FallX));
            ScenarioReport(w[1] + "_cell", std::to_string(chs_xs.load()));
            ScenarioReport(w[1] + "_orientation", std::to_string(nextcharstate));
            ScenarioReport(w[1] + "_moving", FallMovingLeft || FallMovingRight ? "1" : "0");
            ScenarioReport(w[1] + "_discarding", FallDiscarding ? "1" : "0");
        });
    } else if (what == "pixel" && w.size() > 3) {
        ScenarioWhilePaused([&] {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%06X",
                          unsigned(BackBuffer.getPixel(ScenarioNumber(w, 2), ScenarioNumber(w, 3))) & 0xFFFFFFu);
            ScenarioReport(w[1] + "_pixel", hex);
        });
    } else if (what == "watch" && w.size() > 2) {
        g_watchPhase = ScenarioNumber(w, 1);
        g_watchFile = w[2];
        vxplat_wtimer_set(10, watchStep);
    } else {
        return D1PlayerSteps(w);
    }
    return true;
}

} // namespace

static void D1HelperMain()
{
    SetScenarioSteps(d1Steps);
    RunScenario(EditionD1, &D1Rules);
}
VXPROGRAM_MAIN(D1HelperMain);
