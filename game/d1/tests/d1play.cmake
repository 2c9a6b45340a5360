# A whole D1 game played by the test player (helpers/d1player.cpp) in the game helper.
target_sources(d1_gamehelper PRIVATE ${CMAKE_CURRENT_LIST_DIR}/helpers/d1player.cpp)
if(TARGET d1play_test)
  add_dependencies(d1play_test d1_gamehelper)
  target_compile_definitions(d1play_test PRIVATE D1_GAMEHELPER="$<TARGET_FILE:d1_gamehelper>")
endif()
