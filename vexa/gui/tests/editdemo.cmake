# A window with the multi-line editor, typed into on a real X server by xdotool.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND NOT VEXA_TSAN)
  add_test(NAME EditDemo.TypingOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_editdemo.sh $<TARGET_FILE:editdemo>)
  set_tests_properties(EditDemo.TypingOnAnXServer PROPERTIES LABELS external TIMEOUT 120)
else()
  message(STATUS "xvfb-run or xdotool missing: the X server test of the editor demo is left out")
endif()
