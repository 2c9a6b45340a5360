# The sound that reaches the device, written by SDL's disk audio driver and read back
# with sox (labelled external; the set-up installs sox).
add_executable(audio_external_test ${CMAKE_CURRENT_LIST_DIR}/external/audio_external_test.cpp)
target_link_libraries(audio_external_test PRIVATE vexa_core GTest::gtest GTest::gtest_main Threads::Threads)
set_target_properties(audio_external_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
gtest_discover_tests(audio_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300 LABELS external)
