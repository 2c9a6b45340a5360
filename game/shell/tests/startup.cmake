# The game's whole-program tests: the game helper (the game program under a scenario,
# helpers/scenario.h) and the stand-ins of the programs it deals with. The scenario
# driver is a library, so that later helpers (an edition's own) reuse it.
add_library(game_shell_scenario STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/scenario.cpp)
target_link_libraries(game_shell_scenario PUBLIC game_shell)

add_executable(shell_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/gamehelper.cpp)
target_link_libraries(shell_gamehelper PRIVATE vexa_entry game_shell_scenario)
add_executable(shell_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/standin.cpp)
set_target_properties(shell_gamehelper shell_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

foreach(t startup_test crash_test)
  if(TARGET ${t})
    add_dependencies(${t} shell_gamehelper shell_standin)
    target_compile_definitions(${t} PRIVATE SHELL_GAMEHELPER="$<TARGET_FILE:shell_gamehelper>"
      SHELL_STANDIN="$<TARGET_FILE:shell_standin>")
  endif()
endforeach()

# quorbel-d1 itself on a real X server (Xvfb, xdotool, import): the window of mode 1,
# "Laden...", F10, a second start, the window's close and the stop file.
add_executable(shell_winmode ${CMAKE_CURRENT_LIST_DIR}/helpers/winmode.cpp)
target_link_libraries(shell_winmode PRIVATE game_shell)
set_target_properties(shell_winmode PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
find_package(X11)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
# Left out under ThreadSanitizer, whose slowness the window search does not survive; the
# program's threads are checked by the StartupSdl tests on SDL's dummy drivers.
if(X11_FOUND AND XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_executable(x11_close ${CMAKE_CURRENT_LIST_DIR}/helpers/x11close.c)
  target_link_libraries(x11_close PRIVATE X11::X11)
  set_target_properties(x11_close PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_test(NAME StartupX.TheProgramOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_quorbel.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:x11_close>)
  set_tests_properties(StartupX.TheProgramOnAnXServer PROPERTIES LABELS external TIMEOUT 180 RUN_SERIAL TRUE)
else()
  message(STATUS "Xlib, xvfb-run, xdotool or import missing: the X server test of quorbel-d1 is left out")
endif()
