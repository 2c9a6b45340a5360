# A data folder on a file system that refuses rename flags: a new player, a new set and
# own letters, each made by a helper program started on it (helpers/netsharehelper.cpp),
# the own letters with the stand-in for the generator.
shell_add_test_helper(shell_netsharehelper ${CMAKE_CURRENT_LIST_DIR}/helpers/netsharehelper.cpp
  netshare_test SHELL_NETSHAREHELPER)
shell_test_runs(netshare_test typeforge_standin SHELL_TYPEFORGE_STANDIN)
shell_test_on_no_rename_flags(netshare_test)
