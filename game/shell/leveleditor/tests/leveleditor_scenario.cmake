# The level editor's whole-program test runs its own helper: the game with the real menu
# and options dialog under a scenario, a stand-in game start.
add_executable(shell_lehelper ${CMAKE_CURRENT_LIST_DIR}/lehelper.cpp)
target_link_libraries(shell_lehelper PRIVATE vexa_entry game_shell_scenario)
set_target_properties(shell_lehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET leveleditor_scenario_test)
  add_dependencies(leveleditor_scenario_test shell_lehelper)
  target_compile_definitions(leveleditor_scenario_test PRIVATE SHELL_LEHELPER="$<TARGET_FILE:shell_lehelper>")
endif()

# The editor in quorbel-d1's options window on a real X server (external; left out under
# ThreadSanitizer as the other X tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME LeveleditorX.WordsAndTestButtonsOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/xvfb_leveleditor.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> ${PROJECT_SOURCE_DIR}/content/shipped)
  set_tests_properties(LeveleditorX.WordsAndTestButtonsOnAnXServer PROPERTIES LABELS external TIMEOUT 300 RUN_SERIAL TRUE)
endif()
