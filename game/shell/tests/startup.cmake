# The game's whole-program tests: the game helper (the game program under a scenario,
# helpers/scenario.h) and the stand-ins of the programs it deals with. The scenario
# driver is a library, so that later helpers (an edition's own) reuse it.
add_library(game_shell_scenario STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/scenario.cpp)
target_link_libraries(game_shell_scenario PUBLIC game_shell)

shell_add_test_program(shell_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/gamehelper.cpp
  LIBS vexa_entry game_shell_scenario)
shell_add_test_program(shell_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/standin.cpp)

foreach(t startup_test crash_test)
  shell_test_runs(${t} shell_gamehelper SHELL_GAMEHELPER)
  shell_test_runs(${t} shell_standin SHELL_STANDIN)
endforeach()

# quorbel-d1 itself on a real X server (Xvfb, xdotool, import): the window of mode 1,
# "Laden...", F10, a second start, the window's close and the stop file.
shell_add_test_program(shell_winmode ${CMAKE_CURRENT_LIST_DIR}/helpers/winmode.cpp LIBS game_shell)
# (X11_FOUND: Xlib, found for x11_look in game/shell/CMakeLists.txt.)
if(X11_FOUND)
  shell_add_test_program(x11_close ${CMAKE_CURRENT_LIST_DIR}/helpers/x11close.c LIBS X11::X11)
  shell_add_x_test(StartupX.TheProgramOnAnXServer 180
    ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_quorbel.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:x11_close>)
else()
  message(STATUS "Xlib missing: the X server test of quorbel-d1 is left out")
endif()
