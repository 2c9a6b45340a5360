# A whole D1 game played by the test player (helpers/d1player.cpp) in the game helper.
target_sources(d1_gamehelper PRIVATE ${CMAKE_CURRENT_LIST_DIR}/helpers/d1player.cpp)
if(TARGET d1play_test)
  add_dependencies(d1play_test d1_gamehelper)
  target_compile_definitions(d1play_test PRIVATE D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()

# The shipped content in the program folder (build/dist) for the runs over the shipped
# level sets.
# (content/ is added after game/: its target is named before it exists.)
if(TARGET d1play_test)
  target_compile_definitions(d1play_test PRIVATE VEXA_DIST_DIR="${VEXA_DIST_DIR}")
  if(EXISTS ${PROJECT_SOURCE_DIR}/content/CMakeLists.txt)
    add_dependencies(d1play_test content_dist)
  endif()
endif()

# The player's settings table after a passed level, read by Debian's python3-dbfread.
add_executable(d1play_external_test ${CMAKE_CURRENT_LIST_DIR}/d1play_external.cpp)
target_link_libraries(d1play_external_test PRIVATE game_d1 GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(d1play_external_test PRIVATE D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>"
  VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
set_target_properties(d1play_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
add_dependencies(d1play_external_test d1_gamehelper)
gtest_discover_tests(d1play_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# quorbel-d1 played with keys on a real X server from the menu to a level passed and on
# to game over; the numbered screenshot series and the game's log go to
# build/screenshots/d1-play (external; left out under ThreadSanitizer as the other X
# tests are).
add_executable(d1_levelset ${CMAKE_CURRENT_LIST_DIR}/helpers/levelset.cpp)
target_link_libraries(d1_levelset PRIVATE vexa_core)
set_target_properties(d1_levelset PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME D1PlayX.ALevelPassedAndGameOverOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d1play.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:d1_levelset>
      ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d1-play)
  set_tests_properties(D1PlayX.ALevelPassedAndGameOverOnAnXServer PROPERTIES LABELS external TIMEOUT 600 RUN_SERIAL TRUE)
endif()
