# The options dialog's tests: the dialog's modal loop is answered by the library's
# modal-answer helper (steps on a library timer, injected input).
if(TARGET optionsdialog_test)
  target_sources(optionsdialog_test PRIVATE
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/modal.cpp
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/input.cpp)
endif()

# The copy to a USB stick runs the copied program (quorbel-d1) as a portable copy, and
# the copied D1 game helper (game/d1/tests) plays a word from the stick.
if(TARGET usbstick_test)
  add_dependencies(usbstick_test quorbel-d1 d1_gamehelper)
  target_compile_definitions(usbstick_test PRIVATE QUORBEL_D1="$<TARGET_FILE:quorbel-d1>"
    D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()

# The stick's files checked by outside tools (python3-dbfread; mkfs.vfat and a loop
# mount as root).
add_executable(usbstick_external_test ${CMAKE_CURRENT_LIST_DIR}/usbstick_external.cpp)
target_link_libraries(usbstick_external_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(usbstick_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(usbstick_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# The dialog in the whole program runs in the menu's helper (menu.cmake).
if(TARGET options_scenario_test)
  add_dependencies(options_scenario_test shell_menuhelper)
  target_compile_definitions(options_scenario_test PRIVATE SHELL_MENUHELPER="$<TARGET_FILE:shell_menuhelper>")
endif()

# The dialog's window on a real X server (external; left out under ThreadSanitizer as the
# other X tests are).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME OptionsX.TheDialogOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_options.sh $<TARGET_FILE:quorbel-d1>
      $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:typeforge>
      ${PROJECT_SOURCE_DIR}/content/shipped)
  set_tests_properties(OptionsX.TheDialogOnAnXServer PROPERTIES LABELS external TIMEOUT 300 RUN_SERIAL TRUE)
endif()
