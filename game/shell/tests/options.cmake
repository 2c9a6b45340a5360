# The options dialog's tests: the dialog's modal loop is answered by the library's
# modal-answer helper (steps on a library timer, injected input).
if(TARGET optionsdialog_test)
  target_sources(optionsdialog_test PRIVATE
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/modal.cpp
    ${PROJECT_SOURCE_DIR}/vexa/gui/tests/support/input.cpp)
endif()
