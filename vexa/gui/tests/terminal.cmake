# The terminal test starts the core's child helper program.
if(TARGET terminal_test AND TARGET childhelper)
  add_dependencies(terminal_test childhelper)
  target_compile_definitions(terminal_test PRIVATE VEXA_CHILDHELPER="$<TARGET_FILE:childhelper>")
endif()

# Our terminal against libvterm (libvterm-dev) and pyte (python3-pyte), labelled external;
# the set-up installs both.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(VTERM IMPORTED_TARGET vterm)
endif()
if(VTERM_FOUND)
  file(GLOB terminal_peers_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/support/*.cpp)
  add_executable(terminal_peers_test ${CMAKE_CURRENT_LIST_DIR}/external/terminal_peers_test.cpp ${terminal_peers_support})
  target_link_libraries(terminal_peers_test PRIVATE vexa_gui vexa_core PkgConfig::VTERM GTest::gtest GTest::gtest_main
                        Threads::Threads)
  target_compile_definitions(terminal_peers_test PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                             VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(terminal_peers_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(terminal_peers_test DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300 LABELS external)
else()
  message(STATUS "libvterm not found: the terminal comparison is left out")
endif()
