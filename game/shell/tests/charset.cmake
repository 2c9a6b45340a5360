# The stand-in for the character-set generator that the charset tests run.
shell_add_test_helper(typeforge_standin ${CMAKE_CURRENT_LIST_DIR}/helpers/typeforge_standin.cpp
  charset_test SHELL_TYPEFORGE_STANDIN)
