# The line input on a real X server with a German keyboard map: "Größe" typed with xdotool
# arrives as its Windows-1252 bytes. The X server tests run beside the others, on servers of
# their own: a program that loses a key on a busy machine fails here.

find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(SETXKBMAP setxkbmap)
# Left out under ThreadSanitizer, whose slowness the window search and the typed keys do
# not survive; the threads behind these windows are checked by the SDL dummy-driver tests.
if(XVFB_RUN AND XDOTOOL AND SETXKBMAP AND NOT VEXA_TSAN)
  add_test(NAME LineDemo.GermanKeysOnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_linedemo.sh $<TARGET_FILE:linedemo>)
  set_tests_properties(LineDemo.GermanKeysOnAnXServer PROPERTIES LABELS external TIMEOUT 120)
else()
  message(STATUS "xvfb-run, xdotool or setxkbmap missing: the X server test of the line input is left out")
endif()
