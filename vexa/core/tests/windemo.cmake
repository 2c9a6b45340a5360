# A small program on the platform windows: its test runs it headless; by hand it opens
# a real window (VEXA_BACKEND=sdl).
add_executable(windemo ${CMAKE_CURRENT_LIST_DIR}/helpers/windemo.cpp)
target_link_libraries(windemo PRIVATE vexa_entry)
set_target_properties(windemo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET windemo_test)
  add_dependencies(windemo_test windemo)
  target_compile_definitions(windemo_test PRIVATE VEXA_WINDEMO="$<TARGET_FILE:windemo>")
endif()
