# The main menu's whole-program tests: the menu helper (the game with the real menu under
# a scenario, a stand-in game start) and the new player's table read by python3-dbfread.
add_executable(shell_menuhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/menuhelper.cpp)
target_link_libraries(shell_menuhelper PRIVATE vexa_entry game_shell_scenario)
set_target_properties(shell_menuhelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET menu_scenario_test)
  add_dependencies(menu_scenario_test shell_menuhelper)
  target_compile_definitions(menu_scenario_test PRIVATE SHELL_MENUHELPER="$<TARGET_FILE:shell_menuhelper>")
endif()

add_executable(players_external_test ${CMAKE_CURRENT_LIST_DIR}/players_external.cpp)
target_link_libraries(players_external_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(players_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(players_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# quorbel-d1's menu on a real X server (external; left out under ThreadSanitizer as the
# other X tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME MenuX.TheMenuOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_menu.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder>)
  set_tests_properties(MenuX.TheMenuOnAnXServer PROPERTIES LABELS external TIMEOUT 180 RUN_SERIAL TRUE)
endif()
