# The settings' helper program (saves in a loop until killed), and the settings table
# read by Debian's python3-dbfread (labelled external: the set-up installs it).
shell_add_test_helper(shell_settingshelper ${CMAKE_CURRENT_LIST_DIR}/helpers/settingshelper.cpp
  settings_test SHELL_SETTINGSHELPER)

add_executable(settings_external_test ${CMAKE_CURRENT_LIST_DIR}/settings_external.cpp)
target_link_libraries(settings_external_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(settings_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(settings_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
