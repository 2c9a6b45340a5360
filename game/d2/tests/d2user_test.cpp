// Edition D2 as a pupil on a default desktop runs it (see d1user_test.cpp): the player
// made and started, a tap on the start button, the first misspelled word shown and its
// wrong letter tapped, taken as right; Escape, F10.
#include "game/shell/tests/support/user_run.h"

#include <gtest/gtest.h>

TEST(D2User, APupilTapsTheFirstWordsWrongLetter)
{
    UserRun u(D2_USERHELPER);
    u.setPlayerFolder("d2");
    u.makePlayer();
    u.playFirstWord(2001, {"+300 tapwrong", "+1000 look answered"});
    u.expectAUsersRun();
    EXPECT_NE(u.run.report("shown_word"), "");
    EXPECT_NE(u.run.log().find("  richtig clickedidx="), std::string::npos);
}
