# The level editor's table read by python3-dbfread (external).
vexa_add_external_test(leveleditor_external_test ${CMAKE_CURRENT_LIST_DIR}/leveleditor_external.cpp LIBS game_shell)

# The page's delete question is answered in the real question box, the file dialog too.
shell_test_answers_modals(leveleditor_page_test)
