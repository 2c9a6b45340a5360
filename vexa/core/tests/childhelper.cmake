# The helper program that the child-process tests start.
add_executable(childhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/childhelper.cpp)
set_target_properties(childhelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET process_test)
  add_dependencies(process_test childhelper)
  target_compile_definitions(process_test PRIVATE VEXA_CHILDHELPER="$<TARGET_FILE:childhelper>")
endif()
