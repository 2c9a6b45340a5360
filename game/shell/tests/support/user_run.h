// An edition's whole run as a user runs it (helpers/userrun.h), on the headless
// backend's virtual time: the program folder a copy of the build's program folder
// without its programs, at a path with a blank, a comma, a dot and an umlaut, the
// edition's user-run helper copied into it as its program; HOME a folder with a blank, a
// dot and an umlaut in its path, no XDG_* variable, so the data and settings folder is
// the default "~/.local/share/quorbel4".
//
//   UserRun u(D1_USERHELPER);
//   u.makePlayer();
//   u.playFirstWord(1001, {});
//   u.expectAUsersRun();
#pragma once

#include "game/shell/tests/support/game_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

struct UserRun {
    ScratchDir scratch;
    GameRun run;

    explicit UserRun(const std::string& helper) : run(scratch, programFolderWith(scratch, helper))
    {
        run.desktopHome = scratch / "home/Frau M\xC3\xBCller.Schule";
        std::filesystem::create_directories(run.desktopHome);
    }

    // The program folder (its Linux name).
    static std::string programFolder(const ScratchDir& scratch)
    {
        return scratch / "Schule, Kl. 3.b/Quorbel f\xC3\xBCr alle";
    }

    // The player "Anna" made in the menu as a pupil makes one ('n', the name, Return),
    // looked at before ("empty") and after ("made").
    void makePlayer()
    {
        run.at(1500, "look empty");
        run.at(1600, "char n");
        run.at(2000, "ftype Anna");
        run.at(2100, "fkey return");
        run.at(2600, "look made");
    }

    // The player started with Return; once the round waits ("look waiting"), a tap on the
    // start button; once the game is in phase seen ("look shown"), the given "when" steps
    // ("COND STEP..."), then Escape; back in the menu ("look back"), F10.
    void playFirstWord(int seen, const std::vector<std::string>& then)
    {
        run.at(2700, "key return");
        std::vector<std::string> steps = {"20 look waiting", "+200 tapstart", std::to_string(seen) + " look shown"};
        steps.insert(steps.end(), then.begin(), then.end());
        for (const char* s : {"+0 key escape", "menu look back", "+200 key f10"})
            steps.push_back(s);
        for (const std::string& s : steps)
            run.at(2800, "when " + s);
        whens_ = int(steps.size());
        run.at(600000, "end");   // a run that went wrong ends too
    }

    // Runs the program to its end and checks what every user's run shows: exit code 0,
    // the player made and listed, every "when" step fired, no picture that did not load.
    void expectAUsersRun()
    {
        int rc = run.run();
        std::string log = run.log();
        EXPECT_EQ(rc, 0) << run.output() << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
        EXPECT_EQ(run.report("empty_rows"), "0");
        EXPECT_EQ(run.report("made_rows"), "1");
        EXPECT_EQ(run.report("made_selected"), "Anna|" + playerFolder());
        EXPECT_NE(log.find("Name angelegt: Anna"), std::string::npos);
        for (int i = 1; i <= whens_; i++)
            EXPECT_NE(run.report("when_" + std::to_string(i)), "") << "step " << i << " of the run never came";
        // A picture that did not load: logged so, or with the size 0 x 0.
        for (const char* failed : {"nicht geladen", "ok 0x0", "geladen 0x0", "/ 0x0", "nicht ge\xF6" "ffnet"})
            EXPECT_EQ(log.find(failed), std::string::npos) << "in the log: " << failed;
        EXPECT_EQ(run.output().find("unsupported format"), std::string::npos) << run.output();
    }
    std::string playerFolder() const { return folderName_; }
    // The player's folder in the data folder is named after the edition.
    void setPlayerFolder(const std::string& edition) { folderName_ = "data-" + edition + "/anna"; }

private:
    std::string folderName_ = "data-d1/anna";
    int whens_ = 0;

    // The build's program folder copied without its programs (every regular file that
    // can be run), the helper copied in; the helper's path there.
    static std::string programFolderWith(const ScratchDir& scratch, const std::string& helper)
    {
        namespace fs = std::filesystem;
        std::string folder = programFolder(scratch);
        fs::create_directories(folder);
        for (const fs::directory_entry& e : fs::directory_iterator(VEXA_DIST_DIR)) {
            bool program = e.is_regular_file() && (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
            if (!program)
                fs::copy(e.path(), folder + "/" + e.path().filename().string(), fs::copy_options::recursive);
        }
        std::string copy = folder + "/" + fs::path(helper).filename().string();
        fs::copy_file(helper, copy);
        return copy;
    }
};
