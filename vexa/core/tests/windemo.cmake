# The demo on the platform windows (demos/windemo.cpp): its test runs it headless.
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
