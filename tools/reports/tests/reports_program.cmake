# The report tools run whole on the headless backend, each run in its own process, with
# the gui tests' input helpers.
file(GLOB reports_gui_support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/*.cpp)
set(reports_driver ${CMAKE_CURRENT_LIST_DIR}/program/tool_driver.cpp ${reports_gui_support})
foreach(t crash_program bug_program)
  add_executable(${t}_test ${CMAKE_CURRENT_LIST_DIR}/program/${t}_test.cpp ${reports_driver})
  target_include_directories(${t}_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program)
  target_link_libraries(${t}_test PRIVATE crashreport bugreport GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${t}_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${t}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${t}_test DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300)
endforeach()

# Both report tools mail to Debian's aiosmtpd on 127.0.0.1 (labelled external; the
# set-up installs it).
add_executable(report_mail_external_test ${CMAKE_CURRENT_LIST_DIR}/external/report_mail_external_test.cpp ${reports_driver})
target_include_directories(report_mail_external_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program)
target_link_libraries(report_mail_external_test PRIVATE crashreport bugreport GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(report_mail_external_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
set_target_properties(report_mail_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(report_mail_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)

# A game over a fixture program folder faults, and its hook starts the real crash
# reporter copied there (headless backend).
add_executable(crash_game_test ${CMAKE_CURRENT_LIST_DIR}/game/crash_game_test.cpp)
target_link_libraries(crash_game_test PRIVATE game_shell GTest::gtest GTest::gtest_main)
add_dependencies(crash_game_test quorbel_crashreport shell_gamehelper)
target_compile_definitions(crash_game_test PRIVATE SHELL_GAMEHELPER="$<TARGET_FILE:shell_gamehelper>"
  CRASHREPORT_PROGRAM="$<TARGET_FILE:quorbel_crashreport>")
set_target_properties(crash_game_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(crash_game_test DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300)

# The bug-report tool ends a running game through the real stop tool (SDL dummy drivers).
add_executable(bug_game_test ${CMAKE_CURRENT_LIST_DIR}/game/bug_game_test.cpp)
target_link_libraries(bug_game_test PRIVATE GTest::gtest GTest::gtest_main)
target_include_directories(bug_game_test PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(bug_game_test fehlerbericht stopquorbel launcher_game_standin)
target_compile_definitions(bug_game_test PRIVATE FEHLERBERICHT_PROGRAM="$<TARGET_FILE:fehlerbericht>"
  STOPQUORBEL_PROGRAM="$<TARGET_FILE:stopquorbel>" GAME_STANDIN="$<TARGET_FILE:launcher_game_standin>")
set_target_properties(bug_game_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(bug_game_test DISCOVERY_TIMEOUT 60 TIMEOUT 300)
