# The question box and the combo box's list on a real X server, driven with xdotool.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND NOT VEXA_TSAN)
  add_test(NAME WidgetDemo.QuestionAndComboListByKeysOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_widgetdemo.sh $<TARGET_FILE:widgetdemo>)
  set_tests_properties(WidgetDemo.QuestionAndComboListByKeysOnAnXServer PROPERTIES
    LABELS external TIMEOUT 180)
else()
  message(STATUS "xvfb-run or xdotool missing: the X server test of the widget demo is left out")
endif()
