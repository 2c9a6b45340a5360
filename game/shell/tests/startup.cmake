# The game's whole-program tests: the game helper (the game program under a scenario,
# helpers/scenario.h) and the stand-ins of the programs it deals with. The scenario
# driver is a library, so that later helpers (an edition's own) reuse it.
add_library(game_shell_scenario STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/scenario.cpp)
target_link_libraries(game_shell_scenario PUBLIC game_shell)

add_executable(shell_gamehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/gamehelper.cpp)
target_link_libraries(shell_gamehelper PRIVATE vexa_entry game_shell_scenario)
add_executable(shell_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/standin.cpp)
set_target_properties(shell_gamehelper shell_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

foreach(t startup_test crash_test)
  if(TARGET ${t})
    add_dependencies(${t} shell_gamehelper shell_standin)
    target_compile_definitions(${t} PRIVATE SHELL_GAMEHELPER="$<TARGET_FILE:shell_gamehelper>"
      SHELL_STANDIN="$<TARGET_FILE:shell_standin>")
  endif()
endforeach()
