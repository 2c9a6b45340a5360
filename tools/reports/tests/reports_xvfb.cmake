# Both report tools on a real X server, mailing to Debian's aiosmtpd on 127.0.0.1, the
# bug-report tool ending a game stand-in; the controls' places come from the pages laid
# out headless (report_layout). Screenshots: build/screenshots/reports.
add_executable(report_layout ${CMAKE_CURRENT_LIST_DIR}/helpers/report_layout.cpp)
target_link_libraries(report_layout PRIVATE vexa_entry crashreport bugreport)
set_target_properties(report_layout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
find_program(IMAGEMAGICK_IMPORT import)
if(XVFB_RUN AND XDOTOOL AND IMAGEMAGICK_IMPORT AND TARGET x11_look AND NOT VEXA_TSAN)
  add_test(NAME ReportTools.OnAnXServer
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_reports.sh ${VEXA_DIST_DIR} $<TARGET_FILE:report_layout>
      $<TARGET_FILE:launcher_game_standin> ${PROJECT_SOURCE_DIR}/vexa/core/tests/helpers/smtp_peer.py
      ${PROJECT_BINARY_DIR}/screenshots/reports)
  set_tests_properties(ReportTools.OnAnXServer PROPERTIES LABELS external TIMEOUT 240)
  shell_test_looks(ReportTools.OnAnXServer)
else()
  message(STATUS "xvfb-run, xdotool, import or Xlib missing: the X server test of the report tools is left out")
endif()
