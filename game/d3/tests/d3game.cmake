# The game of edition D3 in its own process: a helper that runs it under a scenario
# with D3's rules.
add_executable(d3_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d3helper.cpp)
target_link_libraries(d3_gamehelper PRIVATE vexa_entry game_shell_scenario game_d3)
set_target_properties(d3_gamehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

if(TARGET d3game_test)
  add_dependencies(d3game_test d3_gamehelper)
  target_compile_definitions(d3game_test PRIVATE D3_GAMEHELPER="$<TARGET_FILE:d3_gamehelper>")
endif()

# The shipped content in the program folder (build/dist) for the run over "levels003".
if(TARGET d3game_test)
  target_compile_definitions(d3game_test PRIVATE VEXA_DIST_DIR="${VEXA_DIST_DIR}")
  if(TARGET content_dist)
    add_dependencies(d3game_test content_dist)
  endif()
endif()

# quorbel-d3 on a real X server: a group answered by its first correct row, the result,
# the exit and the level passed, then a wrong row and a group whose time runs out; the
# screenshots and the game's log go to build/screenshots/d3 (external; left out under
# ThreadSanitizer as the other X tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME D3GameX.RightWrongAndTimedOutGroupsOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d3game.sh $<TARGET_FILE:quorbel-d3>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:game_levelset>
      ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/d3)
  set_tests_properties(D3GameX.RightWrongAndTimedOutGroupsOnAnXServer PROPERTIES LABELS external TIMEOUT 300 RUN_SERIAL TRUE)
endif()
