# The game of edition D1 in its own process: a helper that runs it under a scenario
# with D1's rules.
shell_add_test_helper(d1_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d1helper.cpp d1game_test D1_GAMEHELPER
  LIBS vexa_entry game_shell_scenario game_d1)

# quorbel-d1 plays its first word on a real X server, over the fast level set of the
# whole-game test (d1play.cmake); the screenshot of the shown word goes to
# build/screenshots/d1.
shell_add_x_test(D1GameX.TheFirstWordOnAnXServer 180
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1game.sh $<TARGET_FILE:quorbel-d1>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:d1_levelset>
  ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d1)

# quorbel-d1 over the shipped program folder on a real X server: the screens a pupil and a
# teacher meet (the new-player dialog, the game screen, the help, the options' info page,
# the parameter help, the fatal-error box), saved in build/screenshots/d1-shots.
shell_add_x_test(D1ShotsX.TheShippedScreensOnAnXServer 300
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1shots.sh ${VEXA_DIST_DIR}
  $<TARGET_FILE:shell_winmode> ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d1-shots)
