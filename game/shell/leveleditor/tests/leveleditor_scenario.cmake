# The level editor's whole-program test runs its own helper: the game with the real menu
# and options dialog under a scenario, a stand-in game start.
add_executable(shell_lehelper ${CMAKE_CURRENT_LIST_DIR}/lehelper.cpp)
target_link_libraries(shell_lehelper PRIVATE vexa_entry game_shell_scenario)
set_target_properties(shell_lehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET leveleditor_scenario_test)
  add_dependencies(leveleditor_scenario_test shell_lehelper)
  target_compile_definitions(leveleditor_scenario_test PRIVATE SHELL_LEHELPER="$<TARGET_FILE:shell_lehelper>")
endif()
