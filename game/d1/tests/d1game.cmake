# The game of edition D1 in its own process: a helper that runs it under a scenario
# with D1's rules.
add_executable(d1_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d1helper.cpp)
target_link_libraries(d1_gamehelper PRIVATE vexa_entry game_shell_scenario game_d1)
set_target_properties(d1_gamehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

if(TARGET d1game_test)
  add_dependencies(d1game_test d1_gamehelper)
  target_compile_definitions(d1game_test PRIVATE D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()

# quorbel-d1 plays its first word on a real X server; the screenshot of the shown word
# goes to build/screenshots/d1 (external; left out under ThreadSanitizer as the other X
# tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME D1GameX.TheFirstWordOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1game.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> ${PROJECT_SOURCE_DIR}
      ${PROJECT_BINARY_DIR}/screenshots/d1)
  set_tests_properties(D1GameX.TheFirstWordOnAnXServer PROPERTIES LABELS external TIMEOUT 180 RUN_SERIAL TRUE)
endif()

# quorbel-d1 over the shipped program folder on a real X server: the screens a pupil and a
# teacher meet (the new-player dialog, the game screen, the help, the options' info page,
# the parameter help, the fatal-error box), saved in build/screenshots/d1-shots (external;
# left out under ThreadSanitizer as the other X tests are).
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME D1ShotsX.TheShippedScreensOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1shots.sh ${VEXA_DIST_DIR}
      $<TARGET_FILE:shell_winmode> ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d1-shots)
  set_tests_properties(D1ShotsX.TheShippedScreensOnAnXServer PROPERTIES LABELS external TIMEOUT 300 RUN_SERIAL TRUE)
endif()
