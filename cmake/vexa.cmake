# Helpers shared by the areas.

# vexa_add_library(name dir [LIBS ...]): a static library of every .cpp below dir,
# without its tests/ folder.
function(vexa_add_library name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  list(FILTER srcs EXCLUDE REGEX "/entry/")
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# vexa_add_tests(dir LIBS ...): one test program per tests/*_test.cpp file,
# linked with GoogleTest; helper sources tests/support/*.cpp go into each.
function(vexa_add_tests dir)
  if(NOT VEXA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;LABELS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${dir}/tests/support/*.cpp)
  include(GoogleTest)
  foreach(t ${tests})
    get_filename_component(n ${t} NAME_WE)
    add_executable(${n} ${t} ${support})
    target_link_libraries(${n} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    target_compile_definitions(${n} PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
    set_target_properties(${n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    gtest_discover_tests(${n} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" TIMEOUT 300)
  endforeach()
endfunction()

# vexa_add_external_test(name source LIBS ...): a test program of one source that an
# outside tool checks (labelled external: the set-up installs the tool), linked with
# GoogleTest, beside the other test programs and built as they are.
function(vexa_add_external_test name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  include(GoogleTest)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE VEXA_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VEXA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "VEXA_BACKEND=headless" LABELS external TIMEOUT 300)
endfunction()

# vexa_add_test_fragments(dir): includes every dir/tests/*.cmake, the tests that need
# more than one source or an outside tool.
function(vexa_add_test_fragments dir)
  if(NOT VEXA_TESTS)
    return()
  endif()
  file(GLOB fragments CONFIGURE_DEPENDS ${dir}/tests/*.cmake)
  foreach(f ${fragments})
    include(${f})
  endforeach()
endfunction()

# vexa_add_program(name main.cpp ... LIBS ...): a program in the program folder,
# linked with the library's entry (which owns main).
function(vexa_add_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE vexa_entry ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VEXA_DIST_DIR})
  add_dependencies(programs ${name})
endfunction()

# vexa_add_program_library(name program dir LIBS ...): a static library of dir's own
# .cpp files (not those of its subfolders, not main.cpp) and the program of dir/main.cpp
# over it.
function(vexa_add_program_library name program dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM srcs ${dir}/main.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vexa_add_program(${program} ${dir}/main.cpp LIBS ${name})
endfunction()
