# The helper program that the child-process and shell tests start.
add_executable(childhelper ${CMAKE_CURRENT_LIST_DIR}/helpers/childhelper.cpp)
set_target_properties(childhelper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
foreach(t process_test shell_test sdl_backend_test)
  if(TARGET ${t})
    add_dependencies(${t} childhelper)
    target_compile_definitions(${t} PRIVATE VEXA_CHILDHELPER="$<TARGET_FILE:childhelper>")
  endif()
endforeach()
