# The options dialog's tests answer its modal loop and boxes; the own colours run the
# character-set generator's stand-in.
shell_test_answers_modals(d2options_test)
shell_test_runs(d2options_test typeforge_standin TYPEFORGE_STANDIN)

# The dialog of quorbel-d2 on a real X server with both charset previews.
shell_add_x_test(D2OptionsX.BothCharsetPreviewsOnAnXServer 180
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d2options.sh $<TARGET_FILE:quorbel-d2>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> ${PROJECT_SOURCE_DIR}
  ${PROJECT_BINARY_DIR}/screenshots/d2options)
