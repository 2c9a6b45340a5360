# A large paste from the X clipboard on a real X server: a small owner sends 2 MB in parts
# (the incremental protocol), Ctrl+V pastes into the line demo.
find_package(X11)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(X11_FOUND AND XVFB_RUN AND XDOTOOL AND NOT VEXA_TSAN)
  add_executable(x11_clipowner ${CMAKE_CURRENT_LIST_DIR}/helpers/x11clipowner.c)
  target_link_libraries(x11_clipowner PRIVATE X11::X11)
  add_test(NAME LineDemo.ALargePasteFromTheXClipboard
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_clipboard.sh $<TARGET_FILE:linedemo> $<TARGET_FILE:x11_clipowner>)
  set_tests_properties(LineDemo.ALargePasteFromTheXClipboard PROPERTIES LABELS external TIMEOUT 180)
else()
  message(STATUS "X11, xvfb-run or xdotool missing: the X server test of a large paste is left out")
endif()
