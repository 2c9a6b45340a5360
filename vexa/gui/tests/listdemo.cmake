# A list box on a real X server with Down keys from xdotool and a screenshot of the band.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME ListDemo.DownKeysSelectLineThreeOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_listdemo.sh $<TARGET_FILE:listdemo>)
  set_tests_properties(ListDemo.DownKeysSelectLineThreeOnAnXServer PROPERTIES LABELS external TIMEOUT 120)
else()
  message(STATUS "xvfb-run, xdotool or import missing: the X server test of the list demo is left out")
endif()
