# The table's saved file read by dbfread (python3-dbfread, in the set-up's list), labelled
# external.
file(GLOB table_external_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
add_executable(table_dbfread_test ${CMAKE_CURRENT_LIST_DIR}/external/table_dbfread_test.cpp ${table_external_support})
target_link_libraries(table_dbfread_test PRIVATE vexa_gui vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(table_dbfread_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                           VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
set_target_properties(table_dbfread_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(table_dbfread_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300 LABELS external)
