# The pop-up menu, the question and input boxes and the file dialog on a real X server,
# answered with xdotool key right behind key; a screenshot shows the lit menu item.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND NOT VEXA_TSAN)
  add_test(NAME DialogDemo.MenuAndQuestionOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_dialogdemo.sh $<TARGET_FILE:dialogdemo>)
  set_tests_properties(DialogDemo.MenuAndQuestionOnAnXServer PROPERTIES LABELS external TIMEOUT 120)
else()
  message(STATUS "xvfb-run, xdotool or import missing: the X server test of the dialogs is left out")
endif()
