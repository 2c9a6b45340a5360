# A whole D1 game played by the test player (helpers/d1player.cpp) in the game helper,
# also over the shipped level sets of the program folder (build/dist).
target_sources(d1_gamehelper PRIVATE ${CMAKE_CURRENT_LIST_DIR}/helpers/d1player.cpp)
shell_test_runs(d1play_test d1_gamehelper D1_GAMEHELPER)
shell_test_uses_dist(d1play_test)

# The player's settings table after a passed level, read by Debian's python3-dbfread.
vexa_add_external_test(d1play_external_test ${CMAKE_CURRENT_LIST_DIR}/d1play_external.cpp LIBS game_d1)
shell_test_runs(d1play_external_test d1_gamehelper D1_GAMEHELPER)

# quorbel-d1 played with keys on a real X server from the menu to a level passed and on
# to game over, over a fast level set (helpers/levelset.cpp); the numbered screenshot
# series and the game's log go to build/screenshots/d1-play.
shell_add_test_program(d1_levelset ${CMAKE_CURRENT_LIST_DIR}/helpers/levelset.cpp LIBS vexa_core)
shell_add_x_test(D1PlayX.ALevelPassedAndGameOverOnAnXServer 600
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1play.sh $<TARGET_FILE:quorbel-d1>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:d1_levelset>
  ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d1-play)
