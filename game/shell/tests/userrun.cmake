# An edition's program as a user runs it (helpers/userrun.cpp): the real menu, options
# and game under a scenario, for the editions' user-run helpers.
add_library(game_shell_userrun STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/userrun.cpp)
target_link_libraries(game_shell_userrun PUBLIC game_shell_scenario)

# add_user_run_helper(N): edition DN's user-run helper (game/dN/tests/helpers/dNuser.cpp),
# which the test dN user_test copies into a copy of the program folder with the shipped
# content; the test gets its path as DN_USERHELPER and the program folder as
# VEXA_DIST_DIR.
function(add_user_run_helper n)
  set(helper d${n}_userhelper)
  set(test d${n}user_test)
  add_executable(${helper} ${PROJECT_SOURCE_DIR}/game/d${n}/tests/helpers/d${n}user.cpp)
  target_link_libraries(${helper} PRIVATE vexa_entry game_shell_userrun game_d${n})
  set_target_properties(${helper} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  if(TARGET ${test})
    add_dependencies(${test} ${helper})
    target_compile_definitions(${test} PRIVATE D${n}_USERHELPER="$<TARGET_FILE:${helper}>"
      VEXA_DIST_DIR="${VEXA_DIST_DIR}")
    # (content/ is added after game/: its target is named before it exists.)
    if(EXISTS ${PROJECT_SOURCE_DIR}/content/CMakeLists.txt)
      add_dependencies(${test} content_dist)
    endif()
  endif()
endfunction()
