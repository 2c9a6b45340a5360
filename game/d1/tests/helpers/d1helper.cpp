// The game of edition D1 under a scenario (game/shell/tests/helpers/scenario.h) with
// D1's rules, for the whole-program tests. Its own steps (picture coordinates):
//   startgame NAME FOLDER LEVEL DIFFICULTY [SET]
//                       the menu starts a game for the player (FOLDER in "data-d1") of
//                       the level set SET ("levels001" when not given)
//   pressstart, releasestart   the left button at the start button's middle
//   tapstart            pressed and released there at once, with no move before (a
//                       touchpad's tap)
//   state LABEL         LABEL_phase, _word, _built, _game, _active, _menu into the report
//   droptarget          the left button pressed on the word cell that the falling letter
//                       belongs in (the first blank place of its letter)
//   releasetarget       the left button released there
//   taptarget           pressed and released there at once, with no move before
//   pixel LABEL X Y     LABEL_pixel: the game screen's (BackBuffer's) colour at (X, Y),
//                       six hex digits
//   watch PHASE FILE    from now on, the first time the game is in PHASE with half its
//                       show time gone, BackBuffer is written as a picture file and
//                       "watched_phase", "watched_word" reported
// and the test player's steps (d1player.cpp).
#include "game/d1/common/wordphases.h"
#include "game/d1/fall.h"
#include "game/d1/game.h"
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/panels/panels.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/state.h"
#include "game/shell/tests/helpers/scenario.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/files.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

// The test player's steps (d1player.cpp).
bool D1PlayerSteps(const std::vector<std::string>& w);

namespace {

int number(const std::vector<std::string>& w, size_t i)
{
    return i < w.size() ? std::atoi(w[i].c_str()) : 0;
}

} // namespace

void D1PostButton(int kind, int x, int y)
{
    int wx = x + ScreenOrigin.x.load(), wy = y + ScreenOrigin.y.load();
    ScenarioPost(vxmsg_mousemove, wx, wy, vxbutton_left);
    ScenarioPost(kind, wx, wy, vxbutton_left);
}

namespace {

// A press and its release at once at a place of the game's picture, with no move before.
void tap(int x, int y)
{
    int wx = x + ScreenOrigin.x.load(), wy = y + ScreenOrigin.y.load();
    ScenarioPost(vxmsg_buttondown, wx, wy, vxbutton_left);
    ScenarioPost(vxmsg_buttonup, wx, wy, vxbutton_left);
}

void reportState(const std::string& label)
{
    ScenarioReport(label + "_phase", std::to_string(GamePhase.load()));
    ScenarioReport(label + "_word", CurrentWord);
    ScenarioReport(label + "_built", std::string(BuiltWord, size_t(WordLength.load())));
    ScenarioReport(label + "_game", GameRunning.load() ? "1" : "0");
    ScenarioReport(label + "_active", GameActive.load() ? "1" : "0");
    ScenarioReport(label + "_menu", MenuRunning.load() ? "1" : "0");
}

int32_t g_watchPhase = -1;
std::pair<int, int> g_target;
std::string g_watchFile;

void watchStep(int)
{
    if (g_watchPhase < 0 || GamePhase.load() != g_watchPhase || ShowTicks.load() > wortzeigezeit.load() / 2)
        return;
    g_watchPhase = -1;
    // The frame timer's thread draws into BackBuffer: it pauses for the copy.
    bool paused = PauseDrawing.exchange(true);
    WaitTimerTicks();
    ScenarioReport("watched_phase", std::to_string(GamePhase.load()));
    ScenarioReport("watched_word", CurrentWord);
    ScenarioReport("watched_saved", BackBuffer.save("%s", g_watchFile.c_str()) ? "1" : "0");
    PauseDrawing = paused;
}

bool d1Steps(const std::vector<std::string>& w)
{
    const std::string& what = w[0];
    if (what == "startgame" && w.size() > 4) {
        std::string folder = std::string("data-d1/") + w[2];
        ChdirDataDir();
        vxdir_create("data-d1");
        vxdir_create(folder.c_str());
        Level = number(w, 3);
        Difficulty = number(w, 4);
        std::string set = w.size() > 5 ? w[5] : "levels001";
        ScenarioReport("startgame", ScenarioStartGame(w[1].c_str(), folder.c_str(), set.c_str()) ? "1" : "0");
    } else if (what == "pressstart" || what == "releasestart") {
        FieldRect s = StartButtonRect();
        D1PostButton(what == "pressstart" ? vxmsg_buttondown : vxmsg_buttonup, s.x + s.w / 2, s.y + s.h / 2);
    } else if (what == "tapstart") {
        FieldRect s = StartButtonRect();
        tap(s.x + s.w / 2, s.y + s.h / 2);
    } else if (what == "droptarget" || what == "taptarget") {
        const FieldRect& f = CurrentEdition().field;
        for (int i = 0; i < WordLength.load(); i++) {
            if (BuiltWord[i] != ' ' || CurrentWord[i] != FallChar)
                continue;
            int x = f.x + WordX.load() + i * chs_xs.load() + chs_xs.load() / 2;
            int y = f.y + WordBaseline.load() + chs_ys.load() / 2;
            if (what == "taptarget")
                tap(x, y);
            else
                D1PostButton(vxmsg_buttondown, x, y);
            g_target = {x, y};
            break;
        }
    } else if (what == "releasetarget") {
        D1PostButton(vxmsg_buttonup, g_target.first, g_target.second);
    } else if (what == "state" && w.size() > 1) {
        reportState(w[1]);
    } else if (what == "pixel" && w.size() > 3) {
        // The frame timer's thread draws into BackBuffer: it pauses for the read.
        bool paused = PauseDrawing.exchange(true);
        WaitTimerTicks();
        char hex[16];
        std::snprintf(hex, sizeof hex, "%06X", unsigned(BackBuffer.getPixel(number(w, 2), number(w, 3))) & 0xFFFFFFu);
        ScenarioReport(w[1] + "_pixel", hex);
        PauseDrawing = paused;
    } else if (what == "watch" && w.size() > 2) {
        g_watchPhase = number(w, 1);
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
