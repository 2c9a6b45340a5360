# Tests that run the real typeforge program: its outputs checked by netpbm and pngcheck
# (labelled external: the set-up installs them), and the game's own character set made
# through CreateCustomCharset from a fixture program folder holding the program.
foreach(t typeforge_external typeforge_system)
  add_executable(${t}_test ${CMAKE_CURRENT_LIST_DIR}/${t}.cpp)
  target_link_libraries(${t}_test PRIVATE game_shell typeforge_render GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${t}_test PRIVATE TYPEFORGE_PROGRAM="$<TARGET_FILE:typeforge>")
  add_dependencies(${t}_test typeforge)
  set_target_properties(${t}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
endforeach()
gtest_discover_tests(typeforge_external_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
gtest_discover_tests(typeforge_system_test DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300)
