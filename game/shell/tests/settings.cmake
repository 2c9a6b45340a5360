# The settings' helper program (saves in a loop until killed), and the settings table
# read by Debian's python3-dbfread (labelled external: the set-up installs it).
shell_add_test_helper(shell_settingshelper ${CMAKE_CURRENT_LIST_DIR}/helpers/settingshelper.cpp
  settings_test SHELL_SETTINGSHELPER)

vexa_add_external_test(settings_external_test ${CMAKE_CURRENT_LIST_DIR}/settings_external.cpp LIBS game_shell)
