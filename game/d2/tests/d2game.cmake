# The game of edition D2 in its own process: a helper that runs it under a scenario
# with D2's rules; the run over "levels002" takes the shipped content of the program
# folder (build/dist).
shell_add_test_helper(d2_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d2helper.cpp d2game_test D2_GAMEHELPER
  LIBS vexa_entry game_shell_scenario game_d2)
shell_test_uses_dist(d2game_test)

# The player's settings table after a level-up, read by Debian's python3-dbfread.
vexa_add_external_test(d2game_external_test ${CMAKE_CURRENT_LIST_DIR}/d2game_external.cpp LIBS game_d2)
shell_test_runs(d2game_external_test d2_gamehelper D2_GAMEHELPER)

# A fast level set for the X server tests of D2 and D3 (helpers/levelset.cpp).
shell_add_test_program(game_levelset ${CMAKE_CURRENT_LIST_DIR}/helpers/levelset.cpp LIBS vexa_core)

# quorbel-d2 on a real X server: a script reads the wrong letter's cell from the log and
# clicks it; the numbered screenshots and the game's log go to build/screenshots/d2.
shell_add_x_test(D2GameX.LevelsInBothLetterSizesOnAnXServer 300
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d2game.sh $<TARGET_FILE:quorbel-d2>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:game_levelset>
  ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d2)
