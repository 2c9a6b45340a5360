# The level start's benchmark runs edition D1's level configuration.
if(TARGET wordlist_bench AND TARGET game_d1)
  target_link_libraries(wordlist_bench PRIVATE game_d1)
endif()
