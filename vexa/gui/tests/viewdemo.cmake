# A window with a scrollable page, a slider and a progress bar, on a real X server with
# drags, clicks and wheel turns from xdotool.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME ViewDemo.DragClickAndWheelOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_viewdemo.sh $<TARGET_FILE:viewdemo>)
  set_tests_properties(ViewDemo.DragClickAndWheelOnAnXServer PROPERTIES LABELS external TIMEOUT 120)
else()
  message(STATUS "xvfb-run, xdotool or import missing: the X server test of the view demo is left out")
endif()
