// The D2 frame entry, its phase table, the start of a game and the next word.
#include "game/d2/game.h"

#include "game/d1/common/gags.h"
#include "game/d1/common/phase.h"
#include "game/d1/common/wordphases.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/common/lettersize.h"
#include "game/d2/config.h"
#include "game/shell/charset/charset.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/sound/gamesound.h"

#include <cstdio>
#include <cstring>
#include <mutex>

char ShownWord[MaxWordLength];

namespace {

constexpr int32_t RestartDrawCalls = 10;

std::atomic<int32_t> g_shownMean{-1};
std::atomic<int32_t> g_shownFastest{-1};

void pending(int) {}

// Phase 4500: the round's end and the success control; the bar chart drawn with it.
void roundEnd(int)
{
    bool showRan = StopAnimalShow();
    if (CheckSuccess()) {
        ShowLevelPassed();
        ZeigeBalkendiagrammZeitenFortschritt();
        SaveStatistic();
        StatisticsCount = 0;
        LoadStatistic();
        SetGamePhase(PhaseLevelEnd);
        return;
    }
    if (showRan)
        ShowAnimal();
    SaveStatistic();
    StatisticsCount = 0;
    LoadStatistic();
    RoundCount++;
    if (MeanTime.load() <= erfolgskontrolle_sek.load())
        SuccessfulRounds++;
    ZeigeBalkendiagrammZeitenFortschritt();
    SetGamePhase(PhaseWaitForStart);
}

void levelEnd(int)
{
    if (LevelUp.load())
        RaiseLevel();
    StartPressed = false;
    SetGamePhase(PhaseLevelRestartD2);
}

void levelRestart(int kind)
{
    if (kind != GameFrameDraw || ++PhaseTicks < RestartDrawCalls)
        return;
    RestartGameD2();
}

constexpr D2PhaseRow PhaseTable[] = {
    {PhaseInitGame, [](int) { InitGame(); }},
    {PhaseWaitForStart, WaitForStart},
    {PhaseNextWord, NewWordD2},
    {PhaseNextWordPause, NextWordPause},
    {PhaseIntroTypewriter, IntroTypewriter},
    {PhaseIntroDrop, IntroDrop},
    {PhaseIntroSlideIn, IntroSlideIn},
    {PhaseIntroArc, IntroArc},
    {PhaseIntroArcSlow, IntroArcSlow},
    {PhaseIntroThrowIn, IntroThrowIn},
    {PhaseIntroBounce, IntroBounce},
    {PhaseStartShowWordD2, StartShowWordD2},
    {PhaseShowPlaceholdersD2, ShowPlaceholdersD2},
    {PhaseShowWordD2, ShowWordD2},
    {PhaseWaitForClick, WaitForClick},
    {PhaseEvaluateClick, EvaluateClickD2},
    // The exits on D2's field.
    {3000, RightWordStandIn},   // RightWordPause
    {3001, pending},            // RightWordWait
    {3002, pending},            // ExitSlideRight
    {3003, pending},            // ExitCircleBurst
    {3004, pending},            // ExitScatter
    {3005, pending},            // ExitVanish
    {3006, pending},            // ExitCircleBurstDown
    {3007, pending},            // ExitPushRight
    {3008, pending},            // ExitAccelerate
    {3009, pending},            // ExitOneFalls
    {3010, pending},            // ExitBounce
    {PhaseHoldShownWord, HoldShownWordD2},
    {PhaseShowSolution, ShowSolutionWord},
    {PhaseDropOutSolution, DropOutSolution},
    {PhaseRoundEnd, roundEnd},
    {PhaseLevelEnd, levelEnd},
    {PhaseLevelRestartD2, levelRestart},
    {PhaseCongratulation, [](int) { SetCongratulationBanner(); }},
    {PhaseBanner, pending},   // DrawBanner
};

void panels(int kind)
{
    if (kind == GameFrameStep) {
        BlinkMainMenuButton();
        return;
    }
    if (kind != GameFrameDraw)
        return;
    if (AvatarEffectRequest.load())
        ShowAvatarEffect();
    if (ReshowAnimalRequest.load())
        ReshowAnimal();
    DrawMainMenuButton();
    // The bar chart is drawn by the click evaluation and the round's end.
    g_shownFastest = FastestTime.load();
    g_shownMean = MeanTime.load();
}

void drawRects()
{
    const GameEdition& e = CurrentEdition();
    const PanelGeometry& p = e.panels;
    const PanelPictureSet& pic = PanelPictures;
    FieldRect start = StartButtonRect();
    DelDrawRects();
    AddDrawRect(e.field.x, e.field.y, e.field.w, e.field.h);
    AddDrawRect(start.x, start.y, start.w, start.h);
    AddDrawRect(p.timeBar.x, p.timeBar.y, pic.timeBar.pxmap.width, pic.timeBar.pxmap.height);
    AddDrawRect(p.mainMenuButton.x, p.mainMenuButton.y, pic.mainMenu[0].pxmap.width, pic.mainMenu[0].pxmap.height);
}

int32_t introPhase(int32_t intro)
{
    return intro >= 1 && intro <= 7 ? PhaseIntroTypewriter + 10 * (intro - 1) : PhaseIntroTypewriter;
}

// The sheet index of a letter code: "1" the normal sheet, "2" the mutilated one; any
// other code, or a sheet that is not loaded, the normal one.
int32_t sheetOfCode(char code)
{
    int32_t index = code - '1';
    return index >= 0 && index < MaxGlyphSheets && HasGlyphSheet[index].load() ? index : 0;
}

} // namespace

const D2PhaseRow* FindPhaseRowD2(int32_t phase)
{
    for (const D2PhaseRow& row : PhaseTable)
        if (row.phase == phase)
            return &row;
    return nullptr;
}

void GameFrameTickD2(int kind)
{
    if (!GameActive.load() || PauseDrawing.load())
        return;
    if (kind == GameFrameDraw && RedrawRequest.load()) {
        RedrawGameScreen();
        RedrawRequest = false;
    }
    if (const D2PhaseRow* row = FindPhaseRowD2(GamePhase.load()))
        row->handler(kind);
    panels(kind);
    if (kind == GameFrameLogic)
        GameLogicDuties();
}

bool StartGameD2(bool restart)
{
    int32_t generation = GameGeneration.load();
    LogPrintf("-------------------- Starte Spiel für %s", PlayerName);
    RetracerGrace = 2000;
    GamePhase = 0;
    GameRunning = false;
    GameActive = false;
    FastestTime = 0;
    MeanTime = 0;
    RoundCount = 0;
    checksuccesscnt = 0;
    SuccessfulRounds = 0;
    PhaseTicks = 0;
    WordIndex = 0;
    WordsDone = 0;
    LeftClicked = false;
    RetracerGrace = 10000;
    if (LoadGraphicsOnStart.exchange(false)) {
        LoadGameGraphics();
        LoadGameSounds();
        LoadColorSettings();
        ShowAnimal();
    } else {
        LoadSuccessPicture();
        ShowLevel(Level);
        ShowDifficulty(Difficulty);
        ZeigeBalkendiagrammZeitenFortschritt();
        if (!restart)
            ShowAnimal();
    }
    RetracerGrace = 5000;
    if (!LoadGameConfigD2())
        return false;
    if (GameGeneration.load() != generation)
        return false;   // the game was ended while its level loaded
    if (!restart)
        DeferredCallback = ReloadCharsetCallbackD2;
    else if ((smallcharset.load() ? 1 : 0) != LoadedCharsetSize.load())
        LoadCharsetBySize();
    if (GameGeneration.load() != generation)
        return false;
    g_shownMean = -1;
    g_shownFastest = -1;
    MainMenuButtonPressed = false;
    CurtainSpeed = 8;
    CurtainNextPicture = &BackBuffer;
    RetracerGrace = 2000;
    ReadWordsD2();
    WordIndex = 0;
    WordsDone = 0;
    StartPressed = false;
    ResetStartButton();
    const FieldRect& f = CurrentEdition().field;
    BackBuffer.put(&FieldBackground, f.x, f.y);
    LoadSuccessPicture();
    ShowNames(PlayerName, LevelSetName);
    ShowLevel(Level);
    ShowDifficulty(Difficulty);
    LoadStatistic();
    ZeigeBalkendiagrammZeitenFortschritt();
    if (!restart)
        CurtainRunning = true;
    if (!ActivateGame(generation))
        return false;
    drawRects();
    GamePhase = PhaseInitGame;
    return true;
}

bool RestartGameD2()
{
    int32_t generation = GameGeneration.load();
    bool started;
    {
        std::lock_guard<std::recursive_mutex> loading(GameLoadLock);
        started = StartGameD2(true);
    }
    if (started) {
        StartPressed = false;
        PhaseTicks = 0;
        return true;
    }
    char text[300];
    std::snprintf(text, sizeof text,
                  "Die Stufe %d (Schwierigkeit %d) konnte nicht geladen werden. Bitte prüfen Sie das Stufenset "
                  "im Leveleditor.",
                  Level.load(), Difficulty.load());
    if (EndGameLater(generation, text))
        LogPrintf("Neustart fehlgeschlagen, das Spiel endet");
    return false;
}

void NewWordD2(int)
{
    int32_t count = WordCount.load();
    int32_t cx = chs_xs.load() > 0 ? chs_xs.load() : 1;
    const FieldRect& f = CurrentEdition().field;
    int32_t index = WordIndex.load();
    if (index < 0 || index >= count)
        index = 0;
    // The next entry that fits the field, wrapping at the entries read; one pass.
    int32_t x = -1;
    for (int32_t tried = 0; tried < count; tried++, index = (index + 1) % count) {
        const WordEntryD2& e = WordTableD2[index];
        if (e.length < 1)
            continue;
        LogPrintf("Neues Wort: %s  %s", e.shown, e.word);
        x = (f.w - e.length * cx) / 2;
        if (x >= 0)
            break;
        LogPrintf("Wort zu lang!!");
    }
    if (x < 0) {
        LogPrintf("Kein Wort passt in das Spielfeld");
        GamePhase = 0;
        EndGameLater(GameGeneration.load(),
                     "In dieser Stufe passt kein Wort in das Spielfeld. Bitte wählen Sie einen anderen "
                     "Zeichensatz oder kürzere Wörter.");
        return;
    }
    const WordEntryD2& e = WordTableD2[index];
    WordIndex = index;
    std::snprintf(ShownWord, sizeof ShownWord, "%s", e.shown);
    std::snprintf(CurrentWord, sizeof CurrentWord, "%s", e.word);
    int32_t length = int32_t(std::strlen(ShownWord));
    int32_t codes = int32_t(std::strlen(e.codes));
    for (int32_t i = 0; i < length; i++)
        LetterSheet[i] = i < codes ? sheetOfCode(e.codes[i]) : 0;
    WordLength = e.length;
    ShowTicks = 0;
    ResetIntro();
    WordX = x;
    WordBaseline = (f.h - chs_ys.load()) / 2;
    SetGamePhase(introPhase(e.intro));
    ZeigeBalkendiagrammZeitenFortschritt();
    DrawTimeBar(0);
}
