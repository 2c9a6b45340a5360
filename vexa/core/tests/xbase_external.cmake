# Tables written by vxXBase read by Debian's python3-dbfread, and tables written by
# python3-dbf read by vxXBase. Labelled external: the set-up installs both.
add_executable(xbase_external_test ${CMAKE_CURRENT_LIST_DIR}/xbase_external.cpp)
target_link_libraries(xbase_external_test PRIVATE vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(xbase_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(xbase_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
