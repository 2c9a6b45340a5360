# The options dialog's tests: its modal loop and boxes answered by the library's
# modal-answer helper; the own colours run the character-set generator's stand-in.
if(TARGET d2options_test)
  target_sources(d2options_test PRIVATE
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/modal.cpp
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/input.cpp)
  add_dependencies(d2options_test typeforge_standin)
  target_compile_definitions(d2options_test PRIVATE TYPEFORGE_STANDIN="$<TARGET_FILE:typeforge_standin>")
endif()

# The dialog of quorbel-d2 on a real X server with both charset previews.
shell_add_x_test(D2OptionsX.BothCharsetPreviewsOnAnXServer 180
  ${CMAKE_CURRENT_LIST_DIR}/helpers/xvfb_d2options.sh $<TARGET_FILE:quorbel-d2>
  $<TARGET_FILE:shell_winmode> $<TARGET_FILE:shell_gamefolder> ${PROJECT_SOURCE_DIR}
  ${PROJECT_BINARY_DIR}/screenshots/d2options)
