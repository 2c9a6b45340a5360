# The game of edition D2 in its own process: a helper that runs it under a scenario
# with D2's rules.
add_executable(d2_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d2helper.cpp)
target_link_libraries(d2_gamehelper PRIVATE vexa_entry game_shell_scenario game_d2)
set_target_properties(d2_gamehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

if(TARGET d2game_test)
  add_dependencies(d2game_test d2_gamehelper)
  target_compile_definitions(d2game_test PRIVATE D2_GAMEHELPER="$<TARGET_FILE:d2_gamehelper>"
    VEXA_DIST_DIR="${VEXA_DIST_DIR}")
  # The shipped content in the program folder (build/dist) for the run over "levels002".
  if(TARGET content_dist)
    add_dependencies(d2game_test content_dist)
  endif()
endif()

# The player's settings table after a level-up, read by Debian's python3-dbfread.
add_executable(d2game_external_test ${CMAKE_CURRENT_LIST_DIR}/d2game_external.cpp)
target_link_libraries(d2game_external_test PRIVATE game_d2 GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(d2game_external_test PRIVATE D2_GAMEHELPER="$<TARGET_FILE:d2_gamehelper>"
  VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
set_target_properties(d2game_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
add_dependencies(d2game_external_test d2_gamehelper)
gtest_discover_tests(d2game_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# A fast level set for the X server tests of D2 and D3 (helpers/levelset.cpp).
add_executable(game_levelset ${CMAKE_CURRENT_LIST_DIR}/helpers/levelset.cpp)
target_link_libraries(game_levelset PRIVATE vexa_core)
set_target_properties(game_levelset PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

# quorbel-d2 on a real X server: a script reads the wrong letter's cell from the log and
# clicks it; the numbered screenshots and the game's log go to build/screenshots/d2
# (external; left out under ThreadSanitizer as the other X tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME D2GameX.LevelsInBothLetterSizesOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d2game.sh $<TARGET_FILE:quorbel-d2>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:game_levelset>
      ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d2)
  set_tests_properties(D2GameX.LevelsInBothLetterSizesOnAnXServer PROPERTIES LABELS external TIMEOUT 300 RUN_SERIAL TRUE)
endif()
