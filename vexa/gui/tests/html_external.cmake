# The converter's sample pages checked against xmllint (libxml2-utils), labelled
# external; the set-up installs the tool.
add_executable(html_xmllint_test ${CMAKE_CURRENT_LIST_DIR}/external/html_xmllint_test.cpp)
target_link_libraries(html_xmllint_test PRIVATE vexa_gui vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(html_xmllint_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(html_xmllint_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(html_xmllint_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300 LABELS external)
