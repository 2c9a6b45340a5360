# The frame timer's benchmark runs the game shell's timer.
if(TARGET frame_bench AND TARGET game_shell)
  target_link_libraries(frame_bench PRIVATE game_shell)
endif()
