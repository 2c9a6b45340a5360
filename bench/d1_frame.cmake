# The falling letter's frame benchmark runs edition D1's phases.
if(TARGET d1_frame_bench AND TARGET game_d1)
  target_link_libraries(d1_frame_bench PRIVATE game_d1)
endif()
