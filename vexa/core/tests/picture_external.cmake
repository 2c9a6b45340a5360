# The outside checks of the picture files (netpbm, pngcheck, ghostscript, qpdf,
# poppler-utils), labelled external; the set-up installs the tools.
add_executable(picture_external_test ${CMAKE_CURRENT_LIST_DIR}/external/picture_external_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/picture_support.cpp)
target_link_libraries(picture_external_test PRIVATE vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
target_compile_definitions(picture_external_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
set_target_properties(picture_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(picture_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300 LABELS external)
