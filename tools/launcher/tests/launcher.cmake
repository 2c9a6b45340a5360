# The launcher run in its own process under a scenario (helpers/launcherhelper.cpp) over
# a fixture program folder whose editions are stand-ins (helpers/edition_standin.cpp).
add_executable(launcher_helper ${CMAKE_CURRENT_LIST_DIR}/helpers/launcherhelper.cpp)
target_link_libraries(launcher_helper PRIVATE vexa_entry launcher)
add_executable(launcher_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/edition_standin.cpp)
set_target_properties(launcher_helper launcher_standin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET launcher_test)
  add_dependencies(launcher_test launcher_helper launcher_standin)
  target_compile_definitions(launcher_test PRIVATE LAUNCHER_HELPER="$<TARGET_FILE:launcher_helper>"
    LAUNCHER_STANDIN="$<TARGET_FILE:launcher_standin>")
endif()
