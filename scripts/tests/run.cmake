# make run without a display says so and ends.
add_test(NAME scripts.RunWithoutADisplaySaysSo
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/tests/run_without_display.sh ${CMAKE_SOURCE_DIR} ${VEXA_DIST_DIR})
