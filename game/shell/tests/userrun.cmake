# An edition's program as a user runs it (helpers/userrun.cpp): the real menu, options
# and game under a scenario, for the editions' user-run helpers.
add_library(game_shell_userrun STATIC ${CMAKE_CURRENT_LIST_DIR}/helpers/userrun.cpp)
target_link_libraries(game_shell_userrun PUBLIC game_shell_scenario)

# add_user_run_helper(N): edition DN's user-run helper (game/dN/tests/helpers/dNuser.cpp),
# which the test dN user_test copies into a copy of the program folder with the shipped
# content; the test gets its path as DN_USERHELPER and the program folder as
# VEXA_DIST_DIR.
function(add_user_run_helper n)
  shell_add_test_helper(d${n}_userhelper ${PROJECT_SOURCE_DIR}/game/d${n}/tests/helpers/d${n}user.cpp
    d${n}user_test D${n}_USERHELPER LIBS vexa_entry game_shell_userrun game_d${n})
  shell_test_uses_dist(d${n}user_test)
endfunction()
