# The options dialog's tests answer the dialog's modal loop.
shell_test_answers_modals(optionsdialog_test)

# The copy to a USB stick runs the copied program (quorbel-d1) as a portable copy, and
# the copied D1 game helper (game/d1/tests) plays a word from the stick.
if(TARGET usbstick_test)
  add_dependencies(usbstick_test quorbel-d1 d1_gamehelper)
  target_compile_definitions(usbstick_test PRIVATE QUORBEL_D1="$<TARGET_FILE:quorbel-d1>"
    D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()

# The stick's files checked by outside tools (python3-dbfread; mkfs.vfat and a loop
# mount as root).
vexa_add_external_test(usbstick_external_test ${CMAKE_CURRENT_LIST_DIR}/usbstick_external.cpp LIBS game_shell)

# The dialog in the whole program runs in the menu's helper (menu.cmake).
shell_test_runs(options_scenario_test shell_menuhelper SHELL_MENUHELPER)

# The dialog's window on a real X server.
shell_add_x_test(OptionsX.TheDialogOnAnXServer 300
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_options.sh $<TARGET_FILE:quorbel-d1>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> $<TARGET_FILE:typeforge>
  ${PROJECT_SOURCE_DIR}/content/shipped)
