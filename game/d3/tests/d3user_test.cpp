// Edition D3 as a pupil on a default desktop runs it (see d1user_test.cpp): the player
// made and started, a tap on the start button, the first group of spellings shown and
// its correct row tapped, taken as right; Escape, F10.
#include "game/shell/tests/support/user_run.h"

#include <gtest/gtest.h>

TEST(D3User, APupilTapsTheFirstGroupsCorrectRow)
{
    UserRun u(D3_USERHELPER);
    u.setPlayerFolder("d3");
    u.makePlayer();
    u.playFirstWord(2001, {"+300 tapright", "+1000 look answered"});
    u.expectAUsersRun();
    EXPECT_NE(u.run.log().find("  richtig clickedidx="), std::string::npos);
}
