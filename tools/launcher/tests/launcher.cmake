# The launcher run in its own process under a scenario (helpers/launcherhelper.cpp) over
# a fixture program folder whose editions are stand-ins (helpers/edition_standin.cpp).
add_executable(launcher_helper ${CMAKE_CURRENT_LIST_DIR}/helpers/launcherhelper.cpp)
target_link_libraries(launcher_helper PRIVATE vexa_entry launcher)
add_executable(launcher_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/edition_standin.cpp)
set_target_properties(launcher_helper launcher_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET launcher_test)
  add_dependencies(launcher_test launcher_helper launcher_standin)
  target_compile_definitions(launcher_test PRIVATE LAUNCHER_HELPER="$<TARGET_FILE:launcher_helper>"
    LAUNCHER_STANDIN="$<TARGET_FILE:launcher_standin>")
endif()
# A game stand-in that keeps the stop protocol, for the whole-system and X server tests.
add_executable(launcher_game_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/game_standin.cpp)
target_link_libraries(launcher_game_standin PRIVATE vexa_entry tool_folders vexa_gui)
set_target_properties(launcher_game_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET launcher_system_test)
  add_dependencies(launcher_system_test launcher_helper launcher_standin launcher_game_standin stopquorbel)
  target_compile_definitions(launcher_system_test PRIVATE LAUNCHER_HELPER="$<TARGET_FILE:launcher_helper>"
    LAUNCHER_STANDIN="$<TARGET_FILE:launcher_standin>"
    LAUNCHER_GAME_STANDIN="$<TARGET_FILE:launcher_game_standin>" STOPQUORBEL="$<TARGET_FILE:stopquorbel>"
    VEXA_DIST_DIR="${VEXA_DIST_DIR}")
  # The real programs of the program folder: the game stopped by the stop tool, all of
  # them in folders of odd names and on a display that does not answer.
  add_dependencies(launcher_system_test quorbel-d1 quorbel-d fehlerbericht quorbel_crashreport)
  # Every program and two demos on a display that takes the connection and never answers.
  foreach(t quorbel-d2 quorbel-d3 typeforge windemo widgetdemo)
    if(TARGET ${t})
      add_dependencies(launcher_system_test ${t})
    endif()
  endforeach()
  target_compile_definitions(launcher_system_test PRIVATE VEXA_DEMOS_DIR="${PROJECT_BINARY_DIR}/demos")
  if(EXISTS ${PROJECT_SOURCE_DIR}/content/CMakeLists.txt)
    add_dependencies(launcher_system_test content_dist)
  endif()
endif()
# The launcher on a real X server as a user runs it: over a copy of the program folder
# with the real editions D1 and D2, the stop tool ending it.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
find_program(XPROP xprop)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND XPROP AND TARGET x11_look AND NOT VEXA_TSAN)
  add_test(NAME Launcher.StartScreenOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_launcher.sh ${VEXA_DIST_DIR}
      $<TARGET_FILE:shell_winmode> ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/launcher)
  set_tests_properties(Launcher.StartScreenOnAnXServer PROPERTIES LABELS external TIMEOUT 300)
  shell_test_looks(Launcher.StartScreenOnAnXServer)
else()
  message(STATUS "xvfb-run, xdotool, import, xprop or Xlib missing: the X server test of the launcher is left out")
endif()
# The tools on a real X server as an administrator tries them: the stop tool against a
# portable copy and a network folder, folder names outside Windows-1252, a display that
# does not answer.
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND TARGET x11_look AND NOT VEXA_TSAN)
  add_test(NAME Tools.OnAnXServerAsAnAdministratorTriesThem
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_tools.sh ${VEXA_DIST_DIR}
      $<TARGET_FILE:shell_winmode> ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/screenshots/tools)
  set_tests_properties(Tools.OnAnXServerAsAnAdministratorTriesThem PROPERTIES LABELS external TIMEOUT 600)
  shell_test_looks(Tools.OnAnXServerAsAnAdministratorTriesThem)
endif()
