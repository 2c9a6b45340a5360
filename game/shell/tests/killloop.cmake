# The kill loop (killloop.cpp): a worker that makes, deletes and saves players and the
# level editor's files, killed at random moments. Its own label, so that a quick run can
# leave it out (-LE killloop); each round is short and asserts no time.
add_executable(killloop_test ${CMAKE_CURRENT_LIST_DIR}/killloop.cpp)
target_link_libraries(killloop_test PRIVATE game_shell GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(killloop_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
shell_add_test_helper(shell_killworker ${CMAKE_CURRENT_LIST_DIR}/helpers/killworker.cpp killloop_test SHELL_KILLWORKER)
gtest_discover_tests(killloop_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS killloop TIMEOUT 600)
