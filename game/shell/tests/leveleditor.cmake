# The level editor's table read by python3-dbfread (external).
add_executable(leveleditor_external_test ${CMAKE_CURRENT_LIST_DIR}/leveleditor_external.cpp)
target_link_libraries(leveleditor_external_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(leveleditor_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(leveleditor_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
