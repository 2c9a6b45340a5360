# The options dialog's tests: the dialog's modal loop is answered by the library's
# modal-answer helper (steps on a library timer, injected input).
if(TARGET optionsdialog_test)
  target_sources(optionsdialog_test PRIVATE
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/modal.cpp
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/input.cpp)
endif()

# The copy to a USB stick runs the copied program (quorbel-d1) as a portable copy.
if(TARGET usbstick_test)
  add_dependencies(usbstick_test quorbel-d1)
  target_compile_definitions(usbstick_test PRIVATE QUORBEL_D1="$<TARGET_FILE:quorbel-d1>")
endif()
