# Keys go back to the window after a box or a menu closes, on a real X server without a
# window manager (the dialog demo, keys from xdotool).
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL AND NOT VEXA_TSAN)
  add_test(NAME DialogDemo.KeysGoBackToTheWindowAfterABoxOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_boxfocus.sh $<TARGET_FILE:dialogdemo>)
  set_tests_properties(DialogDemo.KeysGoBackToTheWindowAfterABoxOnAnXServer PROPERTIES
    LABELS external TIMEOUT 120)
endif()
