# The round flow's tests: the stand-in edition (a library, so an edition-less game runs
# whole rounds), the round helper (the game under a scenario with the stand-in's rules)
# and the X server test of the fixture game screen.
add_library(game_shell_standin_edition STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/standin_edition.cpp)
target_link_libraries(game_shell_standin_edition PUBLIC game_shell)

add_executable(shell_roundhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/roundhelper.cpp)
target_link_libraries(shell_roundhelper PRIVATE vexa_entry game_shell_scenario game_shell_standin_edition)
set_target_properties(shell_roundhelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

if(TARGET roundflow_test)
  add_dependencies(roundflow_test shell_roundhelper)
  target_compile_definitions(roundflow_test PRIVATE SHELL_ROUNDHELPER="$<TARGET_FILE:shell_roundhelper>")
endif()

# The player's settings table read by Debian's python3-dbfread (external).
add_executable(round_external_test ${CMAKE_CURRENT_LIST_DIR}/round_external.cpp)
target_link_libraries(round_external_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(round_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(round_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# The fixture game screen on a real X server: xdotool clicks the start button twice,
# the level is passed, Escape returns to the menu (external; left out under
# ThreadSanitizer as the other X tests are).
add_executable(shell_gamefolder ${CMAKE_CURRENT_LIST_DIR}/helpers/gamefolder.cpp)
target_link_libraries(shell_gamefolder PRIVATE game_shell)
target_compile_definitions(shell_gamefolder PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(shell_gamefolder PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME RoundFlowX.TheGameScreenOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_roundflow.sh $<TARGET_FILE:shell_roundhelper>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder>)
  set_tests_properties(RoundFlowX.TheGameScreenOnAnXServer PROPERTIES LABELS external TIMEOUT 180 RUN_SERIAL TRUE)
endif()
