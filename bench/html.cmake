# The HTML converter benchmark parses the same page with libxml2's HTML parser
# (Debian's libxml2-dev) beside ours.
if(TARGET html_bench)
  pkg_check_modules(LIBXML2 IMPORTED_TARGET libxml-2.0)
  if(TARGET PkgConfig::LIBXML2)
    target_link_libraries(html_bench PRIVATE PkgConfig::LIBXML2)
    target_compile_definitions(html_bench PRIVATE VEXA_HAVE_LIBXML2=1)
  endif()
endif()
