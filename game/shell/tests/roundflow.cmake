# The round flow's tests: the stand-in edition (a library, so an edition-less game runs
# whole rounds), the round helper (the game under a scenario with the stand-in's rules)
# and the X server test of the fixture game screen.
add_library(game_shell_standin_edition STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/standin_edition.cpp)
target_link_libraries(game_shell_standin_edition PUBLIC game_shell)

shell_add_test_helper(shell_roundhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/roundhelper.cpp
  roundflow_test SHELL_ROUNDHELPER LIBS vexa_entry game_shell_scenario game_shell_standin_edition)

# The player's settings table read by Debian's python3-dbfread (external).
vexa_add_external_test(round_external_test ${CMAKE_CURRENT_LIST_DIR}/round_external.cpp LIBS game_shell)

# The fixture game screen on a real X server: xdotool clicks the start button twice,
# the level is passed, Escape returns to the menu.
shell_add_test_program(shell_gamefolder ${CMAKE_CURRENT_LIST_DIR}/helpers/gamefolder.cpp LIBS game_shell)
target_compile_definitions(shell_gamefolder PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
shell_add_x_test(RoundFlowX.TheGameScreenOnAnXServer 180
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_roundflow.sh $<TARGET_FILE:shell_roundhelper>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder>)
