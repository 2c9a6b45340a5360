# The level editor's whole-program test runs its own helper: the game with the real menu
# and options dialog under a scenario, a stand-in game start.
shell_add_test_helper(shell_lehelper ${CMAKE_CURRENT_LIST_DIR}/lehelper.cpp
  leveleditor_scenario_test SHELL_LEHELPER LIBS vexa_entry game_shell_scenario)

# The editor in quorbel-d1's options window on a real X server.
shell_add_x_test(LeveleditorX.WordsAndTestButtonsOnAnXServer 300
  ${CMAKE_CURRENT_LIST_DIR}/xvfb_leveleditor.sh $<TARGET_FILE:quorbel-d1>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> ${PROJECT_SOURCE_DIR}/content/shipped)
shell_test_on_no_rename_flags(leveleditor_scenario_test)
