# The RTF reader checked against Debian's unrtf, labelled external: the set-up installs it.
add_executable(richtext_external_test ${CMAKE_CURRENT_LIST_DIR}/external/richtext_external_test.cpp)
target_link_libraries(richtext_external_test PRIVATE vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(richtext_external_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set_target_properties(richtext_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(richtext_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
