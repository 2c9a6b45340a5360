# The mark-up page benchmark runs Pango (Debian's libpango1.0-dev) beside ours.
if(TARGET markup_bench)
  pkg_check_modules(PANGOFT2 IMPORTED_TARGET pangoft2)
  if(TARGET PkgConfig::PANGOFT2)
    target_link_libraries(markup_bench PRIVATE PkgConfig::PANGOFT2)
    target_compile_definitions(markup_bench PRIVATE VEXA_HAVE_PANGO=1)
  endif()
endif()
