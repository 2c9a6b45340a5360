# Edition D1 as a user runs it (game/shell/tests/userrun.cmake).
add_user_run_helper(1)
shell_test_on_no_rename_flags(d1user_test)
