# The game of edition D1 in its own process: a helper that runs it under a scenario
# with D1's rules.
add_executable(d1_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/d1helper.cpp)
target_link_libraries(d1_gamehelper PRIVATE vexa_entry game_shell_scenario game_d1)
set_target_properties(d1_gamehelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

if(TARGET d1game_test)
  add_dependencies(d1game_test d1_gamehelper)
  target_compile_definitions(d1game_test PRIVATE D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()
