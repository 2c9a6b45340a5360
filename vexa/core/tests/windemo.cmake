# A small program on the platform windows: its test runs it headless; by hand it opens
# a real window (VEXA_BACKEND=sdl).
add_executable(windemo ${CMAKE_CURRENT_LIST_DIR}/helpers/windemo.cpp)
target_link_libraries(windemo PRIVATE vexa_entry)
set_target_properties(windemo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
if(TARGET windemo_test)
  add_dependencies(windemo_test windemo)
  target_compile_definitions(windemo_test PRIVATE VEXA_WINDEMO="$<TARGET_FILE:windemo>")
endif()

# The same program on a real X server, with keys and clicks from xdotool.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT)
  add_test(NAME WinDemo.RealWindowOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_windemo.sh $<TARGET_FILE:windemo>)
  set_tests_properties(WinDemo.RealWindowOnAnXServer PROPERTIES LABELS external TIMEOUT 600)
else()
  message(STATUS "xvfb-run, xdotool or import missing: the X server test of the demo is left out")
endif()
