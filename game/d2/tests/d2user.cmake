# Edition D2 as a user runs it (game/shell/tests/userrun.cmake).
add_user_run_helper(2)
