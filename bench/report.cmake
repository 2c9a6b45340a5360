# The crash report benchmark links the crash reporter and runs Pango (Debian's
# libpango1.0-dev) beside it.
if(TARGET report_bench)
  target_link_libraries(report_bench PRIVATE crashreport)
  pkg_check_modules(PANGOFT2 IMPORTED_TARGET pangoft2)
  if(TARGET PkgConfig::PANGOFT2)
    target_link_libraries(report_bench PRIVATE PkgConfig::PANGOFT2)
    target_compile_definitions(report_bench PRIVATE VEXA_HAVE_PANGO=1)
  endif()
endif()
