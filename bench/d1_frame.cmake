# The game's frame benchmark runs the phases of editions D1, D2 and D3 (the rows of D2
# and D3 and the shared set-up are sources of the same program).
if(TARGET d1_frame_bench AND TARGET game_d1 AND TARGET game_d2 AND TARGET game_d3)
  target_sources(d1_frame_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/game_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/d2_frame_rows.cpp ${CMAKE_CURRENT_LIST_DIR}/d3_frame_rows.cpp)
  target_link_libraries(d1_frame_bench PRIVATE game_d1 game_d2 game_d3)
endif()
