# The table benchmark reads the same table through shapelib's DBF reader beside ours.
pkg_check_modules(SHAPELIB IMPORTED_TARGET shapelib)
if(TARGET xbase_bench AND SHAPELIB_FOUND)
  target_link_libraries(xbase_bench PRIVATE PkgConfig::SHAPELIB)
  target_compile_definitions(xbase_bench PRIVATE VEXA_HAVE_SHAPELIB=1)
endif()
