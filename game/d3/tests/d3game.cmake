# The game of edition D3 in its own process: a helper that runs it under a scenario
# with D3's rules; the run over "levels003" takes the shipped content of the program
# folder (build/dist).
shell_add_test_helper(d3_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d3helper.cpp d3game_test D3_GAMEHELPER
  LIBS vexa_entry game_shell_scenario game_d3)
shell_test_uses_dist(d3game_test)

# quorbel-d3 on a real X server: a group answered by its first correct row, the result,
# the exit and the difficulty passed, then a wrong row, a right one that passes level 1,
# and level 2's group whose time runs out; the screenshots and the game's log go to
# build/screenshots/d3.
shell_add_x_test(D3GameX.RightWrongAndTimedOutGroupsOnAnXServer 300
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d3game.sh $<TARGET_FILE:quorbel-d3>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:game_levelset>
  ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d3)
