// The game screen in the test's own process: the main window (startup_fixture.h), a
// fixture program folder (game_folder.h, built once per test program), the edition D1,
// the game colour set's default colours, a player at level 1, difficulty 1, and the
// panels loaded (LoadGameGraphics) unless a test asks for its own folder first.
#pragma once

#include "game/shell/edition.h"
#include "game/shell/folders.h"
#include "game/shell/panels/panels.h"
#include "game/shell/round/round.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/startup_fixture.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <cstdio>
#include <memory>
#include <string>

class GameScreenTest : public MainWindowTest {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<ScratchDir>();
        BuildGameProgramFolder(folder_->path());
    }
    static void TearDownTestSuite() { folder_.reset(); }

public:
    // The program folder the panels load from.
    static std::string program() { return folder_->path(); }
    // The data folder (fixed on the first call).
    static std::string dataDir()
    {
        ChdirDataDir();
        return DataDir;
    }

protected:

    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(FixProgramDirForTests(folder_->path().c_str()));
        SelectEdition(EditionD1);
        SetEditionRules(EditionRules{});
        openFor(2);
        ImageFormat = "directx";
        std::snprintf(GameColorSetDir, SetDirRoom, "graphic_game001");
        std::snprintf(PictureSetDir, SetDirRoom, "avatar001");
        MeanTimeColor = 0xFFFF00;
        FastestTimeColor = 0xFFFF00;
        farbename = 0x008000;
        farbedatei = 0x008000;
        bargraph_mcol = 0x00FFFF;
        bargraph_mcol2 = 0x008080;
        bargraph_glinecol = 0x000001;
        tierrandfarbe = 0x000001;
        Level = 1;
        Difficulty = 1;
        AllLevelsDone = 0;
        LevelUp = true;
        BannerRunning = false;
        StatisticsCount = 0;
        RoundCount = 0;
        WordsDone = 0;
        WordsPerRound = 3;
        SuccessfulRounds = 0;
        erfolgskontrolle_cnt = 2;
        erfolgskontrolle_sek = 300;
        checksuccesscnt = 0;
        GamePhase = 0;
        PhaseTicks = 0;
        AvatarEffectTicks = 0;
        AvatarEffectLoaded = false;
        AvatarEffectRequest = false;
        ReshowAnimalRequest = false;
        MainMenuButtonPressed = false;
        InfoButtonPressed = false;
        InfoOverlayState = 0;
        StartPressed = false;
        Autoplay = false;
        ResetRoundTimes();
        if (loadPanels)
            LoadGameGraphics();
    }

    void TearDown() override
    {
        FreePanelPictures();
        FreeWordFile();
        SetEditionRules(EditionRules{});
        MainWindowTest::TearDown();
    }

    static uint32_t pixel(int x, int y) { return uint32_t(BackBuffer.getPixel(x, y)) & 0xFFFFFF; }

    bool loadPanels = true;   // set false in a derived SetUp before calling this one

private:
    static inline std::unique_ptr<ScratchDir> folder_;
};
