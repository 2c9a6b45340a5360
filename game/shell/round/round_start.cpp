// The next word that fits the field, the panels' part of a frame and the running game's
// rectangles, as every edition has them.
#include "game/shell/round/round.h"

#include "game/shell/charset/charset.h"
#include "game/shell/edition.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/state.h"

#include <cstdio>

// Visits each entry at most once: tried counts to count while index wraps with the modulo, so a
// start at WordIndex 7 of 10 tries 7, 8, 9, 0 … 6 and then gives up.
int32_t NextEntryThatFits(int32_t count, int32_t (*length)(int32_t index), void (*logEntry)(int32_t index),
                          int32_t* x)
{
    // A cell width of 0 or less counts as 1, so a word still needs at least its letter count in
    // pixels.
    int32_t cx = chs_xs.load() > 0 ? chs_xs.load() : 1;
    const FieldRect& f = CurrentEdition().field;
    int32_t index = WordIndex.load();
    if (index < 0 || index >= count)
        index = 0;
    for (int32_t tried = 0; tried < count; tried++, index = (index + 1) % count) {
        int32_t n = length(index);
        if (n < 1)
            continue;
        logEntry(index);
        *x = (f.w - n * cx) / 2;
        if (*x >= 0)
            return index;
        LogPrintf("Wort zu lang!!");
    }
    LogPrintf("Kein Wort passt in das Spielfeld");
    GamePhase = 0;
    // The end runs on the main thread: the event handler takes this request at its next event and
    // shows the message over the menu.
    EndGameLater(GameGeneration.load(),
                 "In dieser Stufe passt kein Wort in das Spielfeld. Bitte w\344hlen Sie einen anderen "
                 "Zeichensatz oder k\374rzere W\366rter.");  // "Zeichensatz oder kürzere Wörter."
    return -1;
}

void DrawGamePanels(int kind, std::atomic<int32_t>* shownMean, std::atomic<int32_t>* shownFastest)
{
    if (kind == GameFrameStep) {
        BlinkMainMenuButton();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    const GameEdition& e = CurrentEdition();
    if (AvatarEffectRequest.load())
        ShowAvatarEffect();
    if (ReshowAnimalRequest.load())
        ReshowAnimal();
    DrawMainMenuButton();
    if (e.infoButton)
        DrawInfoButton();
    // Comparing with the values last shown lets the chart be drawn only when mean or fastest time
    // changes, not on every draw.
    if (FastestTime.load() != shownFastest->load() || MeanTime.load() != shownMean->load()) {
        *shownFastest = FastestTime.load();
        *shownMean = MeanTime.load();
        // Editions that draw the chart with their answers and round ends only note the values.
        if (!e.chartAtRoundEnd)
            ZeigeBalkendiagrammZeitenFortschritt();
    }
}

void SetGameDrawRects(bool startButton)
{
    const GameEdition& e = CurrentEdition();
    const PanelGeometry& p = e.panels;
    const PanelPictureSet& pic = PanelPictures;
    // Rectangles of an earlier call are dropped first; the button sizes come from the first
    // picture of each button's set.
    DelDrawRects();
    AddDrawRect(e.field.x, e.field.y, e.field.w, e.field.h);
    if (startButton) {
        FieldRect s = StartButtonRect();
        AddDrawRect(s.x, s.y, s.w, s.h);
    }
    AddDrawRect(p.timeBar.x, p.timeBar.y, pic.timeBar.pxmap.width, pic.timeBar.pxmap.height);
    AddDrawRect(p.mainMenuButton.x, p.mainMenuButton.y, pic.mainMenu[0].pxmap.width, pic.mainMenu[0].pxmap.height);
    if (e.infoButton)
        AddDrawRect(p.infoButton.x, p.infoButton.y, pic.info[0].pxmap.width, pic.info[0].pxmap.height);
}
