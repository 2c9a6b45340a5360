# Edition D3's frame benchmark runs D3's phases.
if(TARGET d3_frame_bench AND TARGET game_d3)
  target_link_libraries(d3_frame_bench PRIVATE game_d3)
endif()
