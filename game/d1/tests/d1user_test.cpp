// Edition D1 as a pupil on a default desktop runs it: the shipped content in a program
// folder named with a blank, a comma, a dot and an umlaut, the default data folder of a
// home folder named so too. A player is made in the menu and listed, with every menu
// picture loaded; started, a tap on the start button (press and release at one instant,
// the pointer not moved since the start) begins the round, and the first word shows;
// Escape returns to the menu, F10 ends the program.
#include "game/shell/tests/support/no_rename_flags.h"
#include "game/shell/tests/support/user_run.h"

#include <gtest/gtest.h>

TEST(D1User, APupilMakesAPlayerAndSeesItListed)
{
    UserRun u(D1_USERHELPER);
    u.makePlayer();
    u.run.at(2700, "key f10");
    u.expectAUsersRun();
    EXPECT_NE(u.run.log().find("/avatar-1-1.pcx geladen"), std::string::npos);
}

TEST(D1User, APupilStartsTheGameWithATapAndSeesTheFirstWord)
{
    UserRun u(D1_USERHELPER);
    u.makePlayer();
    u.playFirstWord(1001, {});
    u.expectAUsersRun();
    EXPECT_EQ(u.run.report("waiting_game"), "1");
    EXPECT_EQ(u.run.report("shown_active"), "1");
    EXPECT_NE(u.run.report("shown_word"), "");
    EXPECT_EQ(u.run.report("back_menu"), "1");
    EXPECT_NE(u.run.log().find("Start gedr\xFC" "ckt"), std::string::npos);
}

// The same on a data folder whose file system refuses rename flags, as a school's network
// share: the default data folder lies on it (a bindfs mount where the machine allows it,
// else the preload library refuses the flags in the program). The player is made and
// listed, and the game plays its first word.
TEST(D1User, APupilMakesAPlayerAndPlaysOnAShareThatRefusesRenameFlags)
{
    UserRun u(D1_USERHELPER);
    NoRenameFlagsFolder share(u.run.desktopHome + "/.local/share", SHELL_NORENAMEFLAGS);
    share.addTo(u.run.env);
    u.makePlayer();
    u.playFirstWord(1001, {});
    u.expectAUsersRun();
    EXPECT_NE(u.run.report("shown_word"), "");
    EXPECT_EQ(u.run.report("back_menu"), "1");
}
