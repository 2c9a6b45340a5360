# The terminal benchmark writes the same stream into libvterm (libvterm-dev) beside ours.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(VTERM_BENCH IMPORTED_TARGET vterm)
endif()
if(TARGET terminal_bench AND VTERM_BENCH_FOUND)
  target_link_libraries(terminal_bench PRIVATE PkgConfig::VTERM_BENCH)
  target_compile_definitions(terminal_bench PRIVATE VEXA_HAVE_VTERM=1)
endif()
