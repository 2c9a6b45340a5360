# The program's strings are Windows-1252 whatever the compiler: no source keeps a
# non-ASCII character in an ordinary literal, and clang and gcc build the same bytes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME charset.literals_are_escaped
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/cp1252_literals.py --check)
set_tests_properties(charset.literals_are_escaped PROPERTIES WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
add_test(NAME charset.converter_cases
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/cp1252_literals_test.py)

# clang is installed with the test tools (scripts/packages/test/build.txt); a missing one
# fails the test rather than skipping it.
find_program(VEXA_CLANGXX NAMES clang++ clang++-14)
find_program(VEXA_GXX NAMES g++)
add_test(NAME charset.clang_and_gcc_texts_match
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/tests/cp1252_compilers.py
    ${CMAKE_BINARY_DIR} ${VEXA_CLANGXX} ${VEXA_GXX})
