# The main menu's whole-program tests: the menu helper (the game with the real menu under
# a scenario, a stand-in game start) and the new player's table read by python3-dbfread.
shell_add_test_helper(shell_menuhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/menuhelper.cpp
  menu_scenario_test SHELL_MENUHELPER LIBS vexa_entry game_shell_scenario)

vexa_add_external_test(players_external_test ${CMAKE_CURRENT_LIST_DIR}/players_external.cpp LIBS game_shell)

# quorbel-d1's menu on a real X server.
shell_add_x_test(MenuX.TheMenuOnAnXServer 180
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_menu.sh $<TARGET_FILE:quorbel-d1>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder>)
